// A parameter file is outside input: whatever it holds, loading gives one of the loader's result
// codes, never an error, and a file that is not loaded changes no parameter.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "framework/host/M_PlugIn_Declarations.h"
#include "framework/host/M_Resources.h"
#include "framework/params/cParam1Byte.h"
#include "framework/params/cParam2Byte.h"
#include "framework/params/cParamASCII.h"
#include "framework/params/cParamCheckBox.h"
#include "framework/params/cParamComboBox.h"
#include "framework/params/cParamOptBtn.h"
#include "framework/params/cParamTextBox.h"
#include "framework/params/cParams.h"
#include "fuzz/inifile/fuzz_home.h"
#include "libs/inifile/vq_inifil.h"
#include "platform/forms/form.h"
#include "platform/forms/scripted_ui.h"
#include "string_tables/params_texts.h"

namespace {

constexpr const char* kPlugInIni =
    "[Device Templates 1.0]\n"
    "DeviceTemplate_1=90000C50FF0000AA,Probe,probe.xif\n"
    "DeviceTemplate_2=90000C50FF0000BB,Lesser,lesser.xif\n"
    "[CP Transfer Rules 1.0]\n"
    "Dvt_1=2\n";

struct Set {
    std::shared_ptr<forms::Form> form = std::make_shared<forms::Form>("frmFuzz");
    std::shared_ptr<cParams> params = std::make_shared<cParams>();
    std::shared_ptr<cParam1Byte> level = params->Add1ByteParameter("Level", nullptr, "Level");
    std::shared_ptr<cParam2Byte> pair = params->Add2ByteParameter("Pair", nullptr, "Pair");
    std::shared_ptr<cParamASCII> label = params->AddAsciiParameter("Label", nullptr, "Label");
    std::shared_ptr<cParamCheckBox> enable =
        params->AddCheckBoxParameter("Enable", form->Add<forms::CheckBox>("Check", 0), nullptr, "");
    std::shared_ptr<cParamComboBox> mode =
        params->AddComboBoxParameter("Mode", form->Add<forms::ComboBox>("Combo", 0), nullptr, "");
    std::shared_ptr<cParamOptBtn> choice = params->AddOptionButtonParameter("Choice", nullptr, "");
    std::shared_ptr<cParamTextBox> delay =
        params->AddTextBoxParameter("Delay", form->Add<forms::TextBox>("Text", 0), nullptr, "");

    std::string Values() const {
        return std::to_string(level->Value()) + "|" + std::to_string(pair->Value1()) + "," +
               std::to_string(pair->Value2()) + "|" + label->Value() + "|" +
               std::to_string(enable->Value()) + "|" + std::to_string(mode->Value()) + "|" +
               choice->Value() + "|" + std::to_string(delay->Value());
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path folder = FuzzFolder();
    static const std::string ini_file = [] {
        const auto path = (folder / "plugin.ini").string();
        std::ofstream(path) << kPlugInIni;
        forms::SetUi(std::make_shared<forms::ScriptedUi>());
        M_Resources::SetStringTables({&string_tables::params_texts(), &M_Resources::HostTexts()});
        return path;
    }();
    const auto file = (folder / "set.dat").string();
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    Set set;
    const std::string before = set.Values();
    VQ_IniFil plug_in;
    plug_in.IniFilename(ini_file);
    const auto result = set.params->LoadFromFile(file, plug_in, "TorvaProbe", "90000C50FF0000AA", "1");
    switch (result) {
        case LE_NO_ERROR: break;
        case LE_WRONG_PLUGIN:
        case LE_WRONG_DEVICE:
        case LE_WRONG_DATAFILE_VERSION:
            if (set.Values() != before) std::abort();
            break;
        default: std::abort();
    }
    return 0;
}
