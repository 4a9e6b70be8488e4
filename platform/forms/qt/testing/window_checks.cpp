#include "platform/forms/qt/testing/window_checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOption>
#include <QTreeWidget>

#include "platform/forms/button_bar.h"
#include "platform/forms/form.h"
#include "platform/forms/menu_bar.h"
#include "platform/forms/qt/form_window.h"
#include "platform/forms/qt/qt_convert.h"
#include "platform/forms/qt/testing/offscreen_application.h"
#include "platform/forms/tab_strip.h"

namespace forms::qt {

namespace {

// The text as drawn: "&" marks the access key and takes no room, "&&" is one "&".
QString Drawn(const QString& text) {
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) ++i;
        out += text[i];
    }
    return out;
}

int Advance(const QWidget& widget, const QString& text) {
    return QFontMetrics(widget.font()).horizontalAdvance(Drawn(text));
}

int Metric(const QWidget& widget, QStyle::PixelMetric metric) {
    return widget.style()->pixelMetric(metric, nullptr, &widget);
}

// The room a line edit gives its text: its width less the frame and the edit's own margins.
int TextRoom(const QLineEdit& edit) {
    constexpr int kEditMargin = 2;  // each side, inside the frame
    const QMargins margins = edit.textMargins();
    const int frame = edit.hasFrame() ? Metric(edit, QStyle::PM_DefaultFrameWidth) : 0;
    return edit.width() - 2 * frame - 2 * kEditMargin - margins.left() - margins.right();
}

void ExpectFits(int needed, int room, const QString& text) {
    EXPECT_LE(needed, room) << '"' << text.toStdString() << "\" needs " << needed << " px, has " << room;
}

void CheckLabel(const QLabel& label) {
    if (label.text().isEmpty()) return;
    if (label.wordWrap()) {
        // A wrapped text must fit in the label's height at its width, and no word be wider.
        EXPECT_LE(label.heightForWidth(label.width()), label.height()) << label.text().toStdString();
        for (const QString& word : Drawn(label.text()).split(QRegularExpression("\\s+"), Qt::SkipEmptyParts)) {
            ExpectFits(QFontMetrics(label.font()).horizontalAdvance(word), label.contentsRect().width(), word);
        }
        return;
    }
    const int room = label.contentsRect().width() - 2 * label.margin() - std::max(0, label.indent());
    ExpectFits(Advance(label, label.text()), room, label.text());
}

// The room the closed box gives the chosen entry: an editable box's line edit, else the edit
// field beside the arrow, less the pixel the style leaves each side of the text.
int ClosedTextRoom(const QComboBox& combo) {
    if (const QLineEdit* edit = combo.lineEdit()) return TextRoom(*edit);
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.editable = false;
    option.frame = combo.hasFrame();
    option.subControls = QStyle::SC_All;
    const QRect field = combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo);
    return field.width() - 2;
}

// Any entry may become the chosen one, so each must fit the closed box as well as the open list
// (in the box's width or in the list's own).
void CheckComboBox(const QComboBox& combo) {
    const QAbstractItemView& list = *combo.view();
    EXPECT_LE(list.sizeHintForColumn(0), std::max(list.minimumWidth(), combo.width()) - 2 * list.frameWidth())
        << combo.currentText().toStdString();
    const int room = ClosedTextRoom(combo);
    const QFontMetrics metrics(combo.font());
    for (int i = 0; i < combo.count(); ++i) {
        ExpectFits(metrics.horizontalAdvance(combo.itemText(i)), room, combo.itemText(i));
    }
}

// A caption fits its button when the button is as wide as the style makes a button for it: the
// text with the style's margin and frame around it. Text that only just fits between the frame
// lines touches them.
void CheckButton(const QPushButton& button) {
    if (button.text().isEmpty()) return;
    const int needed = Advance(button, button.text()) + Metric(button, QStyle::PM_ButtonMargin) +
                       2 * Metric(button, QStyle::PM_DefaultFrameWidth);
    EXPECT_LE(needed, button.width()) << '"' << button.text().toStdString() << "\" needs a button of " << needed
                                      << " px, has " << button.width();
}

void CheckList(const QTreeWidget& tree) {
    if (tree.isHeaderHidden()) return;
    const QHeaderView& header = *tree.header();
    for (int c = 0; c < tree.columnCount(); ++c) {
        const QString caption = tree.headerItem()->text(c);
        ExpectFits(Advance(header, caption) + 2 * Metric(header, QStyle::PM_HeaderMargin),
                   header.sectionSize(c), caption);
    }
}

