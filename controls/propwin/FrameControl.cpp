#include "controls/propwin/FrameControl.h"

#include "platform/runtime/convert.h"
#include "platform/runtime/errors.h"

namespace propwin {

using runtime::Variant;

namespace {

// The stored size is read back and set, but the control keeps its own: "Height" defaults to the
// tallest control's height in all four.
constexpr float kStoredWidth = 4140.0f;
constexpr float kStoredHeight = 3090.0f;

}  // namespace

FrameControl::FrameControl(const ControlIdentity& identity, FrameDesign design)
    : PropWinControl(identity), design_(std::move(design)) {
    AddObjectMember("DescriptionLabel", 1, [this]() -> forms::Control& { return DescriptionLabel(); });
    AddTagMember("DescriptionLabelTag", 2, [this]() -> forms::Control& { return DescriptionLabel(); });
    AddObjectMember("TopLine", 3, [this]() -> forms::Control& { return TopLine(); });
    AddTagMember("TopLineTag", 4, [this]() -> forms::Control& { return TopLine(); });
}

forms::Label& FrameControl::DescriptionLabel() const {
    Extender();
    return *label_;
}

forms::HeadingLine& FrameControl::TopLine() const {
    Extender();
    return *top_line_;
}

void FrameControl::Build() {
    top_line_ = AddChild<forms::HeadingLine>("VQLines");
    top_line_->Move(0, 0, 4110, 255);
    top_line_->SetCaption(design_.TopLineCaption);
    top_line_->SetTag(kDesignTag);
    label_ = AddChild<forms::Label>("Label");
    label_->Move(270, 300, design_.LabelWidth, 195);
    label_->SetBackStyle(0);
    label_->SetCaption(design_.LabelCaption);
    label_->SetAutoSize(true);
    label_->SetTag(kDesignTag);
    font_children_ = {label_.get(), top_line_.get()};
    BuildChildren();
    AdoptFont(font_);
}

void FrameControl::TakesFont(forms::Control& child) { font_children_.push_back(&child); }

void FrameControl::PersistTag(std::string name, forms::Control& child) {
    child.SetTag(kDesignTag);
    tags_.push_back({std::move(name), &child});
}

void FrameControl::SetFont(forms::StdFontRef font) {
    if (!font) runtime::Raise(runtime::err::ObjectNotSet);
    AdoptFont(std::move(font));
    if (Sited()) Extender().PropertyChanged("Font");
}

void FrameControl::AdoptFont(forms::StdFontRef font) {
    for (auto* child : font_children_) font_->Detach(child);
    font_ = std::move(font);
    // Tied to the font object, the children follow a change made through it as well.
    for (auto* child : font_children_) font_->Attach(child->shared_from_this());
}

void FrameControl::AddObjectMember(std::string name, automation::DispId id, std::function<forms::Control&()> child) {
    AddProperty(std::move(name), id, [child](auto) { return Variant(child().shared_from_this()); });
}

void FrameControl::AddTagMember(std::string name, automation::DispId id, std::function<forms::Control&()> child) {
    AddProperty(
        std::move(name), id, [child](auto) { return Variant(child().Tag()); },
        [child](auto, const Variant& value) { child().SetTag(value.ToString()); });
}

void FrameControl::AddFontMember(automation::DispId id) {
    AddProperty(
        "Font", id, [this](auto) { return Variant(font_); }, {},
        [this](auto, const Variant& value) { SetFont(runtime::ObjectAs<forms::StdFont>(value)); });
}

void FrameControl::OnInitProperties() {
    AdoptFont(std::make_shared<forms::StdFont>(Extender().AmbientFont()));
}

void FrameControl::OnReadProperties(forms::PropertyBag& bag) {
    auto& site = Extender();
    const auto text = [&](const std::string& name, const Variant& fallback) { return bag.ReadProperty(name, fallback).ToString(); };
    label_->SetCaption(text("DescriptionLabel", kPutTextHere));
    label_->SetTag(text("DescriptionLabelTag", int32_t{0}));
    top_line_->SetCaption(text("VqTopLine", kPutTextHere));
    top_line_->SetTag(text("TopLineTag", int32_t{0}));
    for (const auto& tag : tags_) tag.Child->SetTag(text(tag.Name, int32_t{0}));
    site.SetWidth(runtime::CLng(bag.ReadProperty("Width", kStoredWidth).ToSingle()));
    site.SetHeight(runtime::CLng(bag.ReadProperty("Height", kStoredHeight).ToSingle()));
    site.SetEnabled(bag.ReadProperty("Enabled", true).ToBool());
    const Variant ambient(std::make_shared<forms::StdFont>(site.AmbientFont()));
    auto stored = runtime::ObjectAs<forms::StdFont>(bag.ReadProperty("Font", ambient));
    if (!stored) runtime::Raise(runtime::err::ObjectNotSet);
    // The control keeps a font of its own, not the bag's object.
    AdoptFont(std::make_shared<forms::StdFont>(stored->Value()));
}

void FrameControl::OnWriteProperties(forms::PropertyBag& bag) {
    auto& site = Extender();
    bag.WriteProperty("DescriptionLabel", label_->Caption(), kPutTextHere);
    bag.WriteProperty("DescriptionLabelTag", label_->Tag(), int32_t{0});
    bag.WriteProperty("VqTopLine", top_line_->Caption(), kPutTextHere);
    bag.WriteProperty("TopLineTag", top_line_->Tag(), int32_t{0});
    for (const auto& tag : tags_) bag.WriteProperty(tag.Name, tag.Child->Tag(), int32_t{0});
    bag.WriteProperty("Width", static_cast<float>(site.Width()), kStoredWidth);
    bag.WriteProperty("Height", static_cast<float>(site.Height()), kStoredHeight);
    bag.WriteProperty("Enabled", site.Enabled(), true);
    bag.WriteProperty("Font", font_, Variant(std::make_shared<forms::StdFont>(site.AmbientFont())));
}

}  // namespace propwin
