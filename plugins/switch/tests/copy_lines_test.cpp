// What the log tells of a copy to several switches and channels, and of a start on a switch
// that does not answer: each failure once, every target listed alike, and a last line that sums
// the copy up; a start that ends says why.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "libs/utilities/MultiDeviceWindow.h"
#include "platform/forms/list_view.h"
#include "platform/forms/menu_bar.h"
#include "platform/lns/simulation.h"
#include "plugins/switch/switch_controls.h"
#include "switch_fixture.h"
#include "user_choices.h"

namespace {

constexpr const char* kNotWritten = "An error occurred while writing parameters.";

class SwitchCopyLines : public SwitchTest {
protected:
    void SetUp() override {
        SwitchTest::SetUp();
        // A second target beside the demo's "Switch 3".
        auto server = lns::ObjectServer::Create();
        server->Open();
        lns::CreateNetwork(*server, "Demo",
                           lns::ParseDescription(ReadFile(Source() / ".." / ".." / "demo" / "network.lnsnet") +
                                                 "\ndevice \"Switch 4\" template=Switch8 subsystem=Building.Floor1 "
                                                 "channel=Channel1 neuron=0500C5A1B2F1 subnet=1 node=96 firmware=16\n"),
                           true);
    }

    // File > Copy parameters as the user does it: once the search is done, the targets are
    // ticked (all the window offers), the devices in `silent` stop answering, and OK is pressed.
    // Answers the log lines the copy wrote.
    std::vector<std::string> CopyTo(const std::vector<std::string>& silent = {}) {
        const size_t before = window->VqLogBox->Lines().size();
        forms::Post([silent] {
            for (const auto& form : forms::LoadedForms()) {
                auto* copy = dynamic_cast<MultiDeviceWindow*>(form.get());
                if (!copy) continue;
                copy->SearchCompleted.Connect([copy, silent] {
                    for (int32_t at = 1; at <= copy->lvwObjects->ItemCount(); ++at) copy->lvwObjects->Item(at).SetChecked(true);
                    for (const auto& device : silent) lns::SetAnswering(*Device(device), false);
                    forms::Post([copy] { copy->cmdOK->UserClick(); });
                });
            }
        });
        window->ActiveBar->UserClickTool(window->ActiveBar->Band("File").Tool("SpreadParameters"));
        for (const auto& device : silent) lns::SetAnswering(*Device(device), true);
        std::vector<std::string> lines;
        const auto& all = window->VqLogBox->Lines();
        for (size_t at = before; at < all.size(); ++at) lines.push_back(all[at].Text);
        return lines;
    }

    // The last line that holds text, and whether it is red.
    std::pair<std::string, bool> LastLine() const {
        const auto& all = window->VqLogBox->Lines();
        for (auto at = all.rbegin(); at != all.rend(); ++at) {
            if (!at->Text.empty()) return {at->Text, at->LineColor == M_Controls::LogBoxColor(M_Controls::log_color::Error)};
        }
        return {"", false};
    }

    static size_t Count(const std::vector<std::string>& lines, const std::string& text) {
        return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(text) != std::string::npos;
        }));
    }

    // The lines that list where the targets stand (the paths, devices and objects).
    static std::vector<std::string> Listing(const std::vector<std::string>& lines) {
        std::vector<std::string> listing;
        for (const auto& line : lines) {
            if (line.starts_with("  - ") || line.starts_with("    - Switch ") || line.starts_with("      - ")) {
                listing.push_back(line);
            }
        }
        return listing;
    }
};

// Two switches, one silent when the copy writes: its failure is told once, the other takes the
// set, and the last line names the one that failed, in red. Copied again, both answer: every
// target is listed as the first time, and the last line is green.
TEST_F(SwitchCopyLines, ACopyEndsWithALineThatNamesTheTargetsThatFailed) {
    Open(13);
    ASSERT_TRUE(window->IsLoaded());
    const auto first = CopyTo({"Switch 3"});
    EXPECT_EQ(Count(first, "\"Switch 3\" does not answer"), 1u);
    EXPECT_EQ(Count(first, kNotWritten), 1u);
    EXPECT_EQ(Count(first, "Writing parameters completed."), 0u);
    EXPECT_EQ(LastLine(), std::make_pair(std::string("Objects written: 1 of 2. Failed: Switch 3 / Switch."), true));

    const auto again = CopyTo();
    EXPECT_EQ(Listing(again), Listing(first));
    EXPECT_EQ(Listing(again), (std::vector<std::string>{"  - Demo.Building.Floor1", "    - Switch 3", "      - Switch",
                                                        "    - Switch 4", "      - Switch"}));
    EXPECT_EQ(Count(again, kNotWritten), 0u);
    EXPECT_EQ(Count(again, "Writing parameters completed."), 1u);
    EXPECT_EQ(LastLine(), std::make_pair(std::string("Objects written: 2 of 2."), false));
}

// A channel whose module falls silent before the copy writes, with the types as they are (the
// set's write fails) and with another output type (the types' change fails first): the reason
// is told once, the target is told as not written like any other, and the last line names it.
TEST_F(SwitchCopyLines, AChannelTargetThatDoesNotAnswerIsToldOnce) {
    for (const bool other_type : {false, true}) {
        SCOPED_TRACE(other_type ? "another output type" : "the types as they are");
        Restart();
        Open(13, "Controller 1\\Channel 2");
        ASSERT_TRUE(window->IsLoaded());
        if (other_type) {
            auto& types = switch_user::List(*window, switch_controls::kOutputTypeList);
            const int32_t held = types.ItemData(types.ListIndex());
            int32_t other = held;
            for (int32_t at = 0; at < types.ListCount() && other == held; ++at) other = types.ItemData(at);
            ASSERT_NE(other, held) << "one output type offered";
            switch_user::Choose(*window, "KEY:4", switch_controls::kOutputTypeList, other);
        }
        const auto lines = CopyTo({"Controller 2"});
        EXPECT_EQ(Count(lines, "\"Controller 2\" does not answer"), 1u);
        EXPECT_EQ(Count(lines, kNotWritten), 1u);
        EXPECT_EQ(LastLine(),
                  std::make_pair(std::string("Objects written: 0 of 1. Failed: Controller 2 / Channel 2."), true));
    }
}

// A command that ends because the switch does not answer says why, as the configure command does.
TEST_F(SwitchCopyLines, TheControllingCommandOnASilentSwitchSaysWhyItEnds) {
    lns::SetAnswering(*Device("Switch 1"), false);
    Open(22);
    ASSERT_EQ(ui->MessageBoxes.size(), 1u);
    EXPECT_EQ(ui->MessageBoxes[0].Prompt,
              "The selected device is not accessible.\r\n\r\nThe plug-in will not be started.\n\n"
              "The device \"Switch 1\" does not answer");
    EXPECT_TRUE(M_PlugIn_Declarations::gblnEnding);
}

}  // namespace
