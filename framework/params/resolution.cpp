/*
 * Maps each resolution to its minimum step and display pattern, rounds values to that step, and
 * turns typed text into numbers. StepOf, OfStep and Round all find their resolution in one table
 * by linear search. ReadNumber and ToSingle turn an overflow into an infinity of the value's sign
 * instead of raising an error.
 */
#include "framework/params/resolution.h"

#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "framework/params/param_utilities.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/errors.h"

namespace resolution {

namespace {

// One resolution: its step as a float, the pattern that displays it, and the factors Round scales
// by.
struct Row {
    eResolution Value;
    float MinStep;
    std::string_view Pattern;
    // The rounding is R(x x Times / Per, Digits) x Per / Times.
    double Times;
    double Per;
    int Digits;
};

// RES_0_5 turns 2.3 into 4.6, rounds that to 5 with 0 digits and divides back to 2.5. RES_50 turns
// 120 into 2.4, then 2, then 100.
constexpr std::array<Row, 11> kRows = {{
    {RES_50, 50.0f, "0", 1.0, 50.0, 0},
    {RES_1, 1.0f, "0", 1.0, 1.0, 0},
    {RES_0_5, 0.5f, "0.0", 2.0, 1.0, 0},
    {RES_0_2, 0.2f, "0.0", 5.0, 1.0, 0},
    {RES_0_1, 0.1f, "0.0", 1.0, 1.0, 1},
    {RES_0_0_5, 0.05f, "0.00", 2.0, 1.0, 1},
    {RES_0_0_2, 0.02f, "0.00", 5.0, 1.0, 1},
    {RES_0_0_1, 0.01f, "0.00", 1.0, 1.0, 2},
    {RES_0_0_0_5, 0.005f, "0.000", 2.0, 1.0, 2},
    {RES_0_0_0_2, 0.002f, "0.000", 5.0, 1.0, 2},
    {RES_0_0_0_1, 0.001f, "0.000", 1.0, 1.0, 3},
}};

const Row* RowOf(eResolution value) {
    for (const Row& row : kRows) {
        if (row.Value == value) return &row;
    }
    return nullptr;
}

}  // namespace

std::optional<Step> StepOf(eResolution value) {
    const Row* row = RowOf(value);
    if (!row) return std::nullopt;
    return Step{row->MinStep, row->Pattern};
}

// Exact float equality works here because each MinStep in the table is distinct. A step taken from
// StepOf therefore always finds its own resolution again.
std::optional<eResolution> OfStep(float step) {
    for (const Row& row : kRows) {
        if (row.MinStep == step) return row.Value;
    }
    return std::nullopt;
}

float Round(float x, eResolution value) {
    const Row* row = RowOf(value);
    // Infinities and NaN are returned as they are, without being scaled.
    if (!row || value == RES_1 || !std::isfinite(x)) return x;
    const double rounded = runtime::Round(double{x} * row->Times / row->Per, row->Digits);
    return ToSingle(rounded * row->Per / row->Times);
}

double ReadNumber(std::string_view text, bool normalise) {
    std::string readable =
        normalise ? param_utilities::Tokenizer().NormalizeNumberText(text) : std::string(text);
    try {
        return runtime::Val(readable);
    } catch (const runtime::AutomationError& error) {
        // Only an overflow becomes an infinity; any other conversion error reaches the caller. The
        // sign is the first character after leading spaces, tabs and newlines, so "  -1e999" gives
        // minus infinity.
        if (error.Number != runtime::err::Overflow) throw;
        const auto sign = readable.find_first_not_of(" \t\n");
        const bool negative = sign != std::string::npos && readable[sign] == '-';
        return negative ? -std::numeric_limits<double>::infinity()
                        : std::numeric_limits<double>::infinity();
    }
}

float ToSingle(double value) {
    if (value > std::numeric_limits<float>::max()) return std::numeric_limits<float>::infinity();
    // A NaN fails both tests and passes through the cast as NaN.
    if (value < -std::numeric_limits<float>::max()) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

}  // namespace resolution
