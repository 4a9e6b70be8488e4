#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/params/cConfiguration.h"
#include "framework/params/set_transaction.h"
#include "platform/lns/lns.h"
#include "platform/runtime/collection.h"

class SwitchWindow;
class cQD16;
class cRadioReceiver;
class cParamComboBox;

// A network variable whose type a write changes, by its monitor point, and the window's list
// whose selected entry holds the new type.
struct SwitchTypedVariable {
    const char* Point;
    int16_t TypeList;
};

// The switch's configuration set: its 34 parameters bound to the window's controls, the
// variant of the device (a plain switch, a channel of the controller module, a radio
// receiver), and the answers the window's rules ask of it (inputs, two-button operation, the
// eight push-button commands). The read, write and copy workflows are the shared ones.
class SwitchConfiguration : public cConfiguration {
public:
    explicit SwitchConfiguration(std::shared_ptr<SwitchWindow> window);
    ~SwitchConfiguration() override;

    // The controller module's rules, present only for a channel of the controller module.
    const std::shared_ptr<cQD16>& QD16() const { return qd16_; }
    // The radio receiver's rules, present only for a radio receiver.
    const std::shared_ptr<cRadioReceiver>& RadioReceiver() const { return radio_receiver_; }

    // Declares the parameters in the order the registry reads and writes them; the rows for
    // configuring only in the configure mode.
    void FetchCPs() override;
    // The commands of the eight push-button events: push, release, hold and late release of
    // button 1, then of button 2.
    std::shared_ptr<runtime::Collection> GetSwitchEventCollection() const;
    // The device's number of inputs: "InputNo" of the template's table, else the panel types'
    // entries added up (a part not declared counts 0). Kept once the set is declared.
    int16_t SwitchCount();
    // True when the device is operated by button pairs only (DualSwitchMap exists). Kept once
    // the set is declared.
    bool TwoButtonOperationOnly();
    // Whether `Device` (the current device when null) is a channel of the controller module:
    // its template's "QD16" is a number above 0. The current device's answer is read once.
    bool IsQD16(const std::shared_ptr<lns::AppDevice>& Device = nullptr);
    // Whether `Device` (the current device when null) is a radio receiver ("RadioReceiver"
    // above 0); asked anew on every call.
    bool IsRadioReceiver(const std::shared_ptr<lns::AppDevice>& Device = nullptr) const;

    // Whether a LonMark object (the current one when null) is a channel with the current
    // channel's FPT and switch type, so that the set and its types may be copied to it.
    bool IsObjectConfigured(lns::LonMarkObject* LonMarkObject = nullptr);
    // The number in the first `Bytes` raw bytes of the property `Cp` of a LonMark object, the
    // property found by its name in the object's template; False when the template has no such
    // property.
    bool ObjectCpNumber(lns::LonMarkObject& LonMarkObject, const char* Cp, int16_t Bytes, int64_t& Number);

protected:
    // The switch's steps in the shared write and copy workflows.
    bool DeviceValuesInvalid() override;
    bool WriteSetToLns() override;
    void mobjMultiDevWin_ValidateFoundObject(lns::LonMarkObject& LonMarkObject, bool& NotValidated) override;
    void CopyStarting() override;
    bool CopyingTo(const std::shared_ptr<lns::LonMarkObject>& Target,
                   const std::shared_ptr<lns::AppDevice>& Device) override;
    void CopyEndedFor(const std::shared_ptr<lns::LonMarkObject>& Target, const std::shared_ptr<lns::AppDevice>& Device,
                      bool Written) override;
    void CopyFinished() override;

private:
    // The type id of the selected entry of a type list; 6 when it is none or no type.
    int16_t SelectedType(int16_t TypeList) const;
    bool WriteWithTypes(const std::vector<SwitchTypedVariable>& points);
    void SetCopied(const char* Name, bool Copied);

    void DeclareParameters();
    // A byte part of a property; a property too short for it leaves the parameter out, with a
    // red line naming the property and the template.
    template <class Param>
    bool RestrictToPart(Param& parameter, const std::string& CpName, int16_t BytePos, uint8_t ByteLength);
    void FillButtonPairList(cParamComboBox& parameter);
    void FillButtonMapList(cParamComboBox& parameter, const std::string& PanelTypePart);
    bool PanelTypeAvailable(const std::string& Part) const;
    int32_t PanelTypeValue(const std::string& Part) const;
    void ReportBadInputNo() const;
    void ReportTemplateNotListed() const;

    std::shared_ptr<SwitchWindow> form_;
    std::shared_ptr<cQD16> qd16_;
    std::shared_ptr<cRadioReceiver> radio_receiver_;
    bool declared_ = false;
    bool switch_count_known_ = false;
    int16_t switch_count_ = 0;
    bool two_button_known_ = false;
    bool two_button_only_ = false;
    bool qd16_known_ = false;
    bool is_qd16_ = false;
    // During a copy: the channel types read before the first target, and the open transaction
    // of the target being written.
    std::vector<int16_t> copy_types_;
    std::unique_ptr<SetTransaction> target_transaction_;
};
