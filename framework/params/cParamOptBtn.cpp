/*
 * Backs a group of option buttons with one RAW text per button; the selected text is written whole
 * to the configuration property and read back from its bytes. Buttons and their texts sit in two
 * parallel vectors, indexed alike, so a click's 1-based index picks the text. External properties
 * move no data here: their transfers only clear Changed.
 */
#include "framework/params/cParamOptBtn.h"

#include <algorithm>

#include "framework/params/cParams.h"
#include "framework/params/kept_reads.h"
#include "framework/params/raw_format.h"
#include "platform/lns/value_format.h"
#include "libs/inifile/ini_text.h"
#include "platform/runtime/errors.h"

void cParamOptBtn::WriteToLns() {
    if (CpIsExternal() || !Available()) return;
    {
        // RawFormat is scoped to this block, so whatever it sets up holds only for the SetValue
        // call.
        RawFormat raw(*ConfigProperty());
        ConfigProperty()->SetValue(value_);
    }
    // Drops what the parent keeps for this property, when the parent keeps reads at all.
    if (KeptReads* kept = Parent()->Kept()) kept->Forget(*ConfigProperty());
    SetChanged(false);
}

void cParamOptBtn::ReadFromLns() {
    if (CpIsExternal() || !Available()) return;
    // The bytes come through PropertyBytes with the parent's kept reads and are formatted as RAW
    // text, the same form the buttons' texts take.
    value_ = lns::FormatRaw(PropertyBytes(*ConfigProperty(), Parent()->Kept()));
    ShowOptionButtonValue();
    SetChanged(false);
}

void cParamOptBtn::WriteToExtCp() {
    if (CpIsExternal()) SetChanged(false);
}

void cParamOptBtn::ReadFromExtCp() {
    if (CpIsExternal()) SetChanged(false);
}

void cParamOptBtn::SetValue(const std::string& value) {
    value_ = ini_text::TrimBlanks(value);
    ShowOptionButtonValue();
    SetChanged(true);
}

void cParamOptBtn::CheckValueFits(const std::string& value) const {
    if (!Available()) return;
    const std::string text = ini_text::TrimBlanks(value);
    // The text is trimmed as SetValue trims it, so a text that passes here is the one SetValue
    // would store.
    if (std::find(values_.begin(), values_.end(), text) != values_.end()) return;
    runtime::RaiseAbout(runtime::err::InvalidCall, "no button of " + Name() + " stands for " + text);
}

void cParamOptBtn::AddOptionButton(const forms::ControlRef& OptionButtonControl,
                                   const std::string& ItemData) {
    auto button = ControlAs<forms::OptionButton>(OptionButtonControl, "an option button");
    buttons_.push_back(button);
    values_.push_back(ItemData);
    button->SetTag(Name());
    // A group the device lacks offers no choice: its buttons join it locked as it is.
    if (KeptLocked()) {
        button->SetEnabled(false);
        button->SetValue(false);
    }
}

size_t cParamOptBtn::PositionOf(int32_t Index) const {
    if (Index < 1 || Index > OptionButtonsCount()) runtime::Raise(runtime::err::SubscriptOutOfRange);
    return static_cast<size_t>(Index - 1);
}

std::shared_ptr<forms::OptionButton> cParamOptBtn::OptionButton(int32_t Index) const {
    return buttons_[PositionOf(Index)];
}

void cParamOptBtn::ShowOptionButtonValue() {
    if (ShowsNoValue(LockMode())) return;
    for (size_t at = 0; at < buttons_.size(); ++at) {
        // The first match wins; a value that no button stands for leaves the buttons as they were
        // instead of clearing them.
        if (values_[at] == value_) {
            buttons_[at]->SetValue(true);
            return;
        }
    }
}

void cParamOptBtn::OptionButton_Click_Event(int32_t Index) {
    // PositionOf raises on an index outside 1..OptionButtonsCount before values_ is read.
    value_ = values_[PositionOf(Index)];
    SetChanged(true);
}

// Lock mode 1 disables the buttons too; only mode 0 enables them.
void cParamOptBtn::ApplyLockMode(eLockMode value) {
    StoreLockMode(value);
    const bool no_value = ShowsNoValue(value);
    for (const auto& button : buttons_) {
        button->SetEnabled(value == LM_UNLOCKED);
        // Clearing happens per button, so a group without buttons only stores the mode.
        if (no_value) button->SetValue(false);
    }
    if (!no_value) ShowOptionButtonValue();
}

void cParamOptBtn::SetAvailable(bool value) {
    if (!value) {
        ControlBoundParam::SetAvailable(true);
        SetLockMode(LM_DISABLED_GREY_NO_VALUE);
    }
    ControlBoundParam::SetAvailable(value);
}
