#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/propwin/PropWinControl.h"
#include "platform/forms/std_font.h"
#include "platform/forms/simple_controls.h"

namespace propwin {

// The design texts of a frame: the heading line's caption, the description label's caption and
// the label's design width (twips).
struct FrameDesign {
    std::string TopLineCaption;
    std::string LabelCaption;
    int32_t LabelWidth;
};

// The frame four of the controls share: a heading line across the top, a description label
// below it, Tags that carry the children's text ids for the host (the control stores them and
// never reads them), one font of the control's own applied to a fixed set of children, and the
// persisted properties with their defaults.
class FrameControl : public PropWinControl {
public:
    // Placeholders that show where the host loaded no text.
    static constexpr const char* kPutTextHere = "+++ put text here +++";
    static constexpr const char* kDesignTag = "9999";

    forms::Label& DescriptionLabel() const;
    forms::HeadingLine& TopLine() const;

    // The control's font; setting it applies it to the children that take it and tells the
    // container that "Font" changed. Nothing raises 91.
    const forms::StdFontRef& Font() const { return font_; }
    void SetFont(forms::StdFontRef font);

protected:
    FrameControl(const ControlIdentity& identity, FrameDesign design);

    void Build() final;
    // Makes the children particular to the control; runs after the heading line and label exist.
    virtual void BuildChildren() = 0;

    // Registers a child that takes the control's font (beside the label and the heading line).
    void TakesFont(forms::Control& child);
    // Registers a Tag persisted after the frame's own four, in the order of the calls; the Tag
    // starts as the design Tag.
    void PersistTag(std::string name, forms::Control& child);

    // Late-bound members in the shapes the interfaces use.
    void AddObjectMember(std::string name, automation::DispId id, std::function<forms::Control&()> child);
    void AddTagMember(std::string name, automation::DispId id, std::function<forms::Control&()> child);
    void AddFontMember(automation::DispId id);

    void OnInitProperties() override;
    void OnReadProperties(forms::PropertyBag& bag) override;
    void OnWriteProperties(forms::PropertyBag& bag) override;

private:
    struct PersistedTag {
        std::string Name;
        forms::Control* Child;
    };

    void AdoptFont(forms::StdFontRef font);

    FrameDesign design_;
    std::shared_ptr<forms::HeadingLine> top_line_;
    std::shared_ptr<forms::Label> label_;
    std::vector<forms::Control*> font_children_;
    std::vector<PersistedTag> tags_;
    forms::StdFontRef font_ = std::make_shared<forms::StdFont>();
};

}  // namespace propwin
