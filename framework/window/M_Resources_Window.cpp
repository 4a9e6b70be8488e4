/*
 * Fills the main window's menu bar, page button bar and button line with texts looked up by id and
 * piece, and prepares the string table chain and the frame pictures those look-ups need.
 * SetProgramTexts puts the program's own table ahead of the framework tables and must run before
 * any text is loaded. RegisterFramePictures copies embedded picture bytes into the binary
 * resources under fixed ids, which LoadResStringsToButtonBar then reads back as icons. The menu
 * loader walks a fixed table of band, tool and text; the button bar loader takes its text ids from
 * each group's and button's tag.
 */
#include "framework/window/M_Resources_Window.h"

#include <array>
#include <string>

#include "platform/runtime/convert.h"
#include "resource_files/frame_pictures.h"
#include "string_tables/frame_texts.h"
#include "string_tables/params_texts.h"

namespace M_Resources {

namespace {

// One menu caption: the tool named Tool in band Band gets piece Piece of text Id.
struct MenuText {
    const char* Band;
    const char* Tool;
    int16_t Id;
    int16_t Piece;
};

// The order sets the error scope's step numbers: entry k (from 1) runs as step 10·k, so the
// fifteen entries are steps 10 to 150 and the layout recalculation is step 160.
constexpr std::array<MenuText, 15> kMenuTexts{{
    {"MainMenu", "File", 1370, 1},
    {"MainMenu", "Help", 1370, 2},
    {"File", "OpenFile", 1371, 1},
    {"File", "SaveFile", 1371, 2},
    {"File", "ReadParameters", 1371, 3},
    {"File", "WriteParameters", 1371, 4},
    {"File", "SpreadParameters", 1371, 5},
    {"File", "Language", 1371, 6},
    {"File", "Quit", 1371, 7},
    {"Language", "English", 1373, 2},
    {"Language", "German", 1373, 1},
    {"Help", "Manual", 1372, 1},
    {"Help", "AppDoc", 1372, 2},
    {"Help", "DeviceInfo", 1372, 3},
    {"Help", "About", 1372, 4},
}};

struct FramePicture {
    ResourceType Type;
    int16_t Id;
    std::string_view File;
};

// Each picture is registered only if an embedded file carries exactly this name; a name with no
// match registers nothing and raises nothing.
constexpr std::array<FramePicture, 7> kFramePictures{{
    {ResourceType::Picture, 102, "splash.png"},
    {ResourceType::Picture, 103, "about.png"},
    {ResourceType::Icon, 200, "configuration.png"},
    {ResourceType::Icon, 201, "monitoring.png"},
    {ResourceType::Icon, 202, "controlling.png"},
    {ResourceType::Icon, 203, "calibration.png"},
    {ResourceType::Icon, 204, "object_configuration.png"},
}};

constexpr int16_t kFirstButtonIcon = 200;
constexpr int16_t kButtonIconCount = 5;
constexpr int16_t kButtonLineTexts = 1374;

// A tag's text read as a number and narrowed to 16 bits; an empty tag is read as an empty string,
// not converted from the Variant.
int16_t IdOf(const runtime::Variant& tag) {
    return runtime::CInt(runtime::Val(tag.IsEmpty() ? std::string() : tag.ToString()));
}

}  // namespace

const forms::StringTable& FrameTexts() { return string_tables::frame_texts(); }

std::vector<const forms::StringTable*> FrameworkTexts() {
    // This order is the look-up chain's order after the program's own table.
    return {&FrameTexts(), &string_tables::params_texts(), &HostTexts()};
}

void SetProgramTexts(const forms::StringTable& own) {
    // The program's table is placed first, followed by the framework tables in FrameworkTexts'
    // order.
    std::vector<const forms::StringTable*> chain{&own};
    for (const auto* table : FrameworkTexts()) chain.push_back(table);
    SetStringTables(std::move(chain));
}

void RegisterFramePictures() {
    for (const auto& picture : kFramePictures) {
        for (const auto& file : resource_files::frame_pictures()) {
            if (file.Name == picture.File) SetBinaryResource(picture.Type, picture.Id, file.Bytes);
        }
    }
}

void LoadResStringsToMenu(forms::MenuBar& ActiveBar, VQ_ErrMng* errors) {
    if (errors != nullptr) errors->VqCallStack("[frmMain] Private Sub LoadResStringsToMenu()");
    runtime::ErrorScope scope(errors, "frmMain", "LoadResStringsToMenu");
    // Step numbers grow by ten per menu entry, so an error reported by the manager names the entry
    // that failed.
    int32_t line = 10;
    for (const auto& text : kMenuTexts) {
        scope.Step(line, [&] {
            ActiveBar.Band(text.Band).Tool(text.Tool).SetCaption(gLoadResString(text.Id, text.Piece));
        });
        line += 10;
    }
    scope.Step(line, [&] { ActiveBar.RecalcLayout(); });
}

void LoadResStringsToButtonBar(forms::ButtonBar& Bar) {
    // Ids 200 to 204; an id for which LoadResIcon gives nothing is not added.
    for (int16_t id = kFirstButtonIcon; id < kFirstButtonIcon + kButtonIconCount; ++id) {
        if (auto icon = LoadResIcon(id)) Bar.AddLargeImage(icon);
    }
    for (int16_t g = 1; g <= Bar.GroupCount(); ++g) {
        forms::ButtonGroup& group = Bar.Group(g);
        group.SetCaption(gLoadResString(IdOf(group.Tag())));
        for (int16_t b = 1; b <= group.ButtonCount(); ++b) {
            forms::BarButton& button = group.Button(b);
            int16_t id = IdOf(button.Tag());
            button.SetCaption(gLoadResString(id));
            // The tool tip repeats the caption just set, so both always show the same text.
            button.SetToolTipText(button.Caption());
            // The image index is the text id minus 1000: a button tagged 1003 takes large image 3.
            button.SetLargeImage(static_cast<int16_t>(id - 1000));
        }
    }
}

void LoadResStringsToButtonLine(forms::ButtonLine& Line) {
    Line.SetOKCaption(gLoadResString(kButtonLineTexts, 1));
    Line.SetCancelCaption(gLoadResString(kButtonLineTexts, 2));
    Line.SetApplyCaption(gLoadResString(kButtonLineTexts, 3));
}

}  // namespace M_Resources
