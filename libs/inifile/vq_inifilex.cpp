#include "libs/inifile/vq_inifilex.h"

#include <cmath>
#include <new>

#include "libs/inifile/ini_source.h"
#include "libs/inifile/ini_text.h"
#include "platform/files/file_io.h"
#include "platform/forms/ui_services.h"
#include "platform/profile/file_io.h"
#include "platform/registry/registry.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/errors.h"

namespace M_Declaration {
thread_local std::shared_ptr<cIniFileServer> gobjIniFileServer;
}  // namespace M_Declaration

namespace {

struct Failure {
    int32_t number;
    std::string description;
};

// What the current exception says, for the message boxes.
Failure CurrentFailure() {
    try {
        throw;
    } catch (const runtime::AutomationError& e) {
        return {e.Number, e.Description};
    } catch (const std::bad_alloc&) {
        return {runtime::err::OutOfMemory, runtime::ErrorText(runtime::err::OutOfMemory)};
    } catch (const std::exception& e) {
        return {runtime::err::InvalidCall, e.what()};
    }
}

void ShowFailure(const std::string& procedure, const Failure& failure, int step) {
    std::string text = "ERROR in " + procedure + "\r\n\r\nDesc : " + failure.description;
    if (step > 0) text += "\r\nLine : " + std::to_string(step);
    text += "\r\nNo   : " + std::to_string(failure.number);
    forms::MsgBox(text, forms::msgbox::Critical, VQ_IniFilEx::kIniLibraryTitle);
}

}  // namespace

VQ_IniFilEx::VQ_IniFilEx() : inner_(std::make_unique<VQ_IniFil>()) {
    if (!M_Declaration::gobjIniFileServer) {
        M_Declaration::gobjIniFileServer = cIniFileServer::Create();
    }
    server_ = M_Declaration::gobjIniFileServer;
    EnterMembersOnFirstUse([this] { EnterLateBoundMembers(); });
}

uint8_t VQ_IniFilEx::IniXorKey() {
    const std::string text =
        registry::ReadString(registry::Hive::LocalMachine, kXorKeyRegistryKey, kXorKeyValueName, "");
    try {
        // Only a whole number is a byte; the test is made in floating point, since a setting
        // such as "1e300" has no integer form to compare with.
        const auto number = runtime::ParseNumber(text);
        if (number && std::isfinite(*number) && *number == std::floor(*number)) {
            return runtime::CByte(*number);
        }
    } catch (const runtime::AutomationError&) {
        // out of range: the documented default
    }
    return kDefaultIniXorKey;
}

void VQ_IniFilEx::HoldFileIniFileInMemory(bool hold) {
    mblnHold = hold;
    if (hold) return;
    try {
        server_->IniFiles()->RemoveByFilePath(IniFilename());
    } catch (const std::exception&) {
        // nothing was held under this name
    }
}

bool VQ_IniFilEx::Held() { return server_->IniFileExists(IniFilename()); }

std::shared_ptr<cIniFile> VQ_IniFilEx::GetIniFile() {
    return server_->IniFiles()->ItemByFilePath(IniFilename());
}

std::string VQ_IniFilEx::DescrambleFile(const std::string& source) {
    std::vector<uint8_t> bytes = files::ReadBytes(source);
    const uint8_t key = IniXorKey();
    std::string text(bytes.size(), '\0');
    for (size_t i = 0; i < bytes.size(); ++i) text[i] = static_cast<char>(bytes[i] ^ key);
    return text;
}

void VQ_IniFilEx::PrepareIniFile() {
    if (IniFilename().empty()) return;
    int step = 90;
    try {
        if (Held()) return;
        step = 100;
        if (!mblnHold) return;
        step = 110;
        // The model is built by a reader of its own, so that it shows the file as it is now and
        // not what this object's inner reader cached before.
        std::shared_ptr<const IniSource> source = ProfileSource();
        if (mblnXored && files::Exists(IniFilename())) {
            step = 120;
            source = TextSource(DescrambleFile(IniFilename()));
        } else if (auto read = profile::ReadFile(profile::OpenPath(IniFilename()));
                   read.status == profile::ReadStatus::Ok) {
            // Parsed once as a whole: asking the file functions key by key would look at the
            // file again for every key of a large file.
            source = TextSource(read.bytes);
        }
        step = 150;
        VQ_IniFil loader(source);
        // Each entry is read once into the model: a second copy in the loader's caches would
        // only double the memory of a large file.
        loader.SuppressIniCaching(true);
        loader.IniFilename(IniFilename());
        StoreFileInServer(loader);
    } catch (...) {
        ShowFailure("PrepareIniFile", CurrentFailure(), step);
    }
}

