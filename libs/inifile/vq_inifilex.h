#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "libs/inifile/ini_model.h"
#include "libs/inifile/ini_types.h"
#include "libs/inifile/vq_inifil.h"
#include "platform/automation/dispatch.h"

// The extended INI reader: five queries of VQ_IniFil that can be answered from a whole copy of
// the file held in memory, shared by all readers of the thread, and that can read a file stored
// scrambled (every byte exclusive-or'ed with one constant).
//
// A scrambled file is descrambled in memory only: no plain copy is ever written, and no file but
// the INI itself is read. The constant is the registry value "IniXorKey" (a number 0 to 255,
// decimal or "&H" hexadecimal) under HKEY_LOCAL_MACHINE\SOFTWARE\TORVA\PlugIns\Options; when it
// is absent or not such a number the library uses kDefaultIniXorKey.
//
// Failures never reach the caller of a query: they are shown in a message box titled
// kIniLibraryTitle and the query answers its empty result. A missing file is shown once per
// reader and file name, not at every query.
//
// The class exists for automation clients, so its members are also reached late-bound, by name
// or by their slot number in the interface (lists of texts come back as collections).
class VQ_IniFilEx : public automation::DispatchTable {
public:
    static constexpr uint8_t kDefaultIniXorKey = 0xA5;
    static constexpr const char* kXorKeyRegistryKey = "SOFTWARE\\TORVA\\PlugIns\\Options";
    static constexpr const char* kXorKeyValueName = "IniXorKey";
    static constexpr const char* kIniLibraryTitle = "VQIniFile";

    VQ_IniFilEx();

    bool IniFileIsXORed() const { return mblnXored; }
    void IniFileIsXORed(bool xored) { mblnXored = xored; }

    bool HoldFileIniFileInMemory() const { return mblnHold; }
    // False also drops the model held under the current file name.
    void HoldFileIniFileInMemory(bool hold);

    const std::string& IniFilename() const { return inner_->IniFilename(); }
    // The model of the previous file stays with the thread's other readers.
    void IniFilename(const std::string& name) { inner_->IniFilename(name); }

    int16_t VqIniGetIndex(const std::string& strSection, const std::string& strKey,
                          int16_t Position = 1);
    std::string VqIniGetString(const std::string& strSection, const std::string& strKey,
                               int16_t Position = 1);
    std::string VqIniGetString2(const std::string& strSection, const std::string& strKey);
    TextListRef GetSectionsEx();
    TextListRef GetSectionValuesEx(const std::string& Section);

    // Drops the held model when the file's date changed on disk; the next query loads it again.
    // A file that can no longer be queried raises to the caller.
    void ReReadIfIniFileHasBeenChanged();

    // The constant a scrambled file is read with (the setting or its default).
    static uint8_t IniXorKey();

private:
    void EnterLateBoundMembers();
    void PrepareIniFile();
    std::shared_ptr<cIniFile> GetIniFile();
    void StoreFileInServer(VQ_IniFil& loader);
    std::string DescrambleFile(const std::string& source);
    bool Held();
    // The model's value of a key, or nothing when the section or key is absent.
    bool HeldValue(const std::string& section, const std::string& key, std::string& value);

    std::shared_ptr<cIniFileServer> server_;
    std::unique_ptr<VQ_IniFil> inner_;
    bool mblnXored = false;
    bool mblnHold = false;
    std::string reportedMissing_;  // the file name whose absence was already shown
};

namespace M_Declaration {
// The extended readers' server of this thread; filled by the first reader, kept afterwards.
extern thread_local std::shared_ptr<cIniFileServer> gobjIniFileServer;
}  // namespace M_Declaration
