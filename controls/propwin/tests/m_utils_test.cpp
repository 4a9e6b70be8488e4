// Scaling the preview, shortening the shown path and drawing random numbers.
#include <set>

#include "controls/propwin/M_Utils.h"
#include "controls/propwin/tests/propwin_fixture.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/text_metrics.h"
#include "platform/testing/error_of.h"

namespace {

using testing_support::ErrorOf;

class MUtilsTest : public propwin_testing::PropWinTest {};

TEST_F(MUtilsTest, FitPictureScalesToTheBoxByTheRatioWithHalvesToEven) {
    const struct {
        int32_t PixelWidth, PixelHeight, BoxHeight, BoxWidth, Width, Height;
    } cases[] = {
        {1, 2, 1710, 3660, 855, 1710},    // twice as high as wide
        {2, 1, 1710, 3660, 3420, 1710},   // twice as wide: still taller than the box
        {3, 1, 1710, 3660, 3660, 1220},   // three times as wide: as wide as the box
        {366, 171, 1710, 3660, 3660, 1710},  // the box's own ratio fills it
        {32, 32, 480, 480, 480, 480},     // an icon in the icon box
        {4, 1, 5, 10, 10, 2},             // 10 / 4 * 1 = 2.5 rounds to the even 2
        {20, 7, 10, 10, 10, 4},           // 10 / 20 * 7 = 3.5 rounds to the even 4
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.PixelWidth) + "x" + std::to_string(c.PixelHeight));
        auto image = host->Add<forms::Image>("img" + std::to_string(host->Controls().size()));
        image->SetStretch(true);
        image->Move(270, 1380, 100, 100);
        image->SetPicture(forms::LoadPicture(Bitmap("p.bmp", c.PixelWidth, c.PixelHeight)));
        M_Utils::FitPicture(*image, c.BoxHeight, c.BoxWidth);
        EXPECT_EQ(image->Width(), c.Width);
        EXPECT_EQ(image->Height(), c.Height);
        EXPECT_EQ(image->Left(), 270);
        EXPECT_EQ(image->Top(), 1380);
    }
}

TEST_F(MUtilsTest, FitPictureLeavesOtherKindsAndEmptyPicturesAndRefusesAZeroBoxWidth) {
    auto empty = host->Add<forms::PictureBox>("picEmpty");
    empty->Move(0, 0, 77, 88);
    M_Utils::FitPicture(*empty, 1710, 3660);
    EXPECT_EQ(empty->Width(), 77);
    auto label = host->Add<forms::Label>("lblOther");
    label->Move(0, 0, 77, 88);
    M_Utils::FitPicture(*label, 1710, 3660);
    EXPECT_EQ(label->Height(), 88);
    auto box = host->Add<forms::PictureBox>("picFull");
    box->SetPicture(forms::LoadPicture(Bitmap("p.bmp", 2, 1)));
    box->Move(0, 0, 77, 88);
    EXPECT_EQ(ErrorOf([&] { M_Utils::FitPicture(*box, 1710, 0); }), runtime::err::DivisionByZero);
    EXPECT_EQ(box->Width(), 77);
}

// The path box is made just wide enough for a given text in the measuring label's font (the
// model's width tables make that exact), or narrower than any text.
class ClipTest : public MUtilsTest {
protected:
    void SetUp() override {
        MUtilsTest::SetUp();
        box = host->Add<forms::TextBox>("txtPath");
        label = host->Add<forms::Label>("lblHidden");
        label->SetAutoSize(true);
    }
    std::string Clip(const std::string& path, const char* box_fits, const std::string& extension = ".bmp") {
        box->SetWidth(box_fits ? forms::TextWidth(label->Font(), box_fits) : 1);
        M_Utils::ClipFilePath(path, extension, *box, *label);
        return box->Text();
    }
    std::shared_ptr<forms::TextBox> box;
    std::shared_ptr<forms::Label> label;
};

