/*
 * Reads version numbers of application devices through late-bound access to their configuration
 * properties, and loads application images into such devices, reporting failures as resource
 * texts. A version read goes from VersionProperty, which finds the manufacturer-scope property
 * with a given type index, to ReadVersion, which switches that property to RAW format, parses the
 * value with VersionOfRaw and sets the old format back. The constructor publishes the members
 * under dispatch ids 7 to 12. The language offset it exposes is held in M_Resources, not in the
 * object.
 */
#include "libs/lnsutils/KD_AppDevice.h"

#include <cmath>
#include <filesystem>
#include <optional>

#include "libs/lnsutils/M_Resources.h"
#include "libs/lnsutils/error_box.h"
#include "libs/lnsutils/late_access.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/error_scope.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/text_split.h"

namespace {

using lns_access::Late;
using runtime::Variant;

constexpr int32_t kManufacturerScope = 3;
constexpr int32_t kDeviceVersionType = 1;
constexpr int32_t kHardwareVersionType35 = 35;

// The first property of the device's interface with that type index in the manufacturer's
// scope, or an empty Variant.
Variant VersionProperty(const Variant& device, int32_t type_index) {
    // Items are numbered from 1 to Count and the first match wins; the empty Variant returned on
    // no match lets the caller test with IsObject.
    const Variant cps = Late(Late(device, "Interface"), "ConfigProperties");
    const int32_t count = Late(cps, "Count").ToInt32();
    for (int32_t i = 1; i <= count; ++i) {
        const Variant cp = Late(cps, "Item", {Variant(i)});
        if (Late(cp, "TypeIndex").ToInt32() == type_index &&
            Late(cp, "TypeScope").ToInt32() == kManufacturerScope) {
            return cp;
        }
    }
    return {};
}

// The version in a RAW value text: the first byte plus a tenth of the second.
float VersionOfRaw(const std::string& raw) {
    // Values are tab-separated, so "2\t3" gives 2 + 3 / 10 = 2.3. Fewer than two fields raise a
    // type mismatch.
    const auto bytes = runtime::SplitText(raw, "\t");
    if (bytes.size() < 2) runtime::Raise(runtime::err::TypeMismatch);
    const int16_t major = runtime::CInt(Variant(std::string(bytes[0])));
    const int16_t minor = runtime::CInt(Variant(std::string(bytes[1])));
    return static_cast<float>(major) + static_cast<float>(minor) / 10.0f;
}

// Reads the version property: nothing when the device has none. A failure to reach the property
// or to set its format is shown under `operation` and gives the version read so far.
std::optional<float> ReadVersion(const Variant& device, int32_t type_index,
                                 const std::string& operation) {
    std::optional<float> version;
    try {
        const Variant cp = VersionProperty(device, type_index);
        // A device without the property gives nullopt, which the callers turn into 0 or empty
        // text. From here on, a failure returns 0 or the value already parsed.
        if (!cp.IsObject()) return std::nullopt;
        version = 0.0f;
        auto property = automation::DispatchOf(cp);
        // The current format is saved so it can be set back after the RAW read, because
        // VersionOfRaw parses the value as tab-separated byte fields.
        const Variant format = property->Get("FormatSpec");
        property->Let("FormatSpec", Variant("RAW"));
        runtime::ResumeNext([&] { version = VersionOfRaw(property->Get("Value").ToString()); });
        property->Let("FormatSpec", format);
    } catch (const runtime::EndProgram&) {
        throw;
    } catch (const std::exception&) {
        ShowCaughtError(std::current_exception(), operation);
    }
    return version;
}

// The text id for an LNS error of the image load.
int16_t LoadErrorText(int32_t number) {
    // The error number is compared as unsigned so that the hexadecimal literals match the negative
    // int32 values. Any number not listed gets text 1037.
    switch (static_cast<uint32_t>(number)) {
        case 0x80040402u:
        case 0x8004040Cu: return 1032;
        case 0x80040407u: return 1036;
        case 0x8004040Eu: return 1034;
        case 0x80040465u: return 1031;
        case 0x80044273u: return 1033;
        case 0x8004429Cu: return 1035;
        default: return 1037;
    }
}

bool FileExists(const std::string& filename) {
    std::error_code ec;
    // The error_code overload makes a path that cannot be checked count as missing instead of
    // throwing, and an empty name is refused before the file system is asked.
    return !filename.empty() && std::filesystem::exists(filename, ec);
}

}  // namespace

