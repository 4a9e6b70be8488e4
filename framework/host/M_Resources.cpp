/*
 * Holds the string tables and binary resources behind the header's lookups, in function-local
 * statics that exist on first use. Texts are found by id plus the language offset in the
 * registered tables, then split into pieces and given real line breaks. Pictures and icons are
 * decoded from the stored bytes on each request.
 */
#include "framework/host/M_Resources.h"

#include <limits>
#include <map>
#include <utility>

#include "libs/utilities/tag_texts.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/text_split.h"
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

// The search resumes two bytes past each insertion, just after the inserted CR LF; the two-byte
// "¶" becomes two characters, so the length is unchanged.
std::string ReplaceLineBreaks(std::string text) {
    for (auto at = text.find(kLineBreak); at != std::string::npos;
         at = text.find(kLineBreak, at + 2)) {
        text.replace(at, kLineBreak.size(), "\r\n");
    }
    return text;
}

}  // namespace

void SetStringTables(std::vector<const forms::StringTable*> tables) { Tables() = std::move(tables); }

const std::vector<const forms::StringTable*>& StringTables() { return Tables(); }

const forms::StringTable& HostTexts() { return string_tables::host_texts(); }

std::string gLoadResString(int16_t Id, int16_t Piece) {
    if (Piece == 0) Piece = 1;
    // Computed in 32 bits so the range test sees overflow: Id 32000 with offset 1000 gives 33000,
    // beyond int16, and the result is empty.
    int32_t id = static_cast<int32_t>(Id) + gintLanguageOffset;
    if (id < std::numeric_limits<int16_t>::min() || id > std::numeric_limits<int16_t>::max()) return {};
    // The first table holding the id decides; a missing piece there gives empty rather than trying
    // later tables.
    for (const auto* table : Tables()) {
        if (table == nullptr) continue;
        if (auto text = table->Find(id)) {
            auto pieces = runtime::SplitText(*text, kPieceSeparator);
            // For text "A¦B", Piece 2 yields "B" and Piece 3 yields empty.
            if (Piece < 1 || static_cast<std::size_t>(Piece) > pieces.size()) return {};
            return ReplaceLineBreaks(std::string(pieces[static_cast<std::size_t>(Piece) - 1]));
        }
    }
    return {};
}

void LoadResStringsToControls(forms::Form& form) {
    tag_texts::LoadToControls(form, {[](int16_t id) { return gLoadResString(id); }, gblnToolTips});
}

void SetBinaryResource(ResourceType type, int16_t id, std::span<const uint8_t> bytes) {
    // Copies the bytes, replacing any earlier resource under the same type and id.
    BinaryResources()[{type, id}] = std::vector<uint8_t>(bytes.begin(), bytes.end());
}

const std::vector<uint8_t>* FindBinaryResource(ResourceType type, int16_t id) {
    auto found = BinaryResources().find({type, id});
    // The pointer stays valid until ResetResources clears the map; a later SetBinaryResource for
    // the same key changes the bytes behind it.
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
    // Only offset 1000 chooses day-first order; any other offset gets the month-first form.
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
