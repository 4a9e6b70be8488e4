#include "framework/host/M_Resources.h"

#include <limits>
#include <map>
#include <utility>

#include "platform/runtime/convert.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/text_split.h"
#include "platform/forms/list_view.h"
#include "platform/forms/tab_strip.h"
#include "string_tables/host_texts.h"

namespace M_Resources {

int16_t gintLanguageOffset = 0;
bool gblnToolTips = true;
std::string gstrProductKey;

namespace {

std::vector<const forms::StringTable*>& Tables() {
    static std::vector<const forms::StringTable*> tables;
    return tables;
}

std::map<std::pair<ResourceType, int16_t>, std::vector<uint8_t>>& BinaryResources() {
    static std::map<std::pair<ResourceType, int16_t>, std::vector<uint8_t>> resources;
    return resources;
}

constexpr std::string_view kPieceSeparator = "\xC2\xA6";  // "¦"
constexpr std::string_view kLineBreak = "\xC2\xB6";       // "¶"

std::string ReplaceLineBreaks(std::string text) {
    for (auto at = text.find(kLineBreak); at != std::string::npos;
         at = text.find(kLineBreak, at + 2)) {
        text.replace(at, kLineBreak.size(), "\r\n");
    }
    return text;
}

// The numbers of a tag: piece 1 the caption id, piece 2 the tool tip id ("1030/1031"); an absent,
// empty or non-numeric piece reads as 0. Val reads the leading number, as the run-time does.
int16_t TagPiece(std::string_view tag, std::size_t piece) {
    auto pieces = runtime::SplitText(tag, "/");
    if (piece >= pieces.size()) return 0;
    double value = runtime::Val(pieces[piece]);
    if (!(value > 0) || value > std::numeric_limits<int16_t>::max()) return 0;
    return static_cast<int16_t>(value);
}

std::string TagText(const runtime::Variant& tag) {
    try {
        return tag.IsEmpty() ? std::string() : tag.ToString();
    } catch (const runtime::AutomationError&) {
        return {};  // an object held as tag carries no text id
    }
}

// The caption id of a tag, 0 for none.
int16_t CaptionId(std::string_view tag) { return TagPiece(tag, 0); }

// The tool tip a tag asks for: its text when the tag names one and tool tips are on, else "".
std::string ToolTipOf(std::string_view tag) {
    int16_t id = TagPiece(tag, 1);
    return (id > 0 && gblnToolTips) ? gLoadResString(id) : std::string();
}

// Runs one assignment; one that the control refuses is skipped and the loader goes on.
template <class F>
void Skipping(F&& assign) {
    try {
        assign();
    } catch (const runtime::AutomationError&) {
    }
}

void LoadTabStrip(forms::TabStrip& strip) {
    for (const auto& tab : strip.Tabs()) {
        std::string tag = TagText(tab->Tag());
        if (int16_t id = CaptionId(tag); id > 0) Skipping([&] { tab->SetCaption(gLoadResString(id)); });
        Skipping([&] { tab->SetToolTipText(ToolTipOf(tag)); });
    }
}

void LoadListView(forms::ListView& view) {
    Skipping([&] { view.SetToolTipText(ToolTipOf(view.Tag())); });
    for (int16_t i = 1; i <= view.ColumnCount(); ++i) {
        auto& column = view.Column(i);
        if (int16_t id = CaptionId(TagText(column.Tag)); id > 0) column.Text = gLoadResString(id);
    }
}

void LoadPlainControl(forms::Control& control) {
    const std::string& tag = control.Tag();
    if (int16_t id = CaptionId(tag); id > 0) Skipping([&] { control.SetCaption(gLoadResString(id)); });
    if (control.HasToolTip()) Skipping([&] { control.SetToolTipText(ToolTipOf(tag)); });
}

}  // namespace

void SetStringTables(std::vector<const forms::StringTable*> tables) { Tables() = std::move(tables); }

const std::vector<const forms::StringTable*>& StringTables() { return Tables(); }

const forms::StringTable& HostTexts() { return string_tables::host_texts(); }

std::string gLoadResString(int16_t Id, int16_t Piece) {
    if (Piece == 0) Piece = 1;
    int32_t id = static_cast<int32_t>(Id) + gintLanguageOffset;
    if (id < std::numeric_limits<int16_t>::min() || id > std::numeric_limits<int16_t>::max()) return {};
    for (const auto* table : Tables()) {
        if (table == nullptr) continue;
        if (auto text = table->Find(id)) {
            auto pieces = runtime::SplitText(*text, kPieceSeparator);
            if (Piece < 1 || static_cast<std::size_t>(Piece) > pieces.size()) return {};
            return ReplaceLineBreaks(std::string(pieces[static_cast<std::size_t>(Piece) - 1]));
        }
    }
    return {};
}

void LoadResStringsToControls(forms::Form& form) {
    if (int16_t id = CaptionId(form.Tag()); id > 0) Skipping([&] { form.SetCaption(gLoadResString(id)); });
    for (const auto& control : form.Controls()) {
        switch (control->Kind()) {
            case forms::ControlKind::TabStrip:
                LoadTabStrip(static_cast<forms::TabStrip&>(*control));
                break;
            case forms::ControlKind::ListView:
                LoadListView(static_cast<forms::ListView&>(*control));
                break;
            // The bars have their own loaders; their tags are not text ids of the bar itself.
            case forms::ControlKind::MenuBar:
            case forms::ControlKind::ButtonBar:
                break;
            default:
                LoadPlainControl(*control);
                break;
        }
    }
}

void SetBinaryResource(ResourceType type, int16_t id, std::span<const uint8_t> bytes) {
    BinaryResources()[{type, id}] = std::vector<uint8_t>(bytes.begin(), bytes.end());
}

const std::vector<uint8_t>* FindBinaryResource(ResourceType type, int16_t id) {
    auto found = BinaryResources().find({type, id});
    return found == BinaryResources().end() ? nullptr : &found->second;
}

namespace {
forms::PictureRef PictureOf(ResourceType type, int16_t id) {
    const auto* bytes = FindBinaryResource(type, id);
    if (bytes == nullptr) return nullptr;
    try {
        return forms::LoadPicture(*bytes);
    } catch (const runtime::AutomationError&) {
        return nullptr;
    }
}
}  // namespace

forms::PictureRef LoadResPicture(int16_t Id) { return PictureOf(ResourceType::Picture, Id); }
forms::PictureRef LoadResIcon(int16_t Id) { return PictureOf(ResourceType::Icon, Id); }

std::string ShortDateText(const runtime::DateTime& Date) {
    constexpr int16_t kGerman = 1000;
    return runtime::Format(Date, gintLanguageOffset == kGerman ? "dd.mm.yyyy" : "m/d/yyyy");
}

void ResetResources() {
    gintLanguageOffset = 0;
    gblnToolTips = true;
    gstrProductKey.clear();
    Tables().clear();
    BinaryResources().clear();
}

}  // namespace M_Resources
