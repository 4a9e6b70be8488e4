#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/params/cParamEnums.h"
#include "platform/forms/colors.h"
#include "platform/forms/control.h"
#include "platform/lns/config_property.h"
#include "platform/runtime/object.h"

class cParams;
class cConfigProp;

// The fore colour of a value that is out of range or matches no choice.
inline constexpr forms::Color kInvalidValueColor = 255;

// Lock modes in which a control shows no value however the value changes.
inline bool ShowsNoValue(eLockMode mode) {
    return mode == LM_DISABLED_NO_VALUE || mode == LM_DISABLED_GREY_NO_VALUE;
}

// What every parameter kind has, so that the registry and the set operations can walk a
// parameter of any kind: identity, its property (or a part of it, or a mirror), the change flag,
// availability, the flags that steer reading, writing and the parameter file, and the four
// transfers. Each kind adds its value and its control.
class ParamCommon : public runtime::Object {
  public:
    virtual int16_t ClassId() const = 0;

    const std::string& Name() const { return name_; }
    // The registry that made the parameter; error 91 once that registry is gone.
    std::shared_ptr<cParams> Parent() const;
    const std::shared_ptr<lns::ConfigProperty>& ConfigProperty() const { return config_property_; }
    // Replaceable at any time: a copy to another object puts that object's property in for one
    // write and then restores this one.
    void SetConfigProperty(std::shared_ptr<lns::ConfigProperty> value) {
        config_property_ = std::move(value);
    }
    const std::string& CpIniName() const { return cp_ini_name_; }
    const std::shared_ptr<cConfigProp>& ConfigPropExt() const { return config_prop_ext_; }
    bool CpIsExternal() const { return config_prop_ext_ != nullptr; }

    int16_t BytePos() const { return byte_pos_; }
    uint8_t ByteLength() const { return byte_length_; }

    bool Changed() const { return changed_; }
    void SetChanged(bool value) { changed_ = value; }
    bool Available() const { return available_; }
    bool DontReadFromLns() const { return dont_read_from_lns_; }
    void SetDontReadFromLns(bool value) { dont_read_from_lns_ = value; }
    bool DontWriteToLns() const { return dont_write_to_lns_; }
    void SetDontWriteToLns(bool value) { dont_write_to_lns_ = value; }
    bool DontWriteToFile() const { return dont_write_to_file_; }
    void SetDontWriteToFile(bool value) { dont_write_to_file_ = value; }
    bool ForceWriteToFile() const { return force_write_to_file_; }
    void SetForceWriteToFile(bool value) { force_write_to_file_ = value; }

    // Transfers between the value and the property or the mirror; each does nothing when its
    // condition does not hold and clears Changed when it moved the value. Errors reach the caller
    // with Changed as it was.
    virtual void WriteToLns() = 0;
    virtual void ReadFromLns() = 0;
    virtual void WriteToExtCp() = 0;
    virtual void ReadFromExtCp() = 0;

    // Filled in once by the registry's factories.
    void SetParent(const std::shared_ptr<cParams>& parent) { parent_ = parent; }
    void SetName(std::string value) { name_ = std::move(value); }
    void SetCpIniName(std::string value) { cp_ini_name_ = std::move(value); }
    void SetConfigPropExt(std::shared_ptr<cConfigProp> value) { config_prop_ext_ = std::move(value); }
    virtual void SetAvailable(bool value) { available_ = value; }

  protected:
    // The length of one element of the property, which a part must lie in (91 without one).
    int32_t PropertyLength() const;
    // Binds to a part after the kind's check passed.
    void StorePart(int16_t byte_pos, uint8_t byte_length) {
        byte_pos_ = byte_pos;
        byte_length_ = byte_length;
    }
    [[noreturn]] static void RefusePart(const char* description);

  private:
    std::weak_ptr<cParams> parent_;
    std::string name_;
    std::shared_ptr<lns::ConfigProperty> config_property_;
    std::string cp_ini_name_;
    std::shared_ptr<cConfigProp> config_prop_ext_;
    int16_t byte_pos_ = 0;
    uint8_t byte_length_ = 0;
    bool changed_ = false;
    bool available_ = false;
    bool dont_read_from_lns_ = false;
    bool dont_write_to_lns_ = false;
    bool dont_write_to_file_ = false;
    bool force_write_to_file_ = false;
};

