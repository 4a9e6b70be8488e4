#include "platform/forms/picture.h"

#include <fstream>
#include <iterator>
#include <optional>

#include "platform/forms/errors.h"
#include "platform/forms/font.h"
#include "platform/runtime/errors.h"

namespace forms {
namespace {

// Reads little- and big-endian numbers; every read is bounds-checked by the caller's
// Need() so a short file can never be read past its end.
class Reader {
public:
    explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    bool Has(std::size_t offset, std::size_t count) const {
        return offset <= bytes_.size() && count <= bytes_.size() - offset;
    }
    uint8_t U8(std::size_t at) const { return bytes_[at]; }
    uint16_t U16LE(std::size_t at) const {
        return static_cast<uint16_t>(bytes_[at] | (bytes_[at + 1] << 8));
    }
    uint16_t U16BE(std::size_t at) const {
        return static_cast<uint16_t>((bytes_[at] << 8) | bytes_[at + 1]);
    }
    uint32_t U32LE(std::size_t at) const {
        return static_cast<uint32_t>(U16LE(at)) | (static_cast<uint32_t>(U16LE(at + 2)) << 16);
    }
    std::size_t Size() const { return bytes_.size(); }

private:
    std::span<const uint8_t> bytes_;
};

[[noreturn]] void Corrupt() { Raise(err::InvalidPicture); }

void Need(const Reader& r, std::size_t offset, std::size_t count) {
    if (!r.Has(offset, count)) Corrupt();
}

PictureInfo ReadBmp(const Reader& r) {
    Need(r, 0, 18);
    const uint32_t data_offset = r.U32LE(10);
    const uint32_t header_size = r.U32LE(14);
    int64_t width = 0, height = 0;
    uint32_t bits = 0, compression = 0;
    if (header_size == 12) {
        Need(r, 14, 12);
        width = r.U16LE(18);
        height = r.U16LE(20);
        bits = r.U16LE(24);
    } else if (header_size >= 40 && header_size <= 124) {
        Need(r, 14, header_size);
        width = static_cast<int32_t>(r.U32LE(18));
        height = static_cast<int32_t>(r.U32LE(22));
        bits = r.U16LE(28);
        compression = r.U32LE(30);
    } else {
        Corrupt();
    }
    if (height < 0) height = -height;  // top-down rows
    if (width <= 0 || height <= 0 || width > MaxPictureSide || height > MaxPictureSide) Corrupt();
    if (data_offset < 14 + header_size || data_offset > r.Size()) Corrupt();
    // Uncompressed rows are padded to four bytes; all of them must be there.
    if (compression == 0 || compression == 3) {
        if (bits == 0 || bits > 32) Corrupt();
        const uint64_t row = ((static_cast<uint64_t>(width) * bits + 31) / 32) * 4;
        if (row * static_cast<uint64_t>(height) > r.Size() - data_offset) Corrupt();
    }
    return {PictureFormat::Bmp, static_cast<int32_t>(width), static_cast<int32_t>(height)};
}

// Skips a chain of GIF sub-blocks starting at `pos`; returns the position after the terminator.
std::size_t SkipSubBlocks(const Reader& r, std::size_t pos) {
    for (;;) {
        Need(r, pos, 1);
        const std::size_t length = r.U8(pos);
        pos += 1;
        if (length == 0) return pos;
        Need(r, pos, length);
        pos += length;
    }
}

PictureInfo ReadGif(const Reader& r) {
    Need(r, 0, 13);
    const int32_t width = r.U16LE(6);
    const int32_t height = r.U16LE(8);
    std::size_t pos = 13;
    if (r.U8(10) & 0x80) pos += 3u << ((r.U8(10) & 0x07) + 1);
    bool image_seen = false;
    // Walk the blocks to the trailer, so that a cut-off file is noticed.
    for (;;) {
        Need(r, pos, 1);
        const uint8_t block = r.U8(pos);
        if (block == 0x3B) break;
        if (block == 0x21) {
            Need(r, pos, 2);
            pos = SkipSubBlocks(r, pos + 2);
        } else if (block == 0x2C) {
            Need(r, pos, 10);
            const uint8_t flags = r.U8(pos + 9);
            pos += 10;
            if (flags & 0x80) pos += 3u << ((flags & 0x07) + 1);
            Need(r, pos, 1);  // LZW minimum code size
            pos = SkipSubBlocks(r, pos + 1);
            image_seen = true;
        } else {
            Corrupt();
        }
    }
    if (!image_seen || width <= 0 || height <= 0 || width > MaxPictureSide ||
        height > MaxPictureSide)
        Corrupt();
    return {PictureFormat::Gif, width, height};
}

PictureInfo ReadPng(const Reader& r) {
    Need(r, 8, 25);
    const auto u32be = [&](std::size_t at) {
        return (static_cast<uint32_t>(r.U16BE(at)) << 16) | r.U16BE(at + 2);
    };
    if (u32be(8) != 13 || u32be(12) != 0x49484452u) Corrupt();  // IHDR first, 13 bytes
    const uint32_t width = u32be(16);
    const uint32_t height = u32be(20);
    if (width == 0 || height == 0 || width > MaxPictureSide || height > MaxPictureSide) Corrupt();
    // Walk the chunks to IEND.
    std::size_t pos = 8;
    for (;;) {
        Need(r, pos, 12);
        const uint32_t length = u32be(pos);
        const uint32_t type = u32be(pos + 4);
        if (length > 0x7FFFFFFFu) Corrupt();
        Need(r, pos + 8, static_cast<std::size_t>(length) + 4);
        if (type == 0x49454E44u) break;  // IEND
        pos += 12 + static_cast<std::size_t>(length);
    }
    return {PictureFormat::Png, static_cast<int32_t>(width), static_cast<int32_t>(height)};
}

PictureInfo ReadIco(const Reader& r) {
    Need(r, 0, 6);
    const uint16_t count = r.U16LE(4);
    if (count == 0) Corrupt();
    Need(r, 6, static_cast<std::size_t>(count) * 16);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t entry = 6 + i * 16;
        const uint32_t size = r.U32LE(entry + 8);
        const uint32_t offset = r.U32LE(entry + 12);
        if (size == 0) Corrupt();
        Need(r, offset, size);
    }
    // A size byte of 0 stands for 256.
    const int32_t width = r.U8(6) == 0 ? 256 : r.U8(6);
    const int32_t height = r.U8(7) == 0 ? 256 : r.U8(7);
    return {PictureFormat::Ico, width, height};
}

bool IsStartOfFrame(uint8_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

PictureInfo ReadJpeg(const Reader& r) {
    std::size_t pos = 2;
    std::optional<PictureInfo> info;
    for (;;) {
        Need(r, pos, 2);
        if (r.U8(pos) != 0xFF) Corrupt();
        uint8_t marker = r.U8(pos + 1);
        pos += 2;
        while (marker == 0xFF) {  // fill bytes
            Need(r, pos, 1);
            marker = r.U8(pos++);
        }
        if (marker == 0xD9) Corrupt();  // end before any scan
        if ((marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) continue;
        Need(r, pos, 2);
        const std::size_t length = r.U16BE(pos);
        if (length < 2) Corrupt();
        Need(r, pos, length);
        if (IsStartOfFrame(marker)) {
            if (length < 7) Corrupt();
            const int32_t height = r.U16BE(pos + 3);
            const int32_t width = r.U16BE(pos + 5);
            if (width <= 0 || height <= 0 || width > MaxPictureSide || height > MaxPictureSide)
                Corrupt();
            info = PictureInfo{PictureFormat::Jpeg, width, height};
        }
        pos += length;
        if (marker == 0xDA) break;  // start of scan: entropy-coded data follows
    }
    if (!info) Corrupt();
    // The scan data ends with the end-of-image marker; a file cut short lacks it.
    for (; pos + 1 < r.Size(); ++pos)
        if (r.U8(pos) == 0xFF && r.U8(pos + 1) == 0xD9) return *info;
    Corrupt();
}

}  // namespace

PictureInfo ReadPictureInfo(std::span<const uint8_t> bytes) {
    const Reader r(bytes);
    const auto starts = [&](std::initializer_list<uint8_t> magic) {
        if (!r.Has(0, magic.size())) return false;
        std::size_t i = 0;
        for (uint8_t b : magic)
            if (r.U8(i++) != b) return false;
        return true;
    };
    if (starts({'B', 'M'})) return ReadBmp(r);
    if (starts({'G', 'I', 'F', '8', '7', 'a'}) || starts({'G', 'I', 'F', '8', '9', 'a'}))
        return ReadGif(r);
    if (starts({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A})) return ReadPng(r);
    if (starts({0xFF, 0xD8})) return ReadJpeg(r);
    if (starts({0, 0, 1, 0}) || starts({0, 0, 2, 0})) return ReadIco(r);
    Corrupt();
}

Picture::Picture(PictureInfo info, std::vector<uint8_t> bytes)
    : info_(info), bytes_(std::move(bytes)) {}

int32_t Picture::Width() const { return info_.Width * TwipsPerPixel; }
int32_t Picture::Height() const { return info_.Height * TwipsPerPixel; }

PictureRef LoadPicture(std::vector<uint8_t> bytes) {
    const PictureInfo info = ReadPictureInfo(bytes);
    return std::make_shared<Picture>(info, std::move(bytes));
}

PictureRef LoadPicture(const std::filesystem::path& path) {
    // Pictures are small; anything far larger than a screen's worth is refused unread.
    constexpr std::uintmax_t max_file = 64u << 20;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) runtime::Raise(runtime::err::FileNotFound);
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size > max_file) Raise(err::InvalidPicture);
    std::ifstream in(path, std::ios::binary);
    if (!in) runtime::Raise(runtime::err::FileNotFound);
    std::vector<uint8_t> bytes(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (static_cast<std::uintmax_t>(in.gcount()) != size) Raise(err::InvalidPicture);
    return LoadPicture(std::move(bytes));
}

}  // namespace forms
