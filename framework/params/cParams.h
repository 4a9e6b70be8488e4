#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/params/cParamEnums.h"
#include "framework/params/param_collection.h"
#include "framework/params/param_common.h"
#include "libs/inifile/vq_inifil.h"
#include "platform/forms/check_box.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/event.h"
#include "platform/forms/text_box.h"
#include "platform/lns/lns.h"
#include "platform/runtime/collection.h"

class cParamTextBox;
class cParamComboBox;
class cParamCheckBox;
class cParamOptBtn;
class cParam1Byte;
class cParam2Byte;
class cParamASCII;
class cConfigProp;
class KeptReads;

// The parameter registry of a plug-in: every parameter of the device, by kind, by name and by
// the control it is bound to; it routes the window's control events to the parameters, tells
// whether a shown value is invalid, lists what a write would send, and holds the raw coding the
// kinds move their values with. Create it with std::make_shared: parameters hold their registry.
class cParams : public runtime::Object, public std::enable_shared_from_this<cParams> {
  public:
    using PropertyRef = std::shared_ptr<lns::ConfigProperty>;

    void SetSystem(std::shared_ptr<lns::System> value) { system_ = std::move(value); }
    const std::shared_ptr<lns::System>& System() const { return system_; }
    int16_t ClassId() const { return PA_PARAMETERS; }

    // The section of the plug-in INI under which the device layer lists its properties; the
    // control-less parameters and the mirrors look their property up there when they fetch it.
    const std::string& CpSection() const { return cp_section_; }
    void SetCpSection(std::string value) { cp_section_ = std::move(value); }

    // What a write sends directly: available, writable parameters, the kinds in the order
    // 1-byte, 2-byte, check box, combo box, option button, text box, text.
    std::shared_ptr<runtime::Collection> GetAllParamsShouldBeWrittenToLns() const;
    // Their properties, each once, in the order of its first parameter.
    std::shared_ptr<runtime::Collection> GetAllCpsShouldBeWrittenToLns() const;
    std::shared_ptr<runtime::Collection> GetAllCpNamesShouldBeWrittenToLns() const;

    bool AnyParameterValueIsInvalid() const;
    // The boxes of the values AnyParameterValueIsInvalid finds, in the order of the kinds (text
    // box, combo box) and of creation; a value without a box gives none.
    std::vector<const forms::Control*> ControlsOfInvalidValues() const;

    // --- factories and look-ups ----------------------------------------------------------
    std::shared_ptr<cParamTextBox> AddTextBoxParameter(const std::string& Name,
                                                       const std::shared_ptr<forms::TextBox>& TextBoxControl,
                                                       PropertyRef ConfigProperty,
                                                       const std::string& CpIniName);
    std::shared_ptr<cParamTextBox> TextBoxParameter(int32_t Index) const;
    std::shared_ptr<cParamTextBox> TextBoxParameterByName(const std::string& Name) const;
    std::shared_ptr<cParamTextBox> TextBoxParameterByControlIndex(int32_t ControlIndex) const;
    int32_t TextBoxParameterCount() const;
    void TextBox_Change_Event(const forms::Control& TextBoxControl);
    void TextBox_KeyPress_Event(const forms::Control& TextBoxControl, forms::KeyAscii& KeyAscii);
    void TextBox_LostFocus_Event(const forms::Control& TextBoxControl);
    void TextBox_Validate_Event(const forms::Control& TextBoxControl, bool& Cancel);

    std::shared_ptr<cParamComboBox> AddComboBoxParameter(const std::string& Name,
                                                         const std::shared_ptr<forms::ComboBox>& ComboBoxControl,
                                                         PropertyRef ConfigProperty,
                                                         const std::string& CpIniName);
    std::shared_ptr<cParamComboBox> ComboBoxParameter(int32_t Index) const;
    std::shared_ptr<cParamComboBox> ComboBoxParameterByName(const std::string& Name) const;
    std::shared_ptr<cParamComboBox> ComboBoxParameterByControlIndex(int32_t ControlIndex) const;
    int32_t ComboBoxParameterCount() const;
    void ComboBox_Change_Event(const forms::Control& ComboBoxControl);

