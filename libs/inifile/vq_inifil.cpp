/*
 * Reads values, section lines and section names of an INI file through an IniSource. Each reader
 * keeps caches keyed by lowercased names, so repeated reads skip the source. With caching
 * suppressed, the caches are neither read nor filled, and Source() first rechecks the file so that
 * outside edits show at once. Writes go straight to the source and leave the caches alone, so a
 * caching reader keeps its old answers until IniFilename receives a different name, which drops
 * every cache.
 */
#include "libs/inifile/vq_inifil.h"

#include <functional>

#include "libs/inifile/ini_text.h"

namespace {

// The raw lists of the private-profile functions were at least this long; callers that scan
// them for the double NUL rely on the padding, but nothing is ever cut to it.
constexpr size_t kRawListLength = 16384;

// Builds the NUL-separated list of the profile functions, closed by a second NUL and padded to
// kRawListLength. For example, {"A","C"} becomes "A\0C\0\0" followed by NULs up to 16384 bytes,
// while a longer list keeps its full length.
std::string RawList(const std::vector<std::string>& entries) {
    std::string raw;
    for (const auto& entry : entries) {
        raw += entry;
        raw += '\0';
    }
    raw += '\0';
    if (raw.size() < kRawListLength) raw.resize(kRawListLength, '\0');
    return raw;
}

// Only blanks are skipped before the semicolon, so "Name=;x" is data while "  ;x" is a comment.
bool IsCommentLine(const std::string& line) {
    const auto first = line.find_first_not_of(' ');
    return first != std::string::npos && line[first] == ';';
}

std::string BeforeNul(const std::string& text) { return text.substr(0, text.find('\0')); }

}  // namespace

// Section and key are hashed separately, and the key's hash is multiplied before mixing, so
// swapping section and key changes the result. The position enters as its 16-bit pattern shifted
// left once: position 10 XORs in 20, and -1 XORs in 0x1FFFE.
size_t VQ_IniFil::ValueKeyHash::operator()(const ValueKey& k) const {
    const size_t h1 = std::hash<std::string>{}(k.section);
    const size_t h2 = std::hash<std::string>{}(k.key);
    return h1 ^ (h2 * 0x9E3779B97F4A7C15ull) ^ (static_cast<size_t>(static_cast<uint16_t>(k.position)) << 1);
}

VQ_IniFil::VQ_IniFil() : VQ_IniFil(ProfileSource()) {}

VQ_IniFil::VQ_IniFil(std::shared_ptr<const IniSource> source) : source_(std::move(source)) {
    EnterMembersOnFirstUse([this] { EnterLateBoundMembers(); });
}

void VQ_IniFil::IniFilename(const std::string& name) {
    // Only a different name, compared byte for byte so that letter case counts, drops the caches.
    // Setting the same name again keeps every cached answer.
    if (name != mstrIniFilename) {
        mobjDvtIniFile.reset();
        mcolValueCache.clear();
        mcolSectionCache.clear();
        mcolSectionNameCache.reset();
        mcolProgramIdCache.clear();
        mcolDvtNameCache.reset();
    }
    mstrIniFilename = name;
}

const IniSource& VQ_IniFil::Source() const {
    // With caching suppressed every read must see the file as it is, also just after another
    // program changed it.
    if (mblnSuppressIniCaching) source_->Recheck(mstrIniFilename);
    return *source_;
}

// Entries are keyed by database pointer and row id. A hit counts only if the stored weak reference
// still locks to this template's database, so a new database at a reused address never receives a
// stale id. A mismatch recomputes the id and overwrites the entry.
std::string VQ_IniFil::ProgramIdOfTemplate(const lns_access::DeviceTemplate& dvt) {
    if (mblnSuppressIniCaching) return lns_access::ProgramIdOf(dvt);
    const auto key =
        std::make_pair(static_cast<const lns::NetworkDb*>(dvt.Db().get()), dvt.RowId());
    if (auto hit = mcolProgramIdCache.find(key); hit != mcolProgramIdCache.end()) {
        if (hit->second.network.lock() == dvt.Db()) return hit->second.programId;
    }
    std::string programId = lns_access::ProgramIdOf(dvt);
    mcolProgramIdCache.insert_or_assign(key, CachedProgramId{dvt.Db(), programId});
    return programId;
}