TEST_F(ClipTest, APathTooWideLosesFoldersAfterItsRootUpToTheFileName) {
    constexpr const char* kNarrow = nullptr;
    const struct {
        const char* Path;
        const char* BoxFits;
        const char* Shown;
    } cases[] = {
        {R"(C:\a\b\c\d\file.bmp)", R"(C:\a\b\c\d\file.bmp)", R"(C:\a\b\c\d\file.bmp)"},  // fits: unchanged
        {R"(C:\alpha\beta\c\d\file.bmp)", R"(C:\...\c\d\file.bmp)", R"(C:\...\c\d\file.bmp)"},  // the first turn drops two
        {R"(C:\alpha\beta\c\d\file.bmp)", R"(C:\...\c\d\file.bm)", R"(C:\...\d\file.bmp)"},
        {R"(C:\a\b\c\d\file.bmp)", kNarrow, R"(C:\...\file.bmp)"},        // never less than this
        {R"(C:\a\b\c\d\FILE.BMP)", kNarrow, R"(C:\...\FILE.BMP)"},
        {R"(\\srv\share\a\b\file.bmp)", kNarrow, R"(\\srv\share\...\file.bmp)"},
        {"/home/anna/pictures/2024/plan.png", "/.../2024/plan.pn", "/.../plan.png"},
        {"//srv/share/deep/er/plan.png", kNarrow, "//srv/share/.../plan.png"},
        {R"(C:\a\b\c\readme)", kNarrow, R"(C:\...\readme)"},   // no extension: the last piece is the file
        {"file-with-a-long-name.bmp", kNarrow, "file-with-a-long-name.bmp"},
        {R"(C:\)", kNarrow, R"(C:\)"},
        {R"(\\)", kNarrow, R"(\\)"},
        {"", kNarrow, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Path);
        EXPECT_EQ(Clip(c.Path, c.BoxFits), c.Shown);
    }
}

// Folders may carry the file's extension in their names; only the last piece is the file name.
TEST_F(ClipTest, AFolderNamedLikeTheFileIsLeftOutAsAnyOther) {
    const struct {
        const char* Path;
        const char* Shown;
    } cases[] = {
        {R"(C:\x.bmp\y\file.bmp)", R"(C:\...\file.bmp)"},
        {"C:/x.bmp/y/file.bmp", "C:/.../file.bmp"},
        {"/x.bmp/y/file.bmp", "/.../file.bmp"},
        {R"(C:\folder.bmp\inner\file.bmp)", R"(C:\...\file.bmp)"},
        {R"(C:\a\b.BMP\c.bmp\d\file.bmp)", R"(C:\...\file.bmp)"},
        {R"(C:\x.bmp\file.bmp)", R"(C:\...\file.bmp)"},
        {R"(\\srv\share\x.bmp\y.bmp\file.bmp)", R"(\\srv\share\...\file.bmp)"},
        {"//srv/share/x.bmp/file.bmp", "//srv/share/.../file.bmp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Path);
        box->SetWidth(100);
        M_Utils::ClipFilePath(c.Path, ".bmp", *box, *label);
        EXPECT_EQ(box->Text(), c.Shown);
    }
}

TEST(RandomNumber, StaysInItsRangeReachesBothEndsAndRefusesAnEmptyRange) {
    const struct {
        int32_t Low, High;
    } ranges[] = {{5, 5}, {0, 1}, {-3, 3}, {0, 2147483646}, {-2147483647 - 1, 2147483647}};
    for (const auto& r : ranges) {
        SCOPED_TRACE(std::to_string(r.Low) + ".." + std::to_string(r.High));
        std::set<int32_t> drawn;
        for (int i = 0; i < 2000; ++i) {
            const int32_t n = M_Utils::RandomNumber(r.Low, r.High);
            ASSERT_GE(n, r.Low);
            ASSERT_LE(n, r.High);
            drawn.insert(n);
        }
        const int64_t span = static_cast<int64_t>(r.High) - r.Low + 1;
        if (span <= 7) {
            EXPECT_EQ(static_cast<int64_t>(drawn.size()), span);  // every value comes up
        } else {
            EXPECT_GT(drawn.size(), 1990u);  // calls in one clock tick still differ
        }
    }
    EXPECT_EQ(ErrorOf([] { M_Utils::RandomNumber(2, 1); }), runtime::err::InvalidCall);
}

}  // namespace
