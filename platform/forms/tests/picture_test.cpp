#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/forms/errors.h"
#include "platform/forms/picture.h"
#include "platform/forms/picture_box.h"
#include "platform/runtime/errors.h"

namespace {

using namespace forms;

const std::filesystem::path kData = FORMS_TEST_DATA;

std::vector<uint8_t> ReadFixture(const std::string& name) {
    std::ifstream in(kData / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

int32_t ErrorOf(const std::function<void()>& act) {
    try {
        act();
    } catch (const runtime::AutomationError& e) {
        return e.Number;
    }
    return 0;
}

struct Sample {
    const char* file;
    PictureFormat format;
    int32_t width, height;
};

const Sample kSamples[] = {
    {"small.bmp", PictureFormat::Bmp, 3, 2},  {"small.gif", PictureFormat::Gif, 4, 5},
    {"small.png", PictureFormat::Png, 7, 3},  {"small.ico", PictureFormat::Ico, 16, 16},
    {"small.jpg", PictureFormat::Jpeg, 9, 6},
};

TEST(PictureTest, HeadersGiveFormatAndSize) {
    for (const auto& s : kSamples) {
        SCOPED_TRACE(s.file);
        const auto bytes = ReadFixture(s.file);
        ASSERT_GT(bytes.size(), 20u);
        const PictureInfo info = ReadPictureInfo(bytes);
        EXPECT_EQ(info.Format, s.format);
        EXPECT_EQ(info.Width, s.width);
        EXPECT_EQ(info.Height, s.height);
    }
}

TEST(PictureTest, TruncatedFilesAreLoadFailures) {
    for (const auto& s : kSamples) {
        const auto bytes = ReadFixture(s.file);
        ASSERT_GT(bytes.size(), 20u);
        // Cut anywhere: in the signature, in the header, in the data, just before the end.
        for (std::size_t keep : {std::size_t{1}, std::size_t{10}, bytes.size() / 2, bytes.size() - 1}) {
            SCOPED_TRACE(std::string(s.file) + " cut to " + std::to_string(keep));
            const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(keep));
            EXPECT_EQ(ErrorOf([&] { LoadPicture(cut); }), err::InvalidPicture);
        }
    }
}

TEST(PictureTest, CorruptOrOversizedHeadersAreLoadFailures) {
    auto png = ReadFixture("small.png");
    png[16] = 0x00, png[17] = 0x01, png[18] = 0x86, png[19] = 0xA0;  // width 100000
    auto gif = ReadFixture("small.gif");
    gif[6] = 0, gif[7] = 0;  // width 0
    auto bmp = ReadFixture("small.bmp");
    bmp[14] = 99;  // unknown header size
    auto jpg = ReadFixture("small.jpg");
    jpg[2] = 0x00;  // no marker after the start
    const std::vector<std::pair<const char*, std::vector<uint8_t>>> cases = {
        {"png too wide", png}, {"gif of width 0", gif}, {"bmp header", bmp}, {"jpeg marker", jpg},
        {"not a picture", {'h', 'e', 'l', 'l', 'o'}}, {"empty", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        EXPECT_EQ(ErrorOf([&] { LoadPicture(c.second); }), err::InvalidPicture);
    }
}

TEST(PictureTest, LoadingFromFilesAndSizingPictureBoxes) {
    EXPECT_EQ(ErrorOf([] { LoadPicture(std::filesystem::path("/no/such/picture.gif")); }),
              runtime::err::FileNotFound);
    const auto picture = LoadPicture(kData / "small.png");
    EXPECT_EQ(picture->Width(), 7 * TwipsPerPixel);
    EXPECT_EQ(picture->Height(), 3 * TwipsPerPixel);

    PictureBox box("pic");
    box.SetBorderStyle(0);
    box.SetAutoSize(true);
    box.SetPicture(picture);
    EXPECT_EQ(box.Width(), 105);
    EXPECT_EQ(box.Height(), 45);
}

}  // namespace
