/*
 * Writes a DateTime through a date pattern and turns a DateTime into a day count. Format splits
 * the pattern into runs and lets ResolveMinutes turn each month run that stands by an hour, or
 * before seconds, into minutes. It then appends each run's text from FieldText, which raises 5 for
 * an unsupported run length only when that run is reached. DateSerial subtracts the base day's
 * number from the date's number, both taken from DaysFromCivil.
 */
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/runtime/convert.h"
#include "platform/runtime/errors.h"

namespace runtime {

namespace {

// One run of a pattern: a field letter with its count, or text copied as it is.
struct Piece {
    // Lower case only, so "DD" and "dd" are the same field; ResolveMinutes may change 'm' to 'n'.
    char letter = 0;  // 'd', 'm', 'y', 'h', 'n', 's'; 0 for literal text
    size_t count = 0;
    std::string text;
};

char FieldLetter(char c) {
    char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 0x20) : c;
    switch (lower) {
        case 'd':
        case 'm':
        case 'y':
        case 'h':
        case 'n':
        case 's':
            return lower;
        default:
            return 0;
    }
}

std::vector<Piece> SplitPattern(std::string_view pattern) {
    std::vector<Piece> pieces;
    for (size_t i = 0; i < pattern.size();) {
        char letter = FieldLetter(pattern[i]);
        size_t end = i + 1;
        while (end < pattern.size() && FieldLetter(pattern[end]) == letter) ++end;
        Piece piece;
        piece.letter = letter;
        piece.count = end - i;
        if (letter == 0) piece.text = std::string(pattern.substr(i, end - i));
        pieces.push_back(std::move(piece));
        i = end;
    }
    return pieces;
}

// "m" is the minute right after an hour or right before seconds, as in "hh:mm:ss".
void ResolveMinutes(std::vector<Piece>& pieces) {
    // The letter of the last field piece after its own resolution, kept across literal text, so
    // "h:mm" still makes minutes.
    char previous_field = 0;
    for (size_t i = 0; i < pieces.size(); ++i) {
        Piece& piece = pieces[i];
        if (piece.letter == 0) continue;
        if (piece.letter == 'm') {
            char next_field = 0;
            // Only field pieces count as the next one: in "mm/dd" the next is 'd', and the run
            // stays a month.
            for (size_t j = i + 1; j < pieces.size() && next_field == 0; ++j)
                next_field = pieces[j].letter;
            if (previous_field == 'h' || next_field == 's') piece.letter = 'n';
        }
        previous_field = piece.letter;
    }
}

std::string Padded(int value, size_t width) {
    // The magnitude is padded and the sign put in front: -5 at width 2 gives "-05"; width 1 never
    // pads.
    std::string digits = std::to_string(std::abs(static_cast<long long>(value)));
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}

std::string FieldText(const Piece& piece, const DateTime& value) {
    auto one_or_two = [&](int field) {
        if (piece.count > 2) Raise(err::InvalidCall, "Unsupported date format");
        return Padded(field, piece.count);
    };
    switch (piece.letter) {
        case 'd':
            return one_or_two(value.Day);
        case 'm':
            return one_or_two(value.Month);
        case 'h':
            return one_or_two(value.Hour);
        case 'n':
            return one_or_two(value.Minute);
        case 's':
            return one_or_two(value.Second);
        case 'y':
            // The last two digits of the magnitude: 2024 gives "24", 2005 gives "05"; "yyyy" pads,
            // so 987 gives "0987".
            if (piece.count == 2) return Padded(std::abs(value.Year % 100), 2);
            if (piece.count == 4) return Padded(value.Year, 4);
            Raise(err::InvalidCall, "Unsupported date format");
        default:
            return piece.text;
    }
}

// Days from 1 January 1970 of a proleptic Gregorian date (months outside 1..12 carry into years).
int64_t DaysFromCivil(int64_t year, int64_t month, int64_t day) {
    // Month 13 of 2023 becomes January 2024; month 0 gives 0 from both lines and becomes December
    // of the year before below.
    year += (month - 1) / 12;
    month = (month - 1) % 12 + 1;
    if (month <= 0) {
        month += 12;
        --year;
    }
    // Years start in March, so the leap day ends the year, and January and February count with the
    // year before.
    year -= month <= 2;
    int64_t era = (year >= 0 ? year : year - 399) / 400;
    int64_t year_of_era = year - era * 400;
    int64_t day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    int64_t day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
    return era * 146097 + day_of_era - 719468;
}

}  // namespace

std::string Format(const DateTime& value, std::string_view pattern) {
    std::vector<Piece> pieces = SplitPattern(pattern);
    ResolveMinutes(pieces);
    std::string text;
    for (const Piece& piece : pieces) text += FieldText(piece, value);
    return text;
}

double DateSerial(const DateTime& value) {
    int64_t days = DaysFromCivil(value.Year, value.Month, value.Day) - DaysFromCivil(1899, 12, 30);
    double seconds =
        value.Hour * 3600.0 + value.Minute * 60.0 + value.Second + value.Millisecond / 1000.0;
    double fraction = seconds / 86400.0;
    // Before the base day the count is the negative day with the time added as a positive
    // fraction: -1.25 is 29 December 1899, 6:00.
    return days < 0 ? static_cast<double>(days) - fraction : static_cast<double>(days) + fraction;
}

}  // namespace runtime
