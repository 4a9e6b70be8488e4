#include "controls/propwin/M_Utils.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>
#include <vector>

#include "platform/forms/picture_box.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/errors.h"

namespace M_Utils {

namespace {

const forms::PictureRef* PictureOf(forms::Control& control) {
    if (control.TypeName() == "PictureBox") return &static_cast<forms::PictureBox&>(control).Picture();
    if (control.TypeName() == "Image") return &static_cast<forms::Image&>(control).Picture();
    return nullptr;
}

// A piece of a path with the separator in front of it ("" for the first piece).
struct Piece {
    std::string Separator;
    std::string Text;
};

std::vector<Piece> SplitPath(std::string_view path) {
    std::vector<Piece> pieces(1);
    for (char c : path) {
        if (c == '\\' || c == '/')
            pieces.push_back({std::string(1, c), {}});
        else
            pieces.back().Text += c;
    }
    return pieces;
}

std::mt19937_64& Generator() {
    static std::mt19937_64 generator([] {
        std::random_device device;
        const auto now = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        return (static_cast<uint64_t>(device()) << 32) ^ device() ^ now;
    }());
    return generator;
}

}  // namespace

int32_t RandomNumber(int32_t Low, int32_t High) {
    if (High < Low) runtime::RaiseAbout(runtime::err::InvalidCall, "random number from " + std::to_string(Low) + " to " + std::to_string(High));
    const double span = static_cast<double>(High) - static_cast<double>(Low) + 1.0;
    const double fraction = std::generate_canonical<double, 53>(Generator());
    const double drawn = std::floor(fraction * span) + static_cast<double>(Low);
    // A fraction that rounds up to 1 would give High + 1.
    return static_cast<int32_t>(std::min(drawn, static_cast<double>(High)));
}

void FitPicture(forms::Control& Ctrl, int32_t BoxHeight, int32_t BoxWidth) {
    const forms::PictureRef* picture = PictureOf(Ctrl);
    if (picture == nullptr || !*picture) return;
    const int32_t h = (*picture)->PixelHeight();
    const int32_t w = (*picture)->PixelWidth();
    if (h <= 0 || w <= 0) return;
    if (BoxWidth == 0) runtime::Raise(runtime::err::DivisionByZero);
    const float picture_ratio = static_cast<float>(h) / static_cast<float>(w);
    const float box_ratio = static_cast<float>(BoxHeight) / static_cast<float>(BoxWidth);
    int32_t width = BoxWidth;
    int32_t height = BoxHeight;
    if (picture_ratio > box_ratio)
        width = runtime::CLng(static_cast<double>(BoxHeight) / h * w);
    else
        height = runtime::CLng(static_cast<double>(BoxWidth) / w * h);
    Ctrl.SetWidth(width);
    Ctrl.SetHeight(height);
}

void ClipFilePath(std::string_view Path, std::string_view /*Extension*/, forms::TextBox& Box, forms::Label& Measure) {
    Measure.SetCaption(std::string(Path));
    const std::vector<Piece> pieces = SplitPath(Path);
    // A network path keeps "\\server\share\" as its root, any other its first piece.
    const bool network = pieces.size() >= 3 && pieces[0].Text.empty() && pieces[1].Text.empty();
    const std::size_t first = network ? 4 : 1;
    std::string root;
    for (std::size_t i = 0; i < first && i < pieces.size(); ++i) root += pieces[i].Separator + pieces[i].Text;
    if (first < pieces.size()) root += pieces[first].Separator;

    // Folders may be called anything, "x.bmp" too: only the last piece is the file name.
    const auto is_file_name = [&](std::size_t i) { return i + 1 == pieces.size(); };
    const auto rest_after = [&](std::size_t i) {
        std::string rest;
        for (std::size_t k = i + 1; k < pieces.size(); ++k) rest += pieces[k].Separator + pieces[k].Text;
        return rest;
    };

    // Each turn leaves out the next piece after the root, up to the file name.
    for (std::size_t next = first; next < pieces.size() && Measure.Width() > Box.Width(); ++next) {
        if (is_file_name(next)) break;
        Measure.SetCaption(root + "..." + rest_after(next));
        // The first turn also drops the piece that the "..." now stands in front of.
        if (next == first && next + 1 < pieces.size() && !is_file_name(next + 1)) {
            ++next;
            Measure.SetCaption(root + "..." + rest_after(next));
        }
    }
    Box.SetText(Measure.Caption());
}

}  // namespace M_Utils
