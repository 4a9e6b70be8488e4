/*
 * Builds a menu bar as bands of tools, each found by name through SameKey or by 1-based position.
 * Bands point back to their bar and tools to their band. A tool's setters therefore reach the bar
 * through Touch and NotifyTools, and report changes under the bar's NotifyChanged. The user
 * methods fire the bar's ToolClick and BandOpen events and tell the caller whether the action went
 * ahead.
 */
#include "platform/forms/menu_bar.h"

#include "platform/forms/errors.h"
#include "platform/forms/keys.h"
#include "platform/runtime/errors.h"

namespace forms {
namespace {

// A tool with no band, or a band not attached to a bar, changes without any notification.
void Touch(MenuBand* band, std::string_view property) {
    if (band != nullptr && band->Bar() != nullptr) band->Bar()->NotifyTools(property);
}

}  // namespace

void MenuTool::SetCaption(const std::string& value) {
    // Caption, visibility, enabling and check mark skip equal values, so only real changes notify;
    // sub-band and separator notify on every set.
    if (value == caption_) return;
    caption_ = value;
    Touch(band_, "ToolCaption");
}
void MenuTool::SetVisible(bool value) {
    if (value == visible_) return;
    visible_ = value;
    Touch(band_, "ToolVisible");
}
void MenuTool::SetEnabled(bool value) {
    if (value == enabled_) return;
    enabled_ = value;
    Touch(band_, "ToolEnabled");
}
void MenuTool::SetChecked(bool value) {
    if (value == checked_) return;
    checked_ = value;
    Touch(band_, "ToolChecked");
}
void MenuTool::SetTag(const runtime::Variant& value) { tag_ = value; }
void MenuTool::SetSubBand(const std::string& value) {
    sub_band_ = value;
    Touch(band_, "Tools");
}
void MenuTool::SetSeparator(bool value) {
    separator_ = value;
    Touch(band_, "Tools");
}

void MenuBand::SetCaption(const std::string& value) {
    caption_ = value;
    Touch(this, "Bands");
}

MenuTool& MenuBand::AddTool(const std::string& name, const std::string& caption) {
    // Names are compared even when empty, so a band can hold only one unnamed tool.
    if (FindTool(name) != nullptr) Raise(err::KeyNotUnique);
    auto tool = std::make_unique<MenuTool>();
    tool->band_ = this;
    tool->name_ = name;
    tool->caption_ = caption;
    tools_.push_back(std::move(tool));
    Touch(this, "Tools");
    // Each tool has its own heap allocation, so the returned reference survives later additions.
    return *tools_.back();
}

MenuTool* MenuBand::FindTool(const std::string& name) const {
    for (const auto& tool : tools_)
        if (SameKey(tool->name_, name)) return tool.get();
    return nullptr;
}

MenuTool& MenuBand::Tool(const std::string& name) const {
    auto* tool = FindTool(name);
    if (tool == nullptr) Raise(err::ElementNotFound);
    return *tool;
}

MenuTool& MenuBand::ToolAt(int16_t index) const {
    if (index < 1 || index > ToolCount()) Raise(err::IndexOutOfBounds);
    return *tools_[static_cast<std::size_t>(index - 1)];
}

MenuBar::MenuBar(std::string name, int16_t index)
    : Control(ControlKind::MenuBar, std::move(name), index) {}

MenuBand& MenuBar::AddBand(const std::string& name) {
    if (FindBand(name) != nullptr) Raise(err::KeyNotUnique);
    auto band = std::make_unique<MenuBand>();
    band->bar_ = this;
    band->name_ = name;
    bands_.push_back(std::move(band));
    NotifyChanged("Bands");
    return *bands_.back();
}

MenuBand* MenuBar::FindBand(const std::string& name) const {
    for (const auto& band : bands_)
        if (SameKey(band->name_, name)) return band.get();
    return nullptr;
}

MenuBand& MenuBar::Band(const std::string& name) const {
    auto* band = FindBand(name);
    if (band == nullptr) Raise(err::ElementNotFound);
    return *band;
}

MenuBand& MenuBar::BandAt(int16_t index) const {
    if (index < 1 || index > BandCount()) Raise(err::IndexOutOfBounds);
    return *bands_[static_cast<std::size_t>(index - 1)];
}

void MenuBar::RecalcLayout() {
    // Each recalculation bumps layout_count_ and also notifies "Layout".
    ++layout_count_;
    NotifyChanged("Layout");
}

void MenuBar::NotifyTools(std::string_view property) { NotifyChanged(property); }

bool MenuBar::UserClickTool(MenuTool& tool) {
    // A click on a hidden, disabled or separator tool, or on a disabled bar, fires nothing and
    // returns false.
    if (!Enabled() || !tool.Visible() || !tool.Enabled() || tool.Separator()) return false;
    ToolClick(tool);
    return true;
}

bool MenuBar::UserOpenBand(MenuBand& band) {
    bool refuse = false;
    // Handlers may set refuse to keep the band closed, and the result is true only when none did.
    BandOpen(band, refuse);
    return !refuse;
}

}  // namespace forms
