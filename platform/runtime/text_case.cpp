#include "platform/runtime/text_case.h"
#include "platform/runtime/case_hash.h"

#include <cstdint>

namespace runtime {

namespace {

// Latin-1 letters are two bytes in UTF-8, 0xC3 then 0x80..0x9E (capital) or 0xA0..0xBE (small);
// the two sides differ by 0x20 in the second byte like ASCII does. 0x97 and 0xB7 are the
// multiplication and division signs, and 0x9F (ß) has no capital here.
bool IsLatin1Capital(unsigned char second) {
    return second >= 0x80 && second <= 0x9E && second != 0x97;
}
bool IsLatin1Small(unsigned char second) {
    return second >= 0xA0 && second <= 0xBE && second != 0xB7;
}

enum class Direction { Up, Down };

// The bytes of a text with its letters in one case, one at a time: the way UCase and LCase
// write them, and the way SameText and CaseFoldedHash compare them without a copy.
class CasedBytes {
  public:
    CasedBytes(std::string_view text, Direction direction) : text_(text), direction_(direction) {}

    unsigned char Next() {
        const auto c = static_cast<unsigned char>(text_[at_++]);
        if (after_lead_) {
            after_lead_ = false;
            if (direction_ == Direction::Up)
                return IsLatin1Small(c) ? static_cast<unsigned char>(c - 0x20) : c;
            return IsLatin1Capital(c) ? static_cast<unsigned char>(c + 0x20) : c;
        }
        if (c < 0x80) {
            if (direction_ == Direction::Up)
                return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 0x20) : c;
            return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 0x20) : c;
        }
        after_lead_ = c == 0xC3 && at_ < text_.size();
        return c;
    }

  private:
    std::string_view text_;
    Direction direction_;
    size_t at_ = 0;
    bool after_lead_ = false;  // the next byte is the second of a Latin-1 letter
};

std::string ChangeCase(std::string_view text, Direction direction) {
    std::string out(text.size(), '\0');
    CasedBytes bytes(text, direction);
    for (char& c : out) c = static_cast<char>(bytes.Next());
    return out;
}

}  // namespace

std::string UCase(std::string_view text) {
    return ChangeCase(text, Direction::Up);
}

std::string LCase(std::string_view text) {
    return ChangeCase(text, Direction::Down);
}

bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    CasedBytes small_a(a, Direction::Down), small_b(b, Direction::Down);
    for (size_t i = 0; i < a.size(); ++i) {
        if (small_a.Next() != small_b.Next()) return false;
    }
    return true;
}

size_t CaseFoldedHash(std::string_view text) {
    uint64_t hash = 0xCBF29CE484222325ull;  // 64-bit FNV-1a
    CasedBytes small(text, Direction::Down);
    for (size_t i = 0; i < text.size(); ++i) {
        hash ^= small.Next();
        hash *= 0x100000001B3ull;
    }
    return static_cast<size_t>(hash ^ (hash >> 29));
}

}  // namespace runtime
