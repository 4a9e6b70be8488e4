#include "libs/utilities/tag_texts.h"

#include <exception>
#include <limits>

#include "platform/forms/form.h"
#include "platform/forms/list_view.h"
#include "platform/forms/menu_bar.h"
#include "platform/forms/tab_strip.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/text_split.h"

namespace tag_texts {
namespace {

// The leading number of a text as an id, 0 when there is none or it does not fit.
int16_t IdOf(std::string_view text) {
    const double value = runtime::Val(text);
    if (!(value >= 1) || value > std::numeric_limits<int16_t>::max()) return 0;
    return static_cast<int16_t>(value);
}

// Piece `piece` (from 0) of a tag split at "/" as an id.
int16_t TagId(std::string_view tag, std::size_t piece) {
    const auto pieces = runtime::SplitText(tag, "/");
    return piece < pieces.size() ? IdOf(pieces[piece]) : 0;
}

std::string TagText(const runtime::Variant& tag) {
    try {
        return tag.IsEmpty() ? std::string() : tag.ToString();
    } catch (const std::exception&) {
        return {};  // an object held as tag carries no text id
    }
}

// Each assignment on its own: one the control refuses is skipped and the loader goes on.
template <class F>
void Skipping(F&& assign) {
    try {
        assign();
    } catch (const std::exception&) {
    }
}

class Loader {
public:
    explicit Loader(const Source& source) : source_(source) {}

    void Form(forms::Form& form) const {
        if (int16_t id = TagId(form.Tag(), 0); id > 0) Skipping([&] { form.SetCaption(Text(id)); });
        for (const auto& control : form.Controls()) {
            if (control) Control(*control);
        }
    }

private:
    std::string Text(int16_t id) const { return source_.TextOf(id); }

    // The tool tip a tag asks for: its text when the tag names one and tool tips are on, else "".
    std::string ToolTip(std::string_view tag) const {
        const int16_t id = TagId(tag, 1);
        return (id > 0 && source_.ToolTips) ? Text(id) : std::string();
    }

    void Control(forms::Control& control) const {
        switch (control.Kind()) {
            case forms::ControlKind::TabStrip: return TabStrip(static_cast<forms::TabStrip&>(control));
            case forms::ControlKind::ListView: return ListView(static_cast<forms::ListView&>(control));
            case forms::ControlKind::MenuBar: return MenuBar(static_cast<forms::MenuBar&>(control));
            // The page button bar has a loader of its own: its tags are image numbers as well.
            case forms::ControlKind::ButtonBar: return;
            default: return Plain(control);
        }
    }

    void TabStrip(forms::TabStrip& strip) const {
        for (const auto& tab : strip.Tabs()) {
            const std::string tag = TagText(tab->Tag());
            if (int16_t id = TagId(tag, 0); id > 0) Skipping([&] { tab->SetCaption(Text(id)); });
            Skipping([&] { tab->SetToolTipText(ToolTip(tag)); });
        }
    }

    void ListView(forms::ListView& view) const {
        Skipping([&] { view.SetToolTipText(ToolTip(view.Tag())); });
        for (int16_t i = 1; i <= view.ColumnCount(); ++i) {
            Skipping([&] {
                auto& header = view.Column(i);
                const std::string tag = TagText(header.Tag);
                if (int16_t id = TagId(tag, 0); id > 0) header.Text = Text(id);
                header.ToolTipText = ToolTip(tag);
            });
        }
    }

    void MenuBar(forms::MenuBar& bar) const {
        for (int16_t b = 1; b <= bar.BandCount(); ++b) {
            auto& band = bar.BandAt(b);
            for (int16_t t = 1; t <= band.ToolCount(); ++t) {
                auto& tool = band.ToolAt(t);
                if (int16_t id = IdOf(tool.Caption()); id > 0) Skipping([&] { tool.SetCaption(Text(id)); });
            }
        }
    }

    void Plain(forms::Control& control) const {
        const std::string& tag = control.Tag();
        if (int16_t id = TagId(tag, 0); id > 0 && control.HasCaption()) {
            Skipping([&] { control.SetCaption(Text(id)); });
        }
        if (control.HasToolTip()) Skipping([&] { control.SetToolTipText(ToolTip(tag)); });
    }

    const Source& source_;
};

}  // namespace

void LoadToControls(forms::Form& form, const Source& source) {
    try {
        Loader(source).Form(form);
    } catch (const std::exception&) {
        // The loader never stops a window from opening.
    }
}

}  // namespace tag_texts