std::string VQ_IniFil::ReadIni(const std::string& Section, const std::string& Key,
                               int16_t Position) {
    // Section, key and position are kept apart in the cache key, so that "Key1" at 0 and "Key"
    // at 10 (both the entry Key10 or Key1 on disk) never answer for each other.
    ValueKey cacheKey{ini_text::Lower(Section), ini_text::Lower(Key), Position};
    if (!mblnSuppressIniCaching) {
        if (auto hit = mcolValueCache.find(cacheKey); hit != mcolValueCache.end()) return hit->second;
    }
    // Position 0 reads the key as given; otherwise the number is appended, so ("DeviceTemplate_",
    // 10) reads DeviceTemplate_10.
    const std::string iniKey = Position == 0 ? Key : Key + std::to_string(Position);
    const IniSource& source = Source();
    std::string value = BeforeNul(source.GetString(mstrIniFilename, Section, iniKey));
    // Misses are cached as empty strings, so an absent key stays absent until the caches are
    // dropped.
    if (!mblnSuppressIniCaching) mcolValueCache.emplace(std::move(cacheKey), value);
    return value;
}

int16_t VQ_IniFil::IndexColumn(const std::string& raw, int16_t Position) {
    // An empty value counts as missing and gives -1. A present value whose column is empty or
    // absent goes on to ini_text::IndexOf, which answers 0 for it.
    if (raw.empty()) return -1;
    return ini_text::IndexOf(ini_text::Token(raw, Position, ","));
}

int16_t VQ_IniFil::VqIniGetIndex(const std::string& strSection, const std::string& strKey,
                                 int16_t Position) {
    // The whole value is read at position 0 and Position only picks a comma column, so all columns
    // of a key share one cache entry.
    return IndexColumn(ReadIni(strSection, strKey, 0), Position);
}

std::string VQ_IniFil::VqIniGetString(const std::string& strSection, const std::string& strKey,
                                      int16_t Position) {
    return ini_text::Token(ReadIni(strSection, strKey, 0), Position, ",");
}

std::string VQ_IniFil::VqIniGetString2(const std::string& strSection, const std::string& strKey) {
    return ReadIni(strSection, strKey, 0);
}

// The raw lists skip every cache and are rebuilt on each call.
std::string VQ_IniFil::GetSectionValues(const std::string& Section) {
    const IniSource& source = Source();
    return RawList(source.GetSection(mstrIniFilename, Section));
}

std::string VQ_IniFil::GetSections() {
    const IniSource& source = Source();
    return RawList(source.GetSectionNames(mstrIniFilename));
}

TextListRef VQ_IniFil::GetSectionValuesEx(const std::string& Section) {
    const std::string cacheKey = ini_text::Lower(Section);
    if (!mblnSuppressIniCaching) {
        // The cached list object itself is returned, so reads of "Comments" and "COMMENTS" get the
        // same shared list.
        if (auto hit = mcolSectionCache.find(cacheKey); hit != mcolSectionCache.end()) return hit->second;
    }
    auto lines = std::make_shared<TextList>();
    const IniSource& source = Source();
    for (const auto& line : source.GetSection(mstrIniFilename, Section)) {
        if (line.empty()) break;  // the list of the platform function ends at the first empty entry
        if (!IsCommentLine(line)) lines->push_back(line);
    }
    TextListRef result = std::move(lines);
    // An empty list for a missing section is cached as well, until the file name changes.
    if (!mblnSuppressIniCaching) mcolSectionCache.emplace(cacheKey, result);
    return result;
}

TextListRef VQ_IniFil::GetSectionsEx() {
    // One list of names serves for the whole file. It is built on the first call and kept until
    // the file name changes.
    if (!mblnSuppressIniCaching && mcolSectionNameCache) return mcolSectionNameCache;
    auto names = std::make_shared<TextList>();
    const IniSource& source = Source();
    for (const auto& name : source.GetSectionNames(mstrIniFilename)) {
        if (name.empty()) break;
        names->push_back(name);
    }
    TextListRef result = std::move(names);
    if (!mblnSuppressIniCaching) mcolSectionNameCache = result;
    return result;
}

bool VQ_IniFil::WriteIniEntry(const std::string& strSection, const std::string& strKey,
                              const std::string& strData) {
    // Writes use source_ directly, without the Recheck done by Source(), and update no cache.
    return source_->WriteString(mstrIniFilename, strSection, strKey, strData);
}

bool VQ_IniFil::WriteIniEntryQuoted(const std::string& strSection, const std::string& strKey,
                                    const std::string& strData) {
    // The quotes let a later read keep the leading and trailing blanks of strData, which a plain
    // write loses.
    return WriteIniEntry(strSection, strKey, "\"" + strData + "\"");
}