// Widgets painted from their model draw in the model's font.
void CheckPainted(const Control& control, const QWidget& widget) {
    const QFontMetrics metrics(ToQFont(control.Font()));
    switch (control.Kind()) {
        case ControlKind::HeadingLine:
            EXPECT_LT(metrics.horizontalAdvance(ToQ(control.Caption())), widget.width()) << control.Caption();
            break;
        case ControlKind::TabStrip: {
            const auto& strip = static_cast<const TabStrip&>(control);
            for (const auto& tab : strip.Tabs()) {
                const QString caption = Drawn(ToQ(tab->Caption()));
                ExpectFits(metrics.horizontalAdvance(caption), Px(tab->Width()), caption);
                EXPECT_LE(tab->Left() + tab->Width(), strip.Width()) << tab->Caption();
            }
            break;
        }
        case ControlKind::ButtonBar: {
            const auto& bar = static_cast<const ButtonBar&>(control);
            for (int16_t g = 1; g <= bar.GroupCount(); ++g) {
                const auto& group = bar.Group(g);
                // A group caption may take a smaller size to fit, as the bar draws it.
                const QString title = ToQ(group.Caption());
                const QFontMetrics fitted(FontFitting(ToQFont(control.Font()), title, widget.width()));
                ExpectFits(fitted.horizontalAdvance(title), widget.width(), title);
                for (int16_t b = 1; b <= group.ButtonCount(); ++b) {
                    const QString caption = ToQ(group.Button(b).Caption());
                    ExpectFits(metrics.horizontalAdvance(caption), widget.width(), caption);
                }
            }
            break;
        }
        default:
            break;
    }
}

void CheckWidget(const Control& control, QWidget& widget) {
    if (auto* label = qobject_cast<QLabel*>(&widget)) {
        CheckLabel(*label);
    } else if (auto* edit = qobject_cast<QLineEdit*>(&widget)) {
        ExpectFits(Advance(*edit, edit->text()), TextRoom(*edit), edit->text());
    } else if (auto* check = qobject_cast<QCheckBox*>(&widget)) {
        EXPECT_LE(check->sizeHint().width(), check->width()) << check->text().toStdString();
    } else if (auto* option = qobject_cast<QRadioButton*>(&widget)) {
        EXPECT_LE(option->sizeHint().width(), option->width()) << option->text().toStdString();
    } else if (auto* combo = qobject_cast<QComboBox*>(&widget)) {
        CheckComboBox(*combo);
    } else if (auto* button = qobject_cast<QPushButton*>(&widget)) {
        CheckButton(*button);
    } else if (auto* group = qobject_cast<QGroupBox*>(&widget)) {
        QStyleOptionGroupBox option;
        option.initFrom(group);
        option.text = group->title();
        option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        const QRect label = group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
        EXPECT_LE(label.right(), group->width()) << group->title().toStdString();
    } else if (auto* tree = qobject_cast<QTreeWidget*>(&widget)) {
        CheckList(*tree);
    } else {
        CheckPainted(control, widget);
    }
    // Composite widgets (the button line) hold buttons and labels of their own.
    if (control.Kind() == ControlKind::ButtonLine) {
        for (auto* button : widget.findChildren<QPushButton*>()) CheckButton(*button);
        for (auto* status : widget.findChildren<QLabel*>()) CheckLabel(*status);
    }
}

// The menu shows the band's visible tools in their order, each with its caption, availability
// and check mark, and the bands they open.
void ExpectMenuShows(const MenuBar& bar, const MenuBand& band, const QList<QAction*>& actions) {
    SCOPED_TRACE("band " + band.Name());
    std::vector<const MenuTool*> shown;
    for (int16_t i = 1; i <= band.ToolCount(); ++i) {
        if (band.ToolAt(i).Visible()) shown.push_back(&band.ToolAt(i));
    }
    ASSERT_EQ(static_cast<std::size_t>(actions.size()), shown.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const MenuTool& tool = *shown[i];
        const QAction& action = *actions[static_cast<qsizetype>(i)];
        SCOPED_TRACE("tool " + tool.Name());
        EXPECT_EQ(action.isSeparator(), tool.Separator());
        if (tool.Separator()) continue;
        EXPECT_EQ(action.text(), ToQ(tool.Caption()));
        EXPECT_EQ(action.isEnabled(), tool.Enabled());
        EXPECT_EQ(action.isCheckable() && action.isChecked(), tool.Checked());
        const MenuBand* sub = tool.SubBand().empty() ? bar.FindBand(tool.Name()) : bar.FindBand(tool.SubBand());
        if (sub != nullptr && sub != &band) {
            ASSERT_NE(action.menu(), nullptr);
            ExpectMenuShows(bar, *sub, action.menu()->actions());
        }
    }
}

void ExpectMenuBarShows(const MenuBar& bar, const QMenuBar& menu_bar) {
    const MenuBand* root = bar.FindBand("MainMenu");
    if (root == nullptr && bar.BandCount() > 0) root = &bar.BandAt(1);
    if (root != nullptr) ExpectMenuShows(bar, *root, menu_bar.actions());
}