void VQ_IniFilEx::StoreFileInServer(VQ_IniFil& loader) {
    int step = 100;
    std::string section;
    std::string key;
    try {
        step = 110;
        const TextListRef names = loader.GetSectionsEx();
        step = 150;
        const std::shared_ptr<cIniFile> file = server_->IniFiles()->Add(loader.IniFilename());
        step = 170;
        if (!file) {
            // Shown once: a reader asked again and again for a missing file would otherwise
            // show the same boxes at every query.
            if (reportedMissing_ == IniFilename()) return;
            reportedMissing_ = IniFilename();
            runtime::Raise(runtime::err::FileNotFound,
                           "The INI file \"" + IniFilename() + "\" does not exist");
        }
        const std::shared_ptr<cIniFileSections> sections = file->IniSections();
        for (const auto& name : *names) {
            section = name;
            key.clear();
            step = 190;
            std::shared_ptr<cIniFileSection> added;
            try {
                added = sections->Add(name);
            } catch (const runtime::AutomationError&) {
                continue;  // a second section of the same name adds nothing
            }
            step = 200;
            const std::shared_ptr<cIniFileKeys> keys = added->IniKeys();
            step = 210;
            const TextListRef lines = loader.GetSectionValuesEx(name);
            step = 215;
            keys->IniSectionValuesStringCollection(lines);
            for (const auto& line : *lines) {
                step = 225;
                key = ini_text::Token(line, 1, "=");
                step = 230;
                std::shared_ptr<cIniFileKey> entry;
                try {
                    entry = keys->Add(key);
                } catch (const runtime::AutomationError&) {
                    continue;  // the first of two equal keys answers
                }
                step = 240;
                entry->value_ = loader.VqIniGetString2(name, key);
            }
        }
    } catch (...) {
        ShowFailure("StoreFileInServer", CurrentFailure(), step);
        forms::MsgBox(loader.IniFilename() + "\r\n" + section + "\r\n" + key, forms::msgbox::OKOnly,
                      kIniLibraryTitle);
    }
}

bool VQ_IniFilEx::HeldValue(const std::string& section, const std::string& key,
                            std::string& value) {
    try {
        value = GetIniFile()->IniSections()->ItemByIniSection(section)->IniKeys()->ItemByIniKey(key)->IniValue();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

int16_t VQ_IniFilEx::VqIniGetIndex(const std::string& strSection, const std::string& strKey,
                                   int16_t Position) {
    try {
        PrepareIniFile();
        if (!Held()) return inner_->VqIniGetIndex(strSection, strKey, Position);
        std::string value;
        if (!HeldValue(strSection, strKey, value) || value.empty()) return -1;
        try {
            return ini_text::IndexOf(ini_text::Token(value, Position, ","));
        } catch (const std::exception&) {
            return 0;  // a held value out of range answers 0, as the model answers without errors
        }
    } catch (...) {
        ShowFailure("VqIniGetIndex", CurrentFailure(), 0);
        return 0;
    }
}

std::string VQ_IniFilEx::VqIniGetString(const std::string& strSection, const std::string& strKey,
                                        int16_t Position) {
    try {
        PrepareIniFile();
        if (!Held()) return inner_->VqIniGetString(strSection, strKey, Position);
        std::string value;
        HeldValue(strSection, strKey, value);
        return ini_text::Token(value, Position, ",");
    } catch (...) {
        ShowFailure("VqIniGetString", CurrentFailure(), 0);
        return {};
    }
}

std::string VQ_IniFilEx::VqIniGetString2(const std::string& strSection, const std::string& strKey) {
    try {
        PrepareIniFile();
        if (!Held()) return inner_->VqIniGetString2(strSection, strKey);
        std::string value;
        HeldValue(strSection, strKey, value);
        return value;
    } catch (...) {
        ShowFailure("VqIniGetString2", CurrentFailure(), 0);
        return {};
    }
}

TextListRef VQ_IniFilEx::GetSectionsEx() {
    try {
        PrepareIniFile();
        if (!Held()) return inner_->GetSectionsEx();
        try {
            return GetIniFile()->IniSections()->IniSectionsStringCollection();
        } catch (const std::exception&) {
            return std::make_shared<TextList>();
        }
    } catch (...) {
        ShowFailure("GetSectionsEx", CurrentFailure(), 0);
        return nullptr;
    }
}

TextListRef VQ_IniFilEx::GetSectionValuesEx(const std::string& Section) {
    try {
        PrepareIniFile();
        if (!Held()) return inner_->GetSectionValuesEx(Section);
        try {
            TextListRef lines =
                GetIniFile()->IniSections()->ItemByIniSection(Section)->IniKeys()->IniSectionValuesStringCollection();
            if (lines) return lines;
        } catch (const std::exception&) {
            // an absent section answers a new empty list
        }
        return std::make_shared<TextList>();
    } catch (...) {
        ShowFailure("GetSectionValuesEx", CurrentFailure(), 0);
        return nullptr;
    }
}

void VQ_IniFilEx::ReReadIfIniFileHasBeenChanged() {
    if (!mblnHold || !Held()) return;
    if (!GetIniFile()->FileHasBeenChanged()) return;
    try {
        server_->IniFiles()->RemoveByFilePath(IniFilename());
    } catch (const std::exception&) {
        // already gone
    }
}