    std::shared_ptr<cParamCheckBox> AddCheckBoxParameter(const std::string& Name,
                                                         const std::shared_ptr<forms::CheckBox>& CheckBoxControl,
                                                         PropertyRef ConfigProperty,
                                                         const std::string& CpIniName);
    std::shared_ptr<cParamCheckBox> CheckBoxParameter(int32_t Index) const;
    std::shared_ptr<cParamCheckBox> CheckBoxParameterByName(const std::string& Name) const;
    int32_t CheckBoxParameterCount() const;
    void CheckBox_Click_Event(const forms::Control& CheckBoxControl);

    std::shared_ptr<cParamOptBtn> AddOptionButtonParameter(const std::string& Name,
                                                           PropertyRef ConfigProperty,
                                                           const std::string& CpIniName);
    std::shared_ptr<cParamOptBtn> OptionButtonParameter(int32_t Index) const;
    std::shared_ptr<cParamOptBtn> OptionButtonParameterByName(const std::string& Name) const;
    int32_t OptionButtonParameterCount() const;
    void OptionButton_Click_Event(const forms::Control& OptionButtonControl);

    std::shared_ptr<cParam2Byte> Add2ByteParameter(const std::string& Name, PropertyRef ConfigProperty,
                                                   const std::string& CpIniName);
    std::shared_ptr<cParam2Byte> Add2ByteParameterExtCp(const std::string& Name,
                                                        const std::shared_ptr<cConfigProp>& ConfigProp);
    std::shared_ptr<cParam2Byte> Parameter2Byte(int32_t Index) const;
    std::shared_ptr<cParam2Byte> Parameter2ByteByName(const std::string& Name) const;
    int32_t Parameter2ByteCount() const;

    std::shared_ptr<cParam1Byte> Add1ByteParameter(const std::string& Name, PropertyRef ConfigProperty,
                                                   const std::string& CpIniName);
    std::shared_ptr<cParam1Byte> Add1ByteParameterExtCp(const std::string& Name,
                                                        const std::shared_ptr<cConfigProp>& ConfigProp);
    std::shared_ptr<cParam1Byte> Parameter1Byte(int32_t Index) const;
    std::shared_ptr<cParam1Byte> Parameter1ByteByName(const std::string& Name) const;
    int32_t Parameter1ByteCount() const;

    std::shared_ptr<cParamASCII> AddAsciiParameter(const std::string& Name, PropertyRef ConfigProperty,
                                                   const std::string& CpIniName);
    std::shared_ptr<cParamASCII> AddAsciiParameterExtCp(const std::string& Name,
                                                        const std::shared_ptr<cConfigProp>& ConfigProp);
    std::shared_ptr<cParamASCII> ParameterAscii(int32_t Index) const;
    std::shared_ptr<cParamASCII> ParameterAsciiByName(const std::string& Name) const;
    int32_t ParameterAsciiCount() const;

    std::shared_ptr<cConfigProp> AddConfigProp(const std::string& Name, PropertyRef ConfigProperty,
                                               const std::string& CpIniName);
    std::shared_ptr<cConfigProp> ConfigProps(int32_t Index) const;
    std::shared_ptr<cConfigProp> ConfigPropByName(const std::string& Name) const;
    int32_t ConfigPropsCount() const;

    // The list of every parameter in the order of creation, itself: later additions show.
    const std::shared_ptr<runtime::Collection>& AllParameters() const { return all_; }
    // 1001 to 1006 ask one kind (error 5 when it lacks the name); anything else searches the
    // kinds 1-byte, 2-byte, check box, combo box, option button, text box: nullptr when none has it.
    ParamRef ParameterAllByName(const std::string& Name, int16_t ParameterType) const;

    // --- the set moving to and from the device ----------------------------------------------
    // Writes every available, writable parameter, then the external ones into their mirrors,
    // then the mirrors, in one transaction of System. All or nothing: when one write fails the
    // transaction is cancelled, so the device keeps every old value, the parameters keep their
    // change marks, and a red line names the parameter that failed. True when the set was written.
    bool WriteToLns(bool WriteCpNamesToLogger = true);
    void WriteAllParamsToExtCps();
    // Reads the kinds, then the mirrors, then the external parameters from their mirrors, in one
    // look at the network database. All or nothing: when the device refuses one property, no
    // parameter changes, a red line names the parameter, and the failure reaches the caller.
    void ReadFromLns();
    // False while the set was never read from the device because its first read failed: the
    // parameters it reads show no value, are not judged and must not be written, copied or saved
    // (what they hold was never the device's). A read that succeeds ends it.
    bool AllValuesRead() const { return !unread_; }