KD_AppDevice::KD_AppDevice() {
    AddProperty(
        "KdLnsUtilsLanguage", 7, [this](auto) { return Variant(KdLnsUtilsLanguage()); },
        [this](auto, const Variant& v) { SetKdLnsUtilsLanguage(v.ToInt16()); });
    AddMethod("KdGetKivonDeviceVersion", 8, [this](auto args) {
        return Variant(KdGetKivonDeviceVersion(automation::Argument(args, 0)));
    });
    AddMethod("KdGetKivonDeviceMinorVersion", 9, [this](auto args) {
        return Variant(KdGetKivonDeviceMinorVersion(automation::Argument(args, 0)));
    });
    AddMethod("KdLoadApplication", 10, [this](auto args) {
        const std::string file = automation::Argument(args, 1).ToString();
        // Argument 2 is an optional out argument. Its incoming text seeds the message, and the
        // message is written back only when the caller passed one.
        Variant* out = lns_access::OutArgument(args, 2);
        std::string message = out ? out->ToString() : std::string();
        const bool loaded = KdLoadApplication(automation::Argument(args, 0), file, &message);
        if (out) *out = Variant(message);
        return Variant(loaded);
    });
    AddMethod("KdGetKivonHardwareVersion", 11, [this](auto args) {
        return Variant(KdGetKivonHardwareVersion(automation::Argument(args, 0)));
    });
    AddMethod("KdGetKivonSoftwareVersion", 12, [this](auto args) {
        return Variant(KdGetKivonSoftwareVersion(automation::Argument(args, 0)));
    });
}

// The getter and setter read and write the value that M_Resources::gintLanguageOffset returns by
// reference, not a member of this object.
int16_t KD_AppDevice::KdLnsUtilsLanguage() const { return M_Resources::gintLanguageOffset(); }

void KD_AppDevice::SetKdLnsUtilsLanguage(int16_t offset) {
    M_Resources::gintLanguageOffset() = offset;
}

float KD_AppDevice::KdGetKivonDeviceVersion(const Variant& device) {
    return ReadVersion(device, kDeviceVersionType, "KdGetKivonDeviceVersion").value_or(0.0f);
}

int16_t KD_AppDevice::KdGetKivonDeviceMinorVersion(const Variant& device) {
    const float version = KdGetKivonDeviceVersion(device);
    if (version <= 0) return -1;
    // Takes the first decimal of the version: 2.3 gives (2.3 - 2) * 10, about 3.0, and lround
    // makes it 3 despite the float error.
    return static_cast<int16_t>(std::lround((version - std::trunc(version)) * 10.0f));
}

std::string KD_AppDevice::KdGetKivonHardwareVersion(const Variant& device) {
    const std::string operation = "KdGetKivonHardwareVersion";
    int32_t type_index = 0;
    try {
        // Only two manufacturer texts lead to a version property, each mapped to its own type
        // index. Any other maker leaves the index at 0, which returns empty text.
        const std::string maker = Late(Late(device, "DeviceTemplate"), "ManufacturerText").ToString();
        if (maker == "0000C5") type_index = kDeviceVersionType;
        else if (maker == "00C500") type_index = kHardwareVersionType35;
    } catch (const runtime::EndProgram&) {
        throw;
    } catch (const std::exception&) {
        ShowCaughtError(std::current_exception(), operation);
        return {};
    }
    if (type_index == 0) return {};
    const auto version = ReadVersion(device, type_index, operation);
    return version ? runtime::SingleText(*version) : std::string();
}

std::string KD_AppDevice::KdGetKivonSoftwareVersion(const Variant&) { return {}; }

bool KD_AppDevice::KdLoadApplication(const Variant& device, const std::string& filename,
                                     std::string* error_msg) {
    // A missing file returns false before the device is touched and leaves error_msg as it was.
    if (!FileExists(filename)) return false;
    bool first_step_done = false;
    try {
        auto target = automation::DispatchOf(device);
        target->Call("LoadApplicationImage", {Variant(filename)});
        // The flag records that LoadApplicationImage succeeded, so the load is cancelled only when
        // the failure came from FinishApplicationLoad.
        first_step_done = true;
        target->Call("FinishApplicationLoad");
        return true;
    } catch (const runtime::EndProgram&) {
        throw;
    } catch (const std::exception&) {
        // The error is captured before cancelling, so the message reports the load's error and not
        // anything raised by the cancel.
        const auto error = runtime::ErrorFromException(std::current_exception());
        if (first_step_done) {
            runtime::ResumeNext([&] { automation::DispatchOf(device)->Call("CancelApplicationLoad"); });
        }
        if (error_msg) {
            *error_msg = M_Resources::gLoadResString(LoadErrorText(error.Number)) + "\r\n" +
                         M_Resources::gLoadResString(1030);
        }
        return false;
    }
}
