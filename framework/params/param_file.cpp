// The parameter file: a device's set on disk in INI form, written whole and loaded only when
// every entry can be applied.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "framework/host/M_Controls_LogLines.h"
#include "framework/host/M_Resources.h"
#include "framework/params/cParam1Byte.h"
#include "framework/params/cParam2Byte.h"
#include "framework/params/cParamASCII.h"
#include "framework/params/cParamCheckBox.h"
#include "framework/params/cParamComboBox.h"
#include "framework/params/cParamOptBtn.h"
#include "framework/params/cParamTextBox.h"
#include "framework/params/cParams.h"
#include "framework/params/param_utilities.h"
#include "platform/files/paths.h"
#include "platform/files/replace_file.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/number_scan.h"
#include "platform/runtime/text_encoding.h"

namespace {

constexpr const char* kCrLf = "\r\n";
constexpr const char* kGeneral = "General";
constexpr const char* kSettings = "Settings";
constexpr int16_t kTextBadEntry = 1539;

bool Saved(const ParamCommon& param) {
    return param.ForceWriteToFile() || (param.Available() && !param.DontWriteToFile());
}

// One block: the comment when the kind has parameters, the saved entries, an empty line.
template <class T, class ValueText>
void WriteBlock(std::string& out, const ParamCollection<T>& kind, const char* comment,
                ValueText&& value_text) {
    if (kind.Count() > 0) out += std::string(comment) + kCrLf;
    kind.ForEach([&](const std::shared_ptr<T>& param) {
        if (Saved(*param)) out += param->Name() + " = " + value_text(*param) + kCrLf;
    });
    out += kCrLf;
}

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The number an entry begins with as Val reads it, rounded to a Long with halves to the even
// neighbour ("7abc" is 7). An entry with no number at all is no value of a number: it is
// refused, not taken for 0.
int32_t EntryNumber(const std::string& text) {
    runtime::NumberRules rules;
    rules.blanks_inside = true;
    const auto number = runtime::ScanNumber(text, rules);
    if (!number.found) runtime::RaiseAbout(runtime::err::TypeMismatch, "\"" + text + "\" is not a number");
    return runtime::CLng(number.value);
}

// A piece of a two-number entry: an empty piece is 0.
int32_t PieceNumber(const std::string& text) { return Trim(text).empty() ? 0 : EntryNumber(text); }

}  // namespace

bool cParams::WriteToFile(const std::string& Filename, const std::string& PlugInName,
                          const std::string& ProgramId, const std::string& DataFileVersion) const {
    try {
        std::string out;
        out += std::string("[") + kGeneral + "]" + kCrLf;
        out += "PlugInName = " + PlugInName + kCrLf;
        out += "ProgramId = " + ProgramId + kCrLf;
        out += "DataFileVersion = " + DataFileVersion + kCrLf;
        out += kCrLf;
        out += std::string("[") + kSettings + "]" + kCrLf;
        auto number = [](const auto& param) { return std::to_string(param.Value()); };
        WriteBlock(out, one_bytes_, ";  *** Generic 1 Byte ***", number);
        WriteBlock(out, two_bytes_, ";  *** Generic 2 Byte ***", [](const cParam2Byte& param) {
            return std::to_string(param.Value1()) + "," + std::to_string(param.Value2());
        });
        WriteBlock(out, asciis_, ";  *** Generic ASCII ***",
                   [](const cParamASCII& param) { return param.Value() + ","; });
        WriteBlock(out, check_boxes_, ";  *** CheckBox ***", number);
        WriteBlock(out, combo_boxes_, ";  *** ComboBox ***", number);
        WriteBlock(out, option_buttons_, ";  *** OptionButton ***",
                   [](const cParamOptBtn& param) { return param.Value(); });
        WriteBlock(out, text_boxes_, ";  *** TextBox ***", number);
        // Readers of earlier versions expect a single-byte file; UTF-8 only for text that
        // Windows-1252 cannot hold (the loader reads both).
        const auto single_byte = runtime::EncodeWindows1252(out);
        return !files::ReplaceFileContent(files::ToNativePath(Filename), single_byte ? *single_byte : out);
    } catch (const runtime::AutomationError&) {
        return false;
    } catch (const std::exception&) {
        return false;
    }
}

