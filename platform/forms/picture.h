#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/runtime/object.h"

namespace forms {

enum class PictureFormat { Bmp, Gif, Png, Ico, Jpeg };

// What a picture file's header says: its format and size in pixels.
struct PictureInfo {
    PictureFormat Format = PictureFormat::Bmp;
    int32_t Width = 0;
    int32_t Height = 0;
};

// Largest width or height accepted, in pixels; larger headers are treated as corrupt.
inline constexpr int32_t MaxPictureSide = 16384;

// Reads the header of a BMP, GIF, PNG, ICO (first image) or JPEG file. A file of another kind,
// a truncated or corrupt header, or a side of 0 or above MaxPictureSide raises 481.
PictureInfo ReadPictureInfo(std::span<const uint8_t> bytes);

// A loaded picture: the file's bytes and what its header says.
class Picture : public runtime::Object {
public:
    Picture(PictureInfo info, std::vector<uint8_t> bytes);

    PictureFormat Format() const { return info_.Format; }
    int32_t PixelWidth() const { return info_.Width; }
    int32_t PixelHeight() const { return info_.Height; }
    int32_t Width() const;   // twips
    int32_t Height() const;  // twips
    const std::vector<uint8_t>& Bytes() const { return bytes_; }

private:
    PictureInfo info_;
    std::vector<uint8_t> bytes_;
};

using PictureRef = std::shared_ptr<Picture>;

// Loads a picture: a missing file raises 53, an unreadable picture 481.
PictureRef LoadPicture(const std::filesystem::path& path);
PictureRef LoadPicture(std::vector<uint8_t> bytes);

}  // namespace forms
