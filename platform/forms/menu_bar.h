#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/control.h"
#include "platform/runtime/variant.h"

namespace forms {

class MenuBand;
class MenuBar;

// A tool of a menu band: a command, a separator, or an entry that opens another band.
// Visible hides it; Enabled is its availability (shown but greyed); Checked shows a check mark
// beside its caption (a choice in effect, such as the language).
class MenuTool {
public:
    const std::string& Name() const { return name_; }
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& value);
    bool Visible() const { return visible_; }
    void SetVisible(bool value);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool Checked() const { return checked_; }
    void SetChecked(bool value);
    const runtime::Variant& Tag() const { return tag_; }
    void SetTag(const runtime::Variant& value);
    // The band this tool opens, or "".
    const std::string& SubBand() const { return sub_band_; }
    void SetSubBand(const std::string& value);
    bool Separator() const { return separator_; }
    void SetSeparator(bool value);
    MenuBand* Band() const { return band_; }

private:
    friend class MenuBand;
    MenuBand* band_ = nullptr;
    std::string name_, caption_, sub_band_;
    runtime::Variant tag_;
    bool visible_ = true, enabled_ = true, checked_ = false, separator_ = false;
};

// A band of the menu bar: a named list of tools ("MainMenu" is the bar itself, the others are
// the menus it opens). Tool names are compared without regard to case.
class MenuBand {
public:
    const std::string& Name() const { return name_; }
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& value);
    MenuTool& AddTool(const std::string& name, const std::string& caption = {});
    // The tool of that name; a missing one raises 35601.
    MenuTool& Tool(const std::string& name) const;
    MenuTool* FindTool(const std::string& name) const;
    int16_t ToolCount() const { return static_cast<int16_t>(tools_.size()); }
    MenuTool& ToolAt(int16_t index) const;  // 1-based
    MenuBar* Bar() const { return bar_; }

private:
    friend class MenuBar;
    friend class MenuTool;
    MenuBar* bar_ = nullptr;
    std::string name_, caption_;
    std::vector<std::unique_ptr<MenuTool>> tools_;
};

// The menu bar of a window: bands with tools by name. A click on a visible, available tool
// raises ToolClick; opening a band raises BandOpen, whose ReturnValue set True refuses it.
// Captions set after the bar was built show once RecalcLayout has run.
class MenuBar : public Control {
public:
    MenuBar(std::string name, int16_t index = -1);

    bool HasCaption() const override { return false; }

    MenuBand& AddBand(const std::string& name);
    MenuBand& Band(const std::string& name) const;  // 35601 when missing
    MenuBand* FindBand(const std::string& name) const;
    int16_t BandCount() const { return static_cast<int16_t>(bands_.size()); }
    MenuBand& BandAt(int16_t index) const;  // 1-based

    // Takes the present captions and visibility into the bar's layout.
    void RecalcLayout();
    int LayoutCount() const { return layout_count_; }

    Event<MenuTool&> ToolClick;
    Event<MenuBand&, bool&> BandOpen;  // Band, ReturnValue

    // The user clicks a tool: false when it is hidden or not available.
    bool UserClickTool(MenuTool& tool);
    // The user opens a band: false when a handler refused it.
    bool UserOpenBand(MenuBand& band);

    // Tells the renderer that a band or tool changed.
    void NotifyTools(std::string_view property);

private:
    std::vector<std::unique_ptr<MenuBand>> bands_;
    int layout_count_ = 0;
};

}  // namespace forms