eLoadFromFileErrors cParams::LoadFromFile(const std::string& Filename, VQ_IniFil& PlugInIniFile,
                                          const std::string& PlugInName, const std::string& ProgramId,
                                          const std::string& DataFileVersion) {
    last_refused_ = {};
    VQ_IniFil file;
    // The file is read as it is now, also when another program wrote it a moment ago; each
    // entry is read once, so no cache is missed.
    file.SuppressIniCaching(true);
    file.IniFilename(Filename);
    if (Trim(file.VqIniGetString2(kGeneral, "PlugInName")) != Trim(PlugInName)) return LE_WRONG_PLUGIN;
    const std::string file_program_id = file.VqIniGetString2(kGeneral, "ProgramId");
    if (file_program_id.empty()) return LE_WRONG_DATAFILE_VERSION;
    if (file_program_id != ProgramId) {
        auto allowed = PlugInIniFile.VqIniGetAvailableProgIdsForCpTransfer10(ProgramId);
        if (!allowed || allowed->empty()) allowed = PlugInIniFile.VqIniGetAvailableProgIdsForCpTransfer20(ProgramId);
        if (!allowed || std::find(allowed->begin(), allowed->end(), file_program_id) == allowed->end()) {
            return LE_WRONG_DEVICE;
        }
    }
    if (Trim(file.VqIniGetString2(kGeneral, "DataFileVersion")) != Trim(DataFileVersion)) {
        return LE_WRONG_DATAFILE_VERSION;
    }

    // Every entry is turned into its value and checked against its parameter first (a byte out
    // of range, an entry no list holds); only a file whose every entry fits is applied.
    std::vector<std::function<void()>> apply;
    std::string entry;
    try {
        auto plan = [&](const auto& kind, auto&& make) {
            kind.ForEach([&](const auto& param) {
                const std::string text = file.VqIniGetString2(kSettings, param->Name());
                if (text.empty() || param->DontWriteToFile()) return;
                entry = param->Name() + " = " + text;
                apply.push_back(make(param, text));
            });
        };
        // A text box takes any Long: one outside its range is marked red, named when the load
        // ends, and never written.
        auto number = [](const auto& param, const std::string& text) {
            const int32_t value = EntryNumber(text);
            return std::function<void()>([param, value] { param->SetValue(value); });
        };
        auto fitting_number = [&number](const auto& param, const std::string& text) {
            param->CheckValueFits(EntryNumber(text));
            return number(param, text);
        };
        // The values are taken in the order a read of the device takes them: a choice of a list
        // may set the values it governs (a mode that brings its own level), and a file must end
        // as the same values read from a device end, with its own values for those too.
        plan(one_bytes_, fitting_number);
        plan(two_bytes_, [](const auto& param, const std::string& text) {
            auto& tokens = param_utilities::Tokenizer();
            const int32_t first = PieceNumber(tokens.GetToken(text, 1, ","));
            const int32_t second = PieceNumber(tokens.GetToken(text, 2, ","));
            param->CheckValuesFit(first, second);
            return std::function<void()>([param, first, second] {
                param->SetValue1(first);
                param->SetValue2(second);
            });
        });
        plan(check_boxes_, [](const auto& param, const std::string& text) {
            const int32_t value = runtime::CLng(runtime::Variant(text));
            param->CheckValueFits(value);
            return std::function<void()>([param, value] { param->SetValue(value); });
        });
        plan(combo_boxes_, fitting_number);
        plan(option_buttons_, [](const auto& param, const std::string& text) {
            param->CheckValueFits(text);
            return std::function<void()>([param, text] { param->SetValue(text); });
        });
        plan(text_boxes_, number);
        // A text entry is the text and the one "," the writer put after it.
        plan(asciis_, [](const auto& param, const std::string& text) {
            const std::string value = text.back() == ',' ? text.substr(0, text.size() - 1) : text;
            return std::function<void()>([param, value] { param->SetValue(value); });
        });
    } catch (const runtime::AutomationError& error) {
        last_refused_ = {entry, error.Description};
        M_Controls::WriteToLogBox(
            param_utilities::Tokenizer().FillPlaceholders(
                M_Resources::gLoadResString(kTextBadEntry),
                {runtime::Variant(Filename), runtime::Variant(entry), runtime::Variant(error.Description)}),
            M_Controls::log_color::Error, true, false, 0);
        return LE_WRONG_DATAFILE_VERSION;
    }
    for (const auto& step : apply) step();
    return LE_NO_ERROR;
}
