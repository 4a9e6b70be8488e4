#include "platform/forms/text_metrics.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>

#include "platform/forms/utf8.h"

namespace forms {

namespace {

// The advances of U+0020 to U+007E, then U+00A0 to U+00FF, in units of the face's em; the
// larger of the upright and the slanted face, so that one table serves both.
constexpr std::size_t kCharacters = 95 + 96;
using Advances = std::array<uint16_t, kCharacters>;

constexpr Advances kSansRegular = {{
     651,  821,  942, 1716, 1303, 1946, 1597,  563,  799,  799, 1024, 1716,  651,  739,  651,  690,
    1303, 1303, 1303, 1303, 1303, 1303, 1303, 1303, 1303, 1303,  690,  690, 1716, 1716, 1716, 1087,
    2048, 1401, 1405, 1430, 1577, 1294, 1178, 1587, 1540,  604,  604, 1343, 1141, 1767, 1532, 1612,
    1235, 1612, 1423, 1300, 1251, 1499, 1401, 2025, 1403, 1251, 1403,  799,  690,  799, 1716, 1024,
    1024, 1255, 1300, 1126, 1300, 1260,  721, 1300, 1298,  569,  569, 1186,  569, 1995, 1298, 1253,
    1300, 1300,  842, 1067,  803, 1298, 1212, 1675, 1212, 1212, 1075, 1303,  690, 1303, 1716,  651,
     821, 1303, 1303, 1303, 1303,  690, 1024, 1024, 2048,  965, 1264, 1716,  739, 2048, 1024, 1024,
    1716,  821,  821, 1024, 1303, 1303,  651, 1024,  821,  965, 1264, 1985, 1985, 1985, 1087, 1401,
    1401, 1401, 1401, 1401, 1401, 1995, 1430, 1294, 1294, 1294, 1294,  604,  604,  604,  604, 1587,
    1532, 1612, 1612, 1612, 1612, 1612, 1716, 1612, 1499, 1499, 1499, 1499, 1251, 1245, 1290, 1255,
    1255, 1255, 1255, 1255, 1255, 2038, 1126, 1260, 1260, 1260, 1260,  569,  569,  569,  569, 1253,
    1298, 1253, 1253, 1253, 1253, 1253, 1716, 1253, 1298, 1298, 1298, 1298, 1212, 1300, 1212,
}};
constexpr Advances kSansBold = {{
     713,  934, 1067, 1716, 1425, 2052, 1786,  627,  936,  936, 1071, 1716,  778,  850,  778,  748,
    1425, 1425, 1425, 1425, 1425, 1425, 1425, 1425, 1425, 1425,  819,  819, 1716, 1716, 1716, 1188,
    2048, 1585, 1561, 1503, 1700, 1399, 1399, 1681, 1714,  762,  762, 1587, 1305, 2038, 1714, 1741,
    1501, 1741, 1577, 1475, 1397, 1663, 1585, 2259, 1579, 1483, 1485,  936,  748,  936, 1716, 1024,
    1024, 1382, 1466, 1214, 1466, 1389,  891, 1466, 1458,  702,  702, 1362,  702, 2134, 1458, 1407,
    1466, 1466, 1010, 1219,  979, 1458, 1335, 1892, 1321, 1335, 1192, 1458,  748, 1458, 1716,  713,
     934, 1425, 1425, 1303, 1425,  748, 1024, 1024, 2048, 1155, 1331, 1716,  850, 2048, 1024, 1024,
    1716,  897,  897, 1024, 1507, 1303,  778, 1024,  897, 1155, 1331, 2120, 2120, 2120, 1188, 1585,
    1585, 1585, 1585, 1585, 1585, 2222, 1503, 1399, 1399, 1399, 1399,  762,  762,  762,  762, 1731,
    1714, 1741, 1741, 1741, 1741, 1741, 1716, 1741, 1663, 1663, 1663, 1663, 1483, 1520, 1473, 1382,
    1382, 1382, 1382, 1382, 1382, 2146, 1214, 1389, 1389, 1389, 1389,  702,  702,  702,  702, 1407,
    1458, 1407, 1407, 1407, 1407, 1407, 1716, 1407, 1458, 1458, 1458, 1458, 1335, 1466, 1335,
}};
constexpr Advances kArialRegular = {{
     278,  278,  355,  556,  556,  889,  667,  191,  333,  333,  389,  584,  278,  333,  278,  278,
     556,  556,  556,  556,  556,  556,  556,  556,  556,  556,  278,  278,  584,  584,  584,  556,
    1015,  667,  667,  722,  722,  667,  611,  778,  722,  278,  500,  667,  556,  833,  722,  778,
     667,  778,  722,  667,  611,  722,  667,  944,  667,  667,  611,  278,  278,  278,  469,  556,
     333,  556,  556,  500,  556,  556,  278,  556,  556,  222,  222,  500,  222,  833,  556,  556,
     556,  556,  333,  500,  278,  556,  500,  722,  500,  500,  500,  334,  260,  334,  584,  278,
     333,  556,  556,  556,  556,  260,  556,  333,  737,  370,  556,  584,  333,  737,  333,  400,
     584,  333,  333,  333,  556,  537,  278,  333,  333,  365,  556,  834,  834,  834,  611,  667,
     667,  667,  667,  667,  667, 1000,  722,  667,  667,  667,  667,  278,  278,  278,  278,  722,
     722,  778,  778,  778,  778,  778,  584,  778,  722,  722,  722,  722,  667,  667,  611,  556,
     556,  556,  556,  556,  556,  889,  500,  556,  556,  556,  556,  278,  278,  278,  278,  556,
     556,  556,  556,  556,  556,  556,  584,  611,  556,  556,  556,  556,  500,  556,  500,
}};
constexpr Advances kArialBold = {{
     278,  333,  474,  556,  556,  889,  722,  238,  333,  333,  389,  584,  278,  333,  278,  278,
     556,  556,  556,  556,  556,  556,  556,  556,  556,  556,  333,  333,  584,  584,  584,  611,
     975,  722,  722,  722,  722,  667,  611,  778,  722,  278,  556,  722,  611,  833,  722,  778,
     667,  778,  722,  667,  611,  722,  667,  944,  667,  667,  611,  333,  278,  333,  584,  556,
     333,  556,  611,  556,  611,  556,  333,  611,  611,  278,  278,  556,  278,  889,  611,  611,
     611,  611,  389,  556,  333,  611,  556,  778,  556,  556,  500,  389,  280,  389,  584,  278,
     333,  556,  556,  556,  556,  280,  556,  333,  737,  370,  556,  584,  333,  737,  333,  400,
     584,  333,  333,  333,  611,  556,  278,  333,  333,  365,  556,  834,  834,  834,  611,  722,
     722,  722,  722,  722,  722, 1000,  722,  667,  667,  667,  667,  278,  278,  278,  278,  722,
     722,  778,  778,  778,  778,  778,  584,  778,  722,  722,  722,  722,  667,  667,  611,  556,
     556,  556,  556,  556,  556,  889,  556,  556,  556,  556,  556,  278,  278,  278,  278,  611,
     611,  611,  611,  611,  611,  611,  584,  611,  611,  611,  611,  611,  556,  611,  556,
}};

// A face as the desktop draws it: its em, its advances (or one advance for every character),
// and its line: ascent and descent, each rounded up to whole pixels where the desktop rounds
// them apart (the PostScript-flavoured faces), else their sum.
struct Face {
    int UnitsPerEm;
    const Advances* Table;
    int FixedAdvance;
    int Ascent, Descent;
    bool RoundsApart;
};

constexpr Face kSans{2048, &kSansRegular, 0, 1901, 483, false};
constexpr Face kSansBoldFace{2048, &kSansBold, 0, 1901, 483, false};
constexpr Face kSansMono{2048, nullptr, 1233, 1901, 483, false};
constexpr Face kArial{1000, &kArialRegular, 0, 1075, 299, true};
constexpr Face kArialBoldFace{1000, &kArialBold, 0, 1073, 309, true};
constexpr Face kCourier{1000, nullptr, 600, 933, 317, true};
constexpr Face kCourierBold{1000, nullptr, 600, 1007, 393, true};

std::string Lower(std::string_view text) {
    std::string lower;
    for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// The face the desktop draws a family with: Arial and Helvetica with their metric twin, the
// Courier family with its own, other monospaced families with the sans face's monospaced
// sibling, and every other family with the sans face.
const Face& FaceOf(const Font& font) {
    const std::string name = Lower(font.Name);
    if (name == "arial" || name == "helvetica") return font.Bold ? kArialBoldFace : kArial;
    if (name.starts_with("courier")) return font.Bold ? kCourierBold : kCourier;
    if (name.find("mono") != std::string::npos) return kSansMono;
    return font.Bold ? kSansBoldFace : kSans;
}

int Advance(const Face& face, char32_t c) {
    // A character beyond the tables takes a whole em (two cells of a monospaced face): more than
    // any of the tables' characters but the widest.
    if (face.Table == nullptr) return c <= 0xFF ? face.FixedAdvance : 2 * face.FixedAdvance;
    if (c >= 0x20 && c <= 0x7E) return (*face.Table)[c - 0x20];
    if (c >= 0xA0 && c <= 0xFF) return (*face.Table)[95 + (c - 0xA0)];
    return face.UnitsPerEm;
}

// The em in pixels at 96 dots per inch. The desktop draws at whole pixel sizes, rounded either
// way; the larger of the two keeps every measure an upper bound.
double PixelsPerEm(const Font& font) {
    const double points = font.Size > 0 ? font.Size : 8.25;
    const double exact = points * 96.0 / 72.0;
    return std::max(exact, std::round(exact));
}

int32_t Pixels(double units, const Face& face, const Font& font) {
    // A sum that lands on a whole pixel stays there despite the rounding of the double.
    return static_cast<int32_t>(std::ceil(units * PixelsPerEm(font) / face.UnitsPerEm - 1e-6));
}

}  // namespace

int32_t TextWidth(const Font& font, std::string_view text) {
    const Face& face = FaceOf(font);
    double units = 0;
    for (char32_t c : utf8::Decode(text)) units += Advance(face, c);
    return Pixels(units, face, font) * TwipsPerPixel;
}

int32_t TextHeight(const Font& font) {
    const Face& face = FaceOf(font);
    const int32_t pixels = face.RoundsApart ? Pixels(face.Ascent, face, font) + Pixels(face.Descent, face, font)
                                            : Pixels(face.Ascent + face.Descent, face, font);
    return pixels * TwipsPerPixel;
}

}  // namespace forms
