/*
 * Builds the INI model tree on demand. Each container is created lazily the first time its parent
 * is asked for it, and gets a weak link back to that parent. Files, sections and keys are stored
 * in their container under the name or path they were added with. A file also records its
 * last-modified date at the moment it is added, so that it can later be compared with the date on
 * disk.
 */
#include "libs/inifile/ini_model.h"

#include "platform/files/file_io.h"
#include "platform/runtime/errors.h"

namespace {

// Dates are equal only when every field matches down to the millisecond, so any change on disk,
// even backwards, counts.
bool SameDate(const runtime::DateTime& a, const runtime::DateTime& b) {
    return a.Year == b.Year && a.Month == b.Month && a.Day == b.Day && a.Hour == b.Hour &&
           a.Minute == b.Minute && a.Second == b.Second && a.Millisecond == b.Millisecond;
}

}  // namespace

// The key is built and linked before it is stored, so when the name is already present the 457
// raised by items_.Add leaves the new key unreferenced and the container unchanged.
std::shared_ptr<cIniFileKey> cIniFileKeys::Add(const std::string& IniKey) {
    auto key = std::make_shared<cIniFileKey>();
    key->key_ = IniKey;
    key->parent_ = weak_from_this();
    items_.Add(key, IniKey);
    return key;
}

std::shared_ptr<cIniFileKeys> cIniFileSection::IniKeys() {
    // Created once and then kept, so repeated calls return the same container, and the keys added
    // to it stay with the section.
    if (!keys_) {
        keys_ = std::make_shared<cIniFileKeys>();
        keys_->parent_ = weak_from_this();
    }
    return keys_;
}

TextListRef cIniFileSections::IniSectionsStringCollection() {
    // names_ is filled only here, so sections added or removed after the first request do not show
    // up in the returned list.
    if (!names_) {
        auto names = std::make_shared<TextList>();
        for (int32_t i = 1; i <= items_.Count(); ++i) names->push_back(items_.Item(i)->IniSection());
        names_ = std::move(names);
    }
    return names_;
}

std::shared_ptr<cIniFileSection> cIniFileSections::Add(const std::string& IniSection) {
    auto section = std::make_shared<cIniFileSection>();
    section->section_ = IniSection;
    section->parent_ = weak_from_this();
    items_.Add(section, IniSection);
    return section;
}

std::shared_ptr<cIniFileSections> cIniFile::IniSections() {
    if (!sections_) {
        sections_ = std::make_shared<cIniFileSections>();
        sections_->parent_ = weak_from_this();
    }
    return sections_;
}

// LastModified is asked on every call; it is not cached.
bool cIniFile::FileHasBeenChanged() const { return !SameDate(files::LastModified(path_), loaded_); }

std::shared_ptr<cIniFile> cIniFiles::Add(const std::string& FilePath) {
    // The existence check comes first, so a missing file leaves no entry and no date behind.
    if (!files::Exists(FilePath)) return nullptr;
    auto file = std::make_shared<cIniFile>();
    // The date is taken before the file is stored, and becomes the reference for
    // FileHasBeenChanged.
    file->loaded_ = files::LastModified(FilePath);
    file->path_ = FilePath;
    file->parent_ = weak_from_this();
    items_.Add(file, FilePath);
    return file;
}

std::shared_ptr<cIniFileServer> cIniFileServer::Create() {
    // make_shared cannot reach the private constructor, so the object is built with new and
    // wrapped at once.
    return std::shared_ptr<cIniFileServer>(new cIniFileServer());
}

std::shared_ptr<cIniFiles> cIniFileServer::IniFiles() {
    if (!files_) {
        files_ = std::make_shared<cIniFiles>();
        files_->parent_ = weak_from_this();
    }
    return files_;
}

bool cIniFileServer::IniFileExists(const std::string& FilePath) {
    try {
        // An absent path makes the collection raise 5; catching the automation error turns that
        // into false.
        return IniFiles()->ItemByFilePath(FilePath) != nullptr;
    } catch (const runtime::AutomationError&) {
        return false;
    }
}
