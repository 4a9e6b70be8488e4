#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "libs/inifile/ini_types.h"
#include "libs/inifile/model_items.h"
#include "platform/automation/dispatch.h"
#include "platform/runtime/clock.h"

// A whole INI file held in memory as a tree: a server holds files by path, a file its sections,
// a section its keys, a key its value. Each file remembers its last-modified date of the moment
// it was added, so that a reader can tell whether the file changed on disk since.
//
// Every container keeps its items in order of adding, positions from 1, under the path or name
// as given, compared without regard to letter case; adding a present key raises 457, an absent
// key 5 and an absent position 9 (the run-time collection's errors, passed on unchanged).
// Items refer to their container through Parent without owning it.
//
// Automation clients reach the members late-bound too, by name or by their slot number in the
// interface; lists of texts cross that boundary as collections (copies of the lists).

class cIniFileServer;
class cIniFiles;
class cIniFile;
class cIniFileSections;
class cIniFileSection;
class cIniFileKeys;
class cIniFileKey;
class VQ_IniFilEx;

class cIniFileKey : public automation::DispatchTable {
public:
    cIniFileKey();
    const std::string& IniKey() const { return key_; }
    const std::string& IniValue() const { return value_; }
    std::shared_ptr<cIniFileKeys> Parent() const { return parent_.lock(); }

private:
    friend class cIniFileKeys;
    friend class VQ_IniFilEx;
    std::string key_;
    std::string value_;
    std::weak_ptr<cIniFileKeys> parent_;
};

class cIniFileKeys : public automation::DispatchTable, public std::enable_shared_from_this<cIniFileKeys> {
public:
    cIniFileKeys();
    // The section's raw lines; the object itself is kept, not a copy. Null until set.
    void IniSectionValuesStringCollection(TextListRef lines) { lines_ = std::move(lines); }
    TextListRef IniSectionValuesStringCollection() const { return lines_; }

    std::shared_ptr<cIniFileKey> Add(const std::string& IniKey);
    int32_t Count() const { return items_.Count(); }
    void Remove(int32_t Index) { items_.Remove(Index); }
    std::shared_ptr<cIniFileKey> Item(int32_t Index) const { return items_.Item(Index); }
    std::shared_ptr<cIniFileKey> ItemByIniKey(const std::string& IniKey) const {
        return items_.Item(IniKey);
    }
    std::shared_ptr<cIniFileSection> Parent() const { return parent_.lock(); }

private:
    friend class cIniFileSection;
    ModelItems<cIniFileKey> items_;
    TextListRef lines_;
    std::weak_ptr<cIniFileSection> parent_;
};

class cIniFileSection : public automation::DispatchTable, public std::enable_shared_from_this<cIniFileSection> {
public:
    cIniFileSection();
    const std::string& IniSection() const { return section_; }
    std::shared_ptr<cIniFileKeys> IniKeys();
    std::shared_ptr<cIniFileSections> Parent() const { return parent_.lock(); }

private:
    friend class cIniFileSections;
    std::string section_;
    std::shared_ptr<cIniFileKeys> keys_;
    std::weak_ptr<cIniFileSections> parent_;
};

class cIniFileSections : public automation::DispatchTable,
                         public std::enable_shared_from_this<cIniFileSections> {
public:
    cIniFileSections();
    // The section names at the first request, in order of adding; the same list afterwards.
    TextListRef IniSectionsStringCollection();
    std::shared_ptr<cIniFileSection> Add(const std::string& IniSection);
    int32_t Count() const { return items_.Count(); }
    void Remove(int32_t Index) { items_.Remove(Index); }
    std::shared_ptr<cIniFileSection> Item(int32_t Index) const { return items_.Item(Index); }
    std::shared_ptr<cIniFileSection> ItemByIniSection(const std::string& IniSection) const {
        return items_.Item(IniSection);
    }
    std::shared_ptr<cIniFile> Parent() const { return parent_.lock(); }

private:
    friend class cIniFile;
    ModelItems<cIniFileSection> items_;
    TextListRef names_;
    std::weak_ptr<cIniFile> parent_;
};

class cIniFile : public automation::DispatchTable, public std::enable_shared_from_this<cIniFile> {
public:
    cIniFile();
    const std::string& FilePath() const { return path_; }
    std::shared_ptr<cIniFileSections> IniSections();
    std::shared_ptr<cIniFiles> Parent() const { return parent_.lock(); }
    // True when the file's last-modified date now differs from the one taken when it was added,
    // later or earlier. Raises the file system's error when the file cannot be queried.
    bool FileHasBeenChanged() const;
    const runtime::DateTime& LoadedDateLastModified() const { return loaded_; }

private:
    friend class cIniFiles;
    std::string path_;
    runtime::DateTime loaded_;
    std::shared_ptr<cIniFileSections> sections_;
    std::weak_ptr<cIniFiles> parent_;
};

class cIniFiles : public automation::DispatchTable, public std::enable_shared_from_this<cIniFiles> {
public:
    cIniFiles();
    // The new file's model, or null (nothing stored) when no file is at FilePath.
    std::shared_ptr<cIniFile> Add(const std::string& FilePath);
    int32_t Count() const { return items_.Count(); }
    void Remove(int32_t Index) { items_.Remove(Index); }
    std::shared_ptr<cIniFile> Item(int32_t Index) const { return items_.Item(Index); }
    std::shared_ptr<cIniFile> ItemByFilePath(const std::string& FilePath) const {
        return items_.Item(FilePath);
    }
    std::shared_ptr<cIniFileServer> Parent() const { return parent_.lock(); }
    void RemoveByFilePath(const std::string& FilePath) { items_.Remove(FilePath); }

private:
    friend class cIniFileServer;
    ModelItems<cIniFile> items_;
    std::weak_ptr<cIniFileServer> parent_;
};

class cIniFileServer : public automation::DispatchTable, public std::enable_shared_from_this<cIniFileServer> {
public:
    // Servers are shared: made only as shared objects, so that their files can name them.
    static std::shared_ptr<cIniFileServer> Create();

    std::shared_ptr<cIniFiles> IniFiles();
    // True when a file is held under FilePath (letter case aside); never raises.
    bool IniFileExists(const std::string& FilePath);

private:
    cIniFileServer();
    std::shared_ptr<cIniFiles> files_;
};
