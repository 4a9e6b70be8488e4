#include "controls/propwin/hand_pictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>
#include <vector>

#include "controls/propwin/bitmap.h"

namespace propwin {

namespace {

constexpr int kSide = 32;

constexpr Rgb kBackground{0xF0, 0xF0, 0xF0};
constexpr Rgb kSkin{0xFF, 0xCC, 0x99};
constexpr Rgb kOutline{0x80, 0x40, 0x00};

struct Segment {
    double X1, Y1, X2, Y2, Radius;
};

// The hand upright, in pixel coordinates with y downwards: four fingers, the thumb, the wrist.
constexpr std::array<Segment, 6> kBones{{
    {12.0, 17.0, 10.5, 7.0, 1.7},
    {15.2, 16.0, 15.0, 5.0, 1.7},
    {18.4, 16.0, 19.5, 6.0, 1.7},
    {21.0, 18.0, 23.0, 10.0, 1.6},
    {10.0, 22.0, 5.5, 16.0, 1.7},
    {16.0, 24.0, 16.0, 31.0, 3.2},
}};

double DistanceToSegment(double x, double y, const Segment& s) {
    const double dx = s.X2 - s.X1, dy = s.Y2 - s.Y1;
    const double t = std::clamp(((x - s.X1) * dx + (y - s.Y1) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(x - (s.X1 + t * dx), y - (s.Y1 + t * dy));
}

bool InsideUpright(double x, double y) {
    const double px = (x - 16.0) / 6.5, py = (y - 20.5) / 6.0;
    if (px * px + py * py <= 1.0) return true;
    for (const auto& bone : kBones)
        if (DistanceToSegment(x, y, bone) <= bone.Radius) return true;
    return false;
}

// The hand turned by `degrees` about the wrist.
bool Inside(int x, int y, double degrees) {
    const double a = -degrees * std::numbers::pi / 180.0;
    const double cx = x + 0.5 - 16.0, cy = y + 0.5 - 30.0;
    return InsideUpright(16.0 + cx * std::cos(a) - cy * std::sin(a), 30.0 + cx * std::sin(a) + cy * std::cos(a));
}

// The hand turned by `degrees`, with a one-pixel outline.
std::vector<uint8_t> HandBitmap(double degrees) {
    return Bitmap24(kSide, kSide, [degrees](int x, int y) {
        if (!Inside(x, y, degrees)) return kBackground;
        for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
            if (!Inside(x + dx, y + dy, degrees)) return kOutline;
        return kSkin;
    });
}

// One wave: out to one side, over to the other and back upright at the last frame.
double FrameAngle(int frame) { return 25.0 * std::sin(2.0 * std::numbers::pi * frame / kHandFrames); }

}  // namespace

forms::PictureRef StillHandPicture() { return forms::LoadPicture(HandBitmap(0.0)); }

forms::PictureRef HandFramePicture(int frame) { return forms::LoadPicture(HandBitmap(FrameAngle(frame))); }

}  // namespace propwin
