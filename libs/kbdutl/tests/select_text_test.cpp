/*
 * Checks VqSelectText: a text box gets its whole text selected from 0, a text longer than the
 * 16-bit count gets length 0, and other objects or null are left untouched.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "libs/kbdutl/VQ_KbdUtl.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/text_box.h"

namespace {

// Starts from start 2 and length 1, so the tests can see both values reset.
std::shared_ptr<forms::TextBox> BoxWith(const std::string& text) {
    auto box = std::make_shared<forms::TextBox>("txtValue");
    box->SetText(text);
    box->SetSelStart(2);
    box->SetSelLength(1);
    return box;
}

TEST(SelectText, SelectsTheWholeTextOfATextBox) {
    VQ_KbdUtl kbd;
    struct Case {
        std::string text;
        int32_t length;
    };
    // "Grüße" is 7 bytes in UTF-8 but 5 characters, and the selected length counts characters.
    for (const Case& c : {Case{"Hello", 5}, Case{"Grüße", 5}, Case{"", 0}}) {
        auto box = BoxWith(c.text);
        kbd.VqSelectText(box);
        EXPECT_EQ(box->SelStart(), 0) << c.text;
        EXPECT_EQ(box->SelLength(), c.length) << c.text;
    }
}

TEST(SelectText, TextTooLongForTheCountSelectsNothing) {
    VQ_KbdUtl kbd;
    // 40000 exceeds 32767, so the count falls to 0.
    auto box = BoxWith(std::string(40000, 'x'));
    kbd.VqSelectText(box);
    EXPECT_EQ(box->SelStart(), 0);
    EXPECT_EQ(box->SelLength(), 0);
}

TEST(SelectText, LeavesOtherObjectsAlone) {
    VQ_KbdUtl kbd;
    auto combo = std::make_shared<forms::ComboBox>("cboMode");
    combo->SetLeft(120);
    kbd.VqSelectText(combo);
    EXPECT_EQ(combo->Left(), 120);
    kbd.VqSelectText(nullptr);
    kbd.VqSelectText(std::make_shared<VQ_KbdUtl>());
}

}  // namespace
