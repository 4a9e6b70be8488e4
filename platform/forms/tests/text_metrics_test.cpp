// Text widths and line heights from the model's own tables: exact, so layouts can be checked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/text_metrics.h"

namespace {

using forms::Font;
using forms::TextHeight;
using forms::TextWidth;

Font Bold(Font font) {
    font.Bold = true;
    return font;
}

TEST(TextMetrics, WidthsAreTheFacesAdvancesRoundedUpToWholePixels) {
    const Font sans{"MS Sans Serif", 8.25f};  // 11 pixels to the em
    struct Case {
        Font font;
        std::string text;
        int32_t pixels;
    };
    const std::vector<Case> cases = {
        {sans, "", 0},
        {sans, "abc", 20},                          // 3681/2048 em = 19.8 px
        {Bold(sans), "abc", 22},                    // 4062/2048 em = 21.8 px
        {sans, "iiii", 13},                         // 4 x 569/2048 em = 12.2 px: rounded once, not per character
        {Font{"Arial", 8.25f}, "abc", 18},          // 1612/1000 em = 17.7 px
        {Font{"Courier New", 8.25f}, "abc", 20},    // three cells of 600/1000 em
        {Font{"Tahoma", 12.0f}, "€", 16},           // beyond the tables: one em of 16 px
        {Font{"Arial", 10.0f}, "W", 13},            // 13.33 px to the em, never drawn larger: 12.6 px
        {Font{"Arial", 0.0f}, "abc", 18},           // no size: the default 8.25 points
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextWidth(c.font, c.text), c.pixels * forms::TwipsPerPixel)
            << c.font.Name << " " << c.font.Size << (c.font.Bold ? " bold" : "") << " \"" << c.text << '"';
    }
}

TEST(TextMetrics, FamiliesDrawnWithOneFaceMeasureAlikeAndAccentsAddNothing) {
    for (const char* name : {"MS Sans Serif", "Tahoma", "System", "Arial", "Helvetica"}) {
        const Font font{name, 9.0f};
        EXPECT_EQ(TextWidth(font, "Über Äpfel"), TextWidth(font, "Uber Apfel")) << name;
    }
    const std::string text = "Grundeinstellungen";
    EXPECT_EQ(TextWidth(Font{"Tahoma", 9.0f}, text), TextWidth(Font{"MS Sans Serif", 9.0f}, text));
    EXPECT_EQ(TextWidth(Font{"Helvetica", 9.0f}, text), TextWidth(Font{"ARIAL", 9.0f}, text));
    EXPECT_LT(TextWidth(Font{"Arial", 9.0f}, text), TextWidth(Font{"Tahoma", 9.0f}, text));
    Font italic{"Tahoma", 9.0f};
    italic.Italic = true;
    EXPECT_GE(TextWidth(italic, "«æ»"), TextWidth(Font{"Tahoma", 9.0f}, "«æ»"));
}

TEST(TextMetrics, LineHeightsFollowTheSizeAndTheFace) {
    struct Case {
        Font font;
        int32_t pixels;
    } cases[] = {
        {Font{"MS Sans Serif", 8.25f}, 13},  // 2384/2048 em = 12.8 px
        {Font{"Tahoma", 12.0f}, 19},
        {Font{"Arial", 8.25f}, 16},          // ascent 11.8 and descent 3.3 px, each rounded up
        {Font{"Arial", 12.0f}, 23},
        {Font{"Courier New", 8.25f}, 15},
        {Bold(Font{"Courier New", 8.25f}), 17},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextHeight(c.font), c.pixels * forms::TwipsPerPixel) << c.font.Name << " " << c.font.Size;
    }
}

}  // namespace