// The widgets drawn over a frame: those it holds and those stacked above it on its parent, each
// with its place in the frame.
std::vector<std::pair<const QWidget*, QRect>> Over(const QWidget& frame) {
    std::vector<std::pair<const QWidget*, QRect>> over;
    for (const auto* child : frame.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isVisibleTo(&frame)) over.emplace_back(child, child->geometry() & frame.rect());
    }
    const QWidget* parent = frame.parentWidget();
    if (parent == nullptr) return over;
    bool above = false;
    for (const auto* object : parent->children()) {
        const auto* sibling = qobject_cast<const QWidget*>(object);
        if (sibling == &frame) above = true;
        if (!above || sibling == nullptr || sibling == &frame || sibling->isWindow() || !sibling->isVisibleTo(parent)) {
            continue;
        }
        const QRect place = sibling->geometry().translated(-frame.pos()) & frame.rect();
        if (!place.isEmpty()) over.emplace_back(sibling, place);
    }
    return over;
}

// What a frame draws of its own (its border, its caption) lies under none of the controls drawn
// over it: the frame's picture without them is one colour at each control's place.
void ExpectFrameKeepsClearOf(const Form& form, const FormWindow& window, QGroupBox& frame) {
    QImage own(frame.size(), QImage::Format_ARGB32);
    own.fill(Qt::transparent);
    frame.render(&own, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    for (const auto& [widget, place] : Over(frame)) {
        if (place.isEmpty()) continue;
        const QRgb ground = own.pixel(place.topLeft());
        for (int y = place.top(); y <= place.bottom(); ++y) {
            for (int x = place.left(); x <= place.right(); ++x) {
                if (own.pixel(x, y) == ground) continue;
                std::string name = widget->metaObject()->className();
                for (const auto& control : form.Controls()) {
                    if (window.WidgetOf(*control) == widget) name = control->Name() + " " + std::to_string(control->Index());
                }
                ADD_FAILURE() << "the frame draws under " << name << " at " << x << "," << y << " (its place "
                              << place.x() << "," << place.y() << " " << place.width() << "x" << place.height() << ")";
                y = place.bottom();
                break;
            }
        }
    }
}

}  // namespace

void ExpectWidgetsWhereTheModelPlacesThem(const Form& form, const std::string& shot) {
    auto* frame = WindowOf(form);
    ASSERT_NE(frame, nullptr) << shot;
    for (const auto& control : form.Controls()) {
        QWidget* widget = frame->WidgetOf(*control);
        if (widget == nullptr || control->Kind() == ControlKind::LoggerWindow) continue;
        SCOPED_TRACE(shot + ": " + control->Name() + " " + std::to_string(control->Index()));
        QWidget* parent = control->Container() ? frame->WidgetOf(*control->Container()) : frame;
        EXPECT_EQ(widget->parentWidget(), parent);
        EXPECT_EQ(widget->isVisibleTo(frame), control->VisibleOnForm());
        if (auto* menu_bar = qobject_cast<QMenuBar*>(widget); control->Kind() == ControlKind::MenuBar) {
            ASSERT_NE(menu_bar, nullptr);
            ExpectMenuBarShows(static_cast<const MenuBar&>(*control), *menu_bar);
            continue;
        }
        if (!control->VisibleOnForm()) continue;
        const QRect model(Px(control->Left()), Px(control->Top()), Px(control->Width()), Px(control->Height()));
        EXPECT_EQ(widget->geometry(), model);
        EXPECT_TRUE(parent->rect().contains(widget->geometry()))
            << "outside its parent: " << model.x() << "," << model.y() << " " << model.width() << "x"
            << model.height() << " in " << parent->width() << "x" << parent->height();
        if (auto* group = qobject_cast<QGroupBox*>(widget)) ExpectFrameKeepsClearOf(form, *frame, *group);
    }
}

void ExpectNoTextCutOff(const Form& form, const std::string& shot) {
    auto* frame = WindowOf(form);
    ASSERT_NE(frame, nullptr) << shot;
    for (const auto& control : form.Controls()) {
        QWidget* widget = frame->WidgetOf(*control);
        if (widget == nullptr || !control->VisibleOnForm()) continue;
        SCOPED_TRACE(shot + ": " + control->Name() + " " + std::to_string(control->Index()));
        CheckWidget(*control, *widget);
    }
}

void SaveScreenshot(const Form& form, const std::string& shot) {
    const auto path = ScreenshotFolder() / (shot + ".png");
    EXPECT_TRUE(WindowOf(form)->grab().save(ToQ(path.string()))) << path;
}

void CheckWindow(const Form& form, const std::string& shot) {
    QCoreApplication::processEvents();
    ExpectWidgetsWhereTheModelPlacesThem(form, shot);
    ExpectNoTextCutOff(form, shot);
    SaveScreenshot(form, shot);
}

}  // namespace forms::qt
