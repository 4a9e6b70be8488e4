#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "framework/params/cParam1Byte.h"
#include "framework/params/cParamCheckBox.h"
#include "framework/params/cParamComboBox.h"
#include "framework/params/cParamOptBtn.h"
#include "framework/params/cParamTextBox.h"
#include "framework/params/cParams.h"
#include "framework/window/M_Controls_Binding.h"
#include "libs/utilities/FormUtility.h"
#include "platform/forms/button_line.h"
#include "platform/forms/check_box.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/menu_bar.h"
#include "platform/forms/simple_controls.h"
#include "platform/forms/tab_strip.h"
#include "platform/forms/text_box.h"
#include "switch_fixture.h"

// The switch window's rules on the demo devices, with what a user does to the controls.
class SwitchRulesTest : public SwitchTest {
protected:
    cParams& Params() const { return *window->Parameters(); }
    cParamComboBox& Combo(const char* name) const { return *Params().ComboBoxParameterByName(name); }
    cParamTextBox& Text(const char* name) const { return *Params().TextBoxParameterByName(name); }
    forms::ComboBox& ComboBox(int16_t index) const { return window->Item<forms::ComboBox>("ComboBox", index); }
    forms::CheckBox& CheckBox(int16_t index) const { return window->Item<forms::CheckBox>("CheckBox", index); }

    // The user picks standard function `f`.
    void Choose(int32_t f) const { ASSERT_TRUE(M_PlugIn_Declarations::gobjFormUtility->SelectComboItem(ComboBox(0), f)) << f; }
    // The user picks the entry of list `index` whose item data is `data` (again when it is
    // picked already).
    void Pick(int16_t index, int32_t data) const {
        auto& box = ComboBox(index);
        for (int32_t i = 0; i < box.ListCount(); ++i) {
            if (box.ItemData(i) == data) return box.Choose(i);
        }
        FAIL() << "list " << index << " has no entry " << data;
    }
    // The selected entry's item data of list `index`.
    int32_t Selected(int16_t index) const { return M_Controls::GetSelectedItemData(ComboBox(index)); }
    // The program folder's table `as` ("QD16.ini", "TLP.ini") replaced by the test table `name`.
    void UseTable(const char* name, const char* as) const {
        std::filesystem::copy_file(std::filesystem::path(TORVA_SWITCH_TEST_DATA) / name, ProgramFile(as),
                                   std::filesystem::copy_options::overwrite_existing);
    }
    // Sets a one-byte property of a demo device's object.
    static void SetByte(const char* device, int32_t object, const char* name, uint8_t value) {
        SetRaw(*Device(device)->Interface()->LonMarkObjects()->Item(object)->ConfigProperties()->Item(name), {value});
    }
    bool Changed() const { return M_PlugIn_Declarations::gblnParametersChanged; }
    // Forgets the changes so far, as a written set does.
    void Unchanged() const {
        M_PlugIn_Declarations::gblnParametersChanged = false;
        window->VQButtonLine->SetApplyEnabled(false);
    }

    std::vector<std::string> Tabs() const {
        std::vector<std::string> keys;
        for (const auto& tab : window->Item<forms::TabStrip>("TabStrip", 0).Tabs()) keys.push_back(tab->Key());
        std::sort(keys.begin(), keys.end());
        return keys;
    }
    std::vector<int32_t> ItemData(int16_t index) const {
        std::vector<int32_t> data;
        auto& box = ComboBox(index);
        for (int32_t i = 0; i < box.ListCount(); ++i) data.push_back(box.ItemData(i));
        return data;
    }
    std::vector<int32_t> ButtonOneEvents() const {
        std::vector<int32_t> events;
        for (int c = 0; c < 4; ++c) events.push_back(Combo(std_functions::kEventParameters[c]).Value());
        return events;
    }
    std::vector<int32_t> ButtonTwoEvents() const {
        std::vector<int32_t> events;
        for (int c = 4; c < 8; ++c) events.push_back(Combo(std_functions::kEventParameters[c]).Value());
        return events;
    }
};

