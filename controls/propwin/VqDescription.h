#pragma once

#include <memory>
#include <string>

#include "controls/propwin/FrameControl.h"
#include "platform/forms/text_box.h"

namespace propwin {

// The description box of a property window: the host sets the text with Description and hears
// every edit of the user's (or of its own code through the text box) as DataChanged with the
// whole text; setting Description raises nothing.
class VqDescription : public FrameControl {
public:
    VqDescription();

    forms::TextBox& TextBoxDescription() const;
    std::string Description() const;
    void SetDescription(const std::string& value);

    // The text, a copy for the host.
    forms::Event<const std::string&> DataChanged;

protected:
    void BuildChildren() override;

private:
    std::shared_ptr<forms::TextBox> txt_description_;
    bool setting_ = false;
};

}  // namespace propwin