    // Writes the set to the same-named properties of another LonMark object or device: each
    // parameter (and each mirror) writes to the target's property for one write, then gets its
    // own back, all in one transaction per target. A property the target lacks raises
    // CpNotFoundWhileWriting and costs only that parameter. A write the target refuses is logged
    // in red and cancels the copy to that target, which keeps every old value: false, as when
    // the target's device or template cannot be found.
    bool WriteToLnsLmo(const std::shared_ptr<lns::LonMarkObject>& LonmarkObject, VQ_IniFil& IniFile,
                       const std::string& IniFileCpSection);
    bool WriteToLnsDev(const std::shared_ptr<lns::AppDevice>& AppDevice, VQ_IniFil& IniFile,
                       const std::string& IniFileCpSection);
    // The target of a copy (which the handler may replace) and the name of the parameter's own
    // property that the target lacks.
    forms::Event<lns::LnsObjectRef&, std::string&> CpNotFoundWhileWriting;

    // --- the parameter file ------------------------------------------------------------------
    // Writes the [General] and [Settings] sections, lines ended by CR LF, in Windows-1252 when
    // the text needs more than ASCII and that code page holds it. The file is replaced in one
    // step: false leaves an existing file as it was.
    bool WriteToFile(const std::string& Filename, const std::string& PlugInName,
                     const std::string& ProgramId, const std::string& DataFileVersion) const;
    // Checks plug-in, device (the transfer rules of PlugInIniFile, 1.0 first, then 2.0) and
    // layout, then reads every entry before it applies any: an entry that cannot be applied
    // changes nothing, is named in a red line and gives LE_WRONG_DATAFILE_VERSION.
    eLoadFromFileErrors LoadFromFile(const std::string& Filename, VQ_IniFil& PlugInIniFile,
                                     const std::string& PlugInName, const std::string& ProgramId,
                                     const std::string& DataFileVersion);
    // The entry the last load refused ("Name = text") and the reason its red line gives: the
    // window names them where the result alone would only say "not compatible". Both are empty
    // when the last load refused no entry (a file of another plug-in, device or version).
    struct RefusedEntry {
        std::string Entry;
        std::string Reason;
    };
    const RefusedEntry& LastRefusedEntry() const { return last_refused_; }

    // --- one device read of each property per operation ----------------------------------
    // While one lives, the registry's codings (numbers, texts, option buttons, mirrors) ask the
    // device for each property once and take its bytes from that read after; a write through the
    // number and text codings keeps what it wrote. Scopes nest: an inner one takes the outer
    // one's reads. Outside every scope each coding asks the device itself.
    class OneReadPerProperty {
      public:
        explicit OneReadPerProperty(cParams& params);
        ~OneReadPerProperty();
        OneReadPerProperty(const OneReadPerProperty&) = delete;
        OneReadPerProperty& operator=(const OneReadPerProperty&) = delete;

      private:
        cParams& params_;
        std::unique_ptr<KeptReads> own_;
    };
    // The reads of the open scope; null outside one.
    KeptReads* Kept() const { return kept_; }

    // --- finding properties through the plug-in INI ----------------------------------------
    // Succeed null: a name the table does not list raises 10000 instead of reporting false.
    void FetchLmoCp(const std::string& CpName, const std::string& Section, VQ_IniFil& IniFile,
                    const lns::DeviceTemplate& DeviceTemplate, lns::LonMarkObject& LonmarkObject,
                    PropertyRef& ConfigProperty, bool* Succeed) const;
    void FetchDevCp(const std::string& CpName, const std::string& Section, VQ_IniFil& IniFile,
                    const lns::DeviceTemplate& DeviceTemplate, lns::AppDevice& AppDevice,
                    PropertyRef& ConfigProperty, bool* Succeed) const;