using ParamRef = std::shared_ptr<ParamCommon>;

[[noreturn]] void RaiseWrongControl(const char* needed);
[[noreturn]] void RaiseNoControl(const std::string& name);

// A control given to a kind as the control type it binds; 13 for any other control.
template <class T>
std::shared_ptr<T> ControlAs(const forms::ControlRef& control, const char* needed) {
    auto typed = std::dynamic_pointer_cast<T>(control);
    if (!typed) RaiseWrongControl(needed);
    return typed;
}

// The bound control; 91 while none is bound.
template <class T>
T& BoundControl(const std::shared_ptr<T>& control, const std::string& name) {
    if (!control) RaiseNoControl(name);
    return *control;
}

// Holds a kind's own change handling off while it writes its control.
class UpdatingControl {
  public:
    explicit UpdatingControl(bool& flag) : flag_(flag) { flag_ = true; }
    ~UpdatingControl() { flag_ = false; }
    UpdatingControl(const UpdatingControl&) = delete;
    UpdatingControl& operator=(const UpdatingControl&) = delete;

  private:
    bool& flag_;
};

// The kinds bound to window controls, which their lock mode enables, disables and empties.
class ControlBoundParam : public ParamCommon {
  public:
    eLockMode LockMode() const { return lock_mode_; }
    // A parameter whose property the device lacks keeps its control disabled, grey and empty
    // whatever mode a rule of the window gives it: nothing typed or chosen there could ever
    // reach the device. So does one whose value was never read from the device, until it is.
    // A parameter of the window only takes the mode it is given.
    void SetLockMode(eLockMode value) {
        requested_lock_mode_ = value;
        ApplyLockMode(KeptLocked() ? LM_DISABLED_GREY_NO_VALUE : value);
    }
    // The set's read never brought this parameter's value: set and cleared by the registry. The
    // control takes back the mode its rules gave it once the value is read.
    bool Unread() const { return unread_; }
    void SetUnread(bool value) {
        if (unread_ == value) return;
        unread_ = value;
        ApplyLockMode(KeptLocked() ? LM_DISABLED_GREY_NO_VALUE : requested_lock_mode_);
    }
    // The value lives in the window alone, with no property behind it by design (a box that
    // edits other parameters, a fixed choice the window works with): set before its first lock.
    bool WindowOnly() const { return window_only_; }
    void SetWindowOnly(bool value) { window_only_ = value; }

  protected:
    // Sets the control as the mode says; each kind knows its control.
    virtual void ApplyLockMode(eLockMode value) = 0;
    // Without its property and not the window's own: no mode unlocks the control.
    bool LockedForGood() const { return !Available() && !window_only_; }
    // No mode unlocks the control for now: locked for good, or its value not read yet.
    bool KeptLocked() const { return LockedForGood() || (unread_ && !window_only_); }
    void StoreLockMode(eLockMode value) { lock_mode_ = value; }

  private:
    eLockMode lock_mode_ = LM_UNLOCKED;
    // The mode the window's rules gave last, taken again when the value is read.
    eLockMode requested_lock_mode_ = LM_UNLOCKED;
    bool window_only_ = false;
    bool unread_ = false;
};

// The control-bound kinds that own a part of their property (text box, combo box, check box): a
// position and length that must lie inside it, refused with "ungültige Parameter".
class ControlBoundPartParam : public ControlBoundParam {
  public:
    void ConsiderPartOfCpOnly(int16_t BytePos, uint8_t ByteLength);
};

// The combo-box and check-box kinds: a number in a part of the property, signed or not, shown
// by the kind's control after every read.
class BoundNumberParam : public ControlBoundPartParam {
  public:
    void WriteToLns() override;
    void WriteToExtCp() override;
    void ReadFromLns() override;
    void ReadFromExtCp() override;

    bool SignedValue() const { return signed_value_; }
    void SetSignedValue(bool value) { signed_value_ = value; }
    int32_t Value() const { return value_; }

  protected:
    // Shows value_ in the control.
    virtual void ShowValue() = 0;

    int32_t value_ = 0;
    bool signed_value_ = false;
};
