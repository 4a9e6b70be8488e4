#include "controls/propwin/VqDescription.h"

namespace propwin {

using runtime::Variant;

VqDescription::VqDescription()
    : FrameControl(kDescription, {"+++ Beschreibung +++  ", "+++ Anzeige und Änderung der Projekt-Beschreibung +++", 3690}) {
    AddObjectMember("TextBoxDescription", 5, [this]() -> forms::Control& { return TextBoxDescription(); });
    AddTagMember("TextBoxDescriptionTag", 6, [this]() -> forms::Control& { return TextBoxDescription(); });
    AddFontMember(7);
    AddProperty(
        "Description", 8, [this](auto) { return Variant(Description()); },
        [this](auto, const Variant& v) { SetDescription(v.ToString()); });
}

void VqDescription::BuildChildren() {
    txt_description_ = AddChild<forms::TextBox>("txtDescription");
    txt_description_->SetMultiLine(true);
    txt_description_->SetScrollBars(forms::scroll_bars::Vertical);
    txt_description_->Move(270, 615, 3660, 1410);
    TakesFont(*txt_description_);
    PersistTag("TextBoxDescriptionTag", *txt_description_);
    txt_description_->Change.Connect(WhileAlive([this] {
        if (!setting_) DataChanged(std::string(txt_description_->Text()));
    }));
}

forms::TextBox& VqDescription::TextBoxDescription() const {
    Extender();
    return *txt_description_;
}

std::string VqDescription::Description() const { return TextBoxDescription().Text(); }

void VqDescription::SetDescription(const std::string& value) {
    auto& box = TextBoxDescription();
    setting_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{setting_};
    box.SetText(value);
}

}  // namespace propwin