    // --- raw coding of configuration properties -------------------------------------------
    // Numbers of a part of 1 to 4 bytes (BytePos 0: the whole first element), most significant
    // byte first, two's complement when Signed; UsedBytes 1 to n-1 narrows the number to the
    // first bytes of the part. Every access to a property runs with its format set to "RAW" and
    // restores the format on every path. Failures raise and change nothing: a property shorter
    // than the part (9), a number that does not fit the part (6), the server's own errors.
    void ReadCpNumber(lns::ConfigProperty& ConfigProperty, int32_t& Number, bool Signed,
                      int16_t BytePos, uint8_t ByteLength, uint8_t UsedBytes) const;
    void WriteCpNumber(lns::ConfigProperty& ConfigProperty, int32_t Number, bool Signed,
                       int16_t BytePos, uint8_t ByteLength, uint8_t UsedBytes) const;
    // 6 when Number does not fit in Bytes bytes (1 to 4), signed or not.
    static void CheckNumberFits(int64_t Number, int16_t Bytes, bool Signed);
    void ReadExtCpNumber(cConfigProp& ConfigProp, int32_t& Number, bool Signed, int16_t BytePos,
                         uint8_t ByteLength, uint8_t UsedBytes) const;
    void WriteExtCpNumber(cConfigProp& ConfigProp, int32_t Number, bool Signed, int16_t BytePos,
                          uint8_t ByteLength, uint8_t UsedBytes) const;
    // Texts: one character per byte (codes 0 to 255).
    void ReadCpText(lns::ConfigProperty& ConfigProperty, std::string& Text, int16_t BytePos,
                    uint8_t ByteLength) const;
    // The direct write of a text parameter: the text's codes fill the part, shorter texts with 0.
    void WriteCpText(lns::ConfigProperty& ConfigProperty, const std::string& Text, int16_t BytePos,
                     uint8_t ByteLength) const;
    void ReadExtCpText(cConfigProp& ConfigProp, std::string& Text, int16_t BytePos,
                       uint8_t ByteLength) const;
    void WriteExtCpText(cConfigProp& ConfigProp, const std::string& Text, int16_t BytePos,
                        uint8_t ByteLength) const;

    // Looks a property up again for a control-less parameter or a mirror: through the program's
    // plug-in INI reader, the open device's template and CpSection, on the device (class id 7)
    // or LonMark object (28) given; false for any other object. 91 when Superior is none.
    bool FetchCpOf(const std::string& CpIniName, const lns::LnsObjectRef& Superior,
                   PropertyRef& ConfigProperty) const;

  private:
    // One copy: the kinds, then the mirrors, inside one transaction of System.
    template <class Fetch>
    bool CopyTo(const lns::LnsObjectRef& target, Fetch&& fetch);

    template <class T>
    void Register(const std::shared_ptr<T>& param, ParamCollection<T>& kind);
    template <class T>
    std::shared_ptr<T> MakeControlLess(const std::string& Name, PropertyRef ConfigProperty,
                                       const std::string& CpIniName, ParamCollection<T>& kind);
    template <class T>
    std::shared_ptr<T> MakeExternal(const std::string& Name, const std::shared_ptr<cConfigProp>& ConfigProp,
                                    ParamCollection<T>& kind);
    // The walk of every kind in the order of a write, each in its order of creation.
    template <class F>
    void ForEachInWriteOrder(F&& visit) const;
    // Each property a read of the set asks the device for (name of its parameter or mirror, the
    // property), in the order of the read.
    template <class F>
    void ForEachPropertyToRead(F&& visit) const;
    void SetUnread(bool value);

    ParamCollection<cParamTextBox> text_boxes_;
    ParamCollection<cParamComboBox> combo_boxes_;
    ParamCollection<cParamCheckBox> check_boxes_;
    ParamCollection<cParamOptBtn> option_buttons_;
    ParamCollection<cParam2Byte> two_bytes_;
    ParamCollection<cParam1Byte> one_bytes_;
    ParamCollection<cParamASCII> asciis_;
    std::shared_ptr<runtime::Collection> all_ = std::make_shared<runtime::Collection>();
    ParamCollection<cConfigProp> config_props_;
    std::shared_ptr<lns::System> system_;
    std::string cp_section_;
    KeptReads* kept_ = nullptr;
    bool read_once_ = false;
    bool unread_ = false;
    RefusedEntry last_refused_;
};

template <class F>
inline void cParams::ForEachInWriteOrder(F&& visit) const {
    one_bytes_.ForEach(visit);
    two_bytes_.ForEach(visit);
    check_boxes_.ForEach(visit);
    combo_boxes_.ForEach(visit);
    option_buttons_.ForEach(visit);
    text_boxes_.ForEach(visit);
    asciis_.ForEach(visit);
}
