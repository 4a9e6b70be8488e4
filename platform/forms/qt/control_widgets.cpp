#include "platform/forms/qt/control_widgets.h"

#include <functional>
#include <memory>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTreeWidget>

#include "platform/forms/button_line.h"
#include "platform/forms/check_box.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/form.h"
#include "platform/forms/list_view.h"
#include "platform/forms/log_box.h"
#include "platform/forms/menu_bar.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/qt/log_view.h"
#include "platform/forms/qt/painted_widgets.h"
#include "platform/forms/qt/qt_convert.h"
#include "platform/forms/text_box.h"
#include "platform/forms/user_input.h"
#include "platform/forms/utf8.h"

namespace forms::qt {
namespace {

// Runs a user action on a control that may be gone by the time Qt delivers the signal.
template <class T, class F>
auto OnModel(Control& control, F action) {
    std::weak_ptr<Control> weak = control.weak_from_this();
    return [weak, action](auto&&... args) {
        if (auto locked = weak.lock()) action(static_cast<T&>(*locked), args...);
    };
}

// A caption's "&" marks the access key; "&&" is a plain "&".
QString WithoutAccessKeys(const std::string& caption) {
    QString out;
    const QString text = ToQ(caption);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) ++i;
        out += text[i];
    }
    return out;
}

struct ButtonLineWidget : QWidget {
    QLabel* status;
    QPushButton *ok, *cancel, *apply;
    explicit ButtonLineWidget(QWidget* parent) : QWidget(parent) {
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(6, 4, 6, 4);
        status = new QLabel(this);
        ok = new QPushButton(this);
        cancel = new QPushButton(this);
        apply = new QPushButton(this);
        layout->addWidget(status, 1);
        layout->addWidget(ok);
        layout->addWidget(cancel);
        layout->addWidget(apply);
    }
};

void RebuildMenu(MenuBar& bar, QMenuBar& menu_bar) {
    menu_bar.clear();
    MenuBand* root = bar.FindBand("MainMenu");
    if (root == nullptr && bar.BandCount() > 0) root = &bar.BandAt(1);
    if (root == nullptr) return;
    std::function<void(MenuBand&, QWidget&)> fill = [&](MenuBand& band, QWidget& target) {
        for (int16_t i = 1; i <= band.ToolCount(); ++i) {
            MenuTool& tool = band.ToolAt(i);
            if (!tool.Visible()) continue;
            MenuBand* sub = tool.SubBand().empty() ? bar.FindBand(tool.Name()) : bar.FindBand(tool.SubBand());
            if (tool.Separator()) {
                auto* separator = new QAction(&target);
                separator->setSeparator(true);
                target.addAction(separator);
            } else if (sub != nullptr && sub != &band) {
                auto* menu = new QMenu(ToQ(tool.Caption()), &target);
                menu->setEnabled(tool.Enabled());
                fill(*sub, *menu);
                MenuBand* sub_band = sub;
                QObject::connect(menu, &QMenu::aboutToShow, menu, OnModel<MenuBar>(bar, [sub_band, menu](MenuBar& b) {
                    if (!b.UserOpenBand(*sub_band)) QMetaObject::invokeMethod(menu, &QMenu::close, Qt::QueuedConnection);
                }));
                target.addAction(menu->menuAction());
            } else {
                auto* action = new QAction(ToQ(tool.Caption()), &target);
                action->setEnabled(tool.Enabled());
                action->setCheckable(tool.Checked());
                action->setChecked(tool.Checked());
                MenuTool* t = &tool;
                // Qt turns a checkable action's mark over on a click; the mark stays the model's.
                QPointer<QAction> shown(action);
                QObject::connect(action, &QAction::triggered, action,
                                 OnModel<MenuBar>(bar, [t, shown](MenuBar& b, bool) {
                                     b.UserClickTool(*t);
                                     if (shown) shown->setChecked(t->Checked());
                                 }));
                target.addAction(action);
            }
        }
    };
    fill(*root, menu_bar);
}

void RebuildList(ListView& view, QTreeWidget& tree) {
    const QSignalBlocker block(&tree);
    tree.clear();
    QStringList headers;
    for (int16_t c = 1; c <= view.ColumnCount(); ++c) headers << ToQ(view.Column(c).Text);
    tree.setColumnCount(std::max<int>(1, static_cast<int>(headers.size())));
    tree.setHeaderLabels(headers);
    for (int16_t c = 1; c <= view.ColumnCount(); ++c) {
        tree.headerItem()->setToolTip(c - 1, ToQ(view.Column(c).ToolTipText));
    }
    for (int16_t c = 1; c <= view.ColumnCount(); ++c) tree.setColumnWidth(c - 1, Px(view.Column(c).Width));
    for (const auto& item : view.Items()) {
        auto* row = new QTreeWidgetItem(&tree);
        row->setText(0, ToQ(item->Text()));
        for (int16_t c = 1; c < view.ColumnCount(); ++c) row->setText(c, ToQ(item->SubItem(c)));
        if (view.Checkboxes()) row->setCheckState(0, item->Checked() ? Qt::Checked : Qt::Unchecked);
        row->setSelected(item->Selected());
    }
}

// Whether a control drawn on its container has a background of its own: one whose colour is not
// its container's. A control of its container's colour shows the container through, as the
// container draws itself (a group box's tinted panel, a page's shading), where a rectangle of the
// flat colour would stand out.
bool OwnBackground(const Control& control) {
    const Control* container = control.Container() != nullptr ? control.Container() : control.Parent();
    return container == nullptr || ResolveColor(control.BackColor()) != ResolveColor(container->BackColor());
}

void SyncColors(Control& control, QWidget& widget, bool fill) {
    QPalette palette = widget.palette();
    const QColor fore = ToQColor(control.ForeColor());
    const QColor back = ToQColor(control.BackColor());
    // A disabled control keeps the style's grey text whatever its own colour, so that it looks
    // as unavailable as it is.
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) palette.setColor(group, role, fore);
    }
    for (auto role : {QPalette::Window, QPalette::Base}) palette.setColor(role, back);
    widget.setPalette(palette);
    // Check boxes and option buttons would fill with the style's button colour, not the control's.
    if (fill) widget.setBackgroundRole(QPalette::Window);
    widget.setAutoFillBackground(fill);
}

// Tells the model the caret or selection the user set, from `start` to `end` in characters.
// Both are read before the model hears of them: the start alone puts the widget's caret there.
void TellSelection(TextBox& t, int32_t start, int32_t end) {
    t.SetSelStart(start);
    // Also when the start stays where it was and only a selection went.
    t.SetSelLength(end - start);
}

}  // namespace

QWidget* MakeWidget(Control& control, QWidget* parent) {
    switch (control.Kind()) {
        case ControlKind::TextBox: {
            if (static_cast<TextBox&>(control).MultiLine()) {
                auto* edit = new QPlainTextEdit(parent);
                // Sync blocks this widget's signals, so a change seen here is the user's own.
                QObject::connect(edit, &QPlainTextEdit::textChanged, edit, OnModel<TextBox>(control, [edit](TextBox& t) {
                    t.SetText(FromQ(edit->toPlainText().replace('\n', "\r\n")));
                }));
                // Typed keys go in where the model has its caret, so the model must follow the
                // caret and selection the user sets (a click, the arrows, a drag). It counts
                // characters and a line end as two, the widget UTF-16 units and a line end as one.
                const auto characters = [edit](int units) {
                    const QString before = edit->toPlainText().left(units);
                    return static_cast<int32_t>(before.toStdU32String().size() + before.count('\n'));
                };
                const auto follow = OnModel<TextBox>(control, [edit, characters](TextBox& t) {
                    const QTextCursor cursor = edit->textCursor();
                    TellSelection(t, characters(cursor.selectionStart()), characters(cursor.selectionEnd()));
                });
                QObject::connect(edit, &QPlainTextEdit::cursorPositionChanged, edit, follow);
                QObject::connect(edit, &QPlainTextEdit::selectionChanged, edit, follow);
                return edit;
            }
            auto* edit = new QLineEdit(parent);
            // Keys reach the model through the window's key filter; other edits (paste,
            // delete) arrive here and are taken as the new text.
            QObject::connect(edit, &QLineEdit::textEdited, edit,
                             OnModel<TextBox>(control, [](TextBox& t, const QString& s) { t.SetText(FromQ(s)); }));
            // The model counts characters, the widget UTF-16 units.
            const auto characters = [edit](int units) {
                return static_cast<int32_t>(edit->text().left(units).toStdU32String().size());
            };
            QObject::connect(edit, &QLineEdit::cursorPositionChanged, edit,
                             OnModel<TextBox>(control, [edit, characters](TextBox& t, int, int) {
                                 if (edit->hasSelectedText()) return;
                                 const int32_t at = characters(edit->cursorPosition());
                                 TellSelection(t, at, at);
                             }));
            // A key typed over a selection replaces it in the model, so the model must hold
            // what the user selected (a double click, a drag, select-all).
            QObject::connect(edit, &QLineEdit::selectionChanged, edit,
                             OnModel<TextBox>(control, [edit, characters](TextBox& t) {
                                 if (!edit->hasSelectedText()) {
                                     const int32_t at = characters(edit->cursorPosition());
                                     TellSelection(t, at, at);
                                     return;
                                 }
                                 const int from = edit->selectionStart();
                                 TellSelection(t, characters(from),
                                               characters(from + static_cast<int>(edit->selectedText().size())));
                             }));
            return edit;
        }
        case ControlKind::Label: {
            auto* label = new QLabel(parent);
            label->setTextFormat(Qt::PlainText);
            return label;
        }
        case ControlKind::ComboBox: {
            auto* combo = new QComboBox(parent);
            QObject::connect(combo, &QComboBox::activated, combo,
                             OnModel<ComboBox>(control, [](ComboBox& c, int i) { user::Select(c, i); }));
            return combo;
        }
        case ControlKind::CheckBox: {
            // The press and release reached the model through the window's mouse filter; the
            // widget's click completes them.
            auto* box = new QCheckBox(parent);
            QObject::connect(box, &QCheckBox::clicked, box, OnModel<CheckBox>(control, [](CheckBox& c, bool) { user::CompleteClick(c); }));
            return box;
        }
        case ControlKind::OptionButton: {
            auto* option = new QRadioButton(parent);
            option->setAutoExclusive(false);  // the model clears the others of the container
            // A click on the chosen option turns the free-standing button off; the model keeps
            // it chosen and has nothing to tell, so the button shows the model's value again.
            QPointer<QRadioButton> shown(option);
            QObject::connect(option, &QRadioButton::clicked, option,
                             OnModel<OptionButton>(control, [shown](OptionButton& o, bool) {
                                 user::CompleteClick(o);
                                 if (shown) shown->setChecked(o.Value());
                             }));
            return option;
        }
        case ControlKind::CommandButton: {
            auto* button = new QPushButton(parent);
            QObject::connect(button, &QPushButton::clicked, button,
                             OnModel<CommandButton>(control, [](CommandButton& b, bool) { user::CompleteClick(b); }));
            return button;
        }
        case ControlKind::Frame: return new FrameWidget(parent);
        case ControlKind::PictureBox:
        case ControlKind::Image: {
            auto* label = new QLabel(parent);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            return label;
        }
        case ControlKind::Shape:
        case ControlKind::Line: return new ShapeWidget(control, parent);
        case ControlKind::TabStrip: return new TabStripWidget(static_cast<TabStrip&>(control), parent);
        case ControlKind::ButtonBar: return new ButtonBarWidget(static_cast<ButtonBar&>(control), parent);
        case ControlKind::HeadingLine: return new HeadingLineWidget(static_cast<HeadingLine&>(control), parent);
        case ControlKind::ProgressBar: return new ProgressBarWidget(static_cast<ProgressBar&>(control), parent);
        case ControlKind::UserControl: return new QWidget(parent);
        case ControlKind::ListView: {
            auto* tree = new QTreeWidget(parent);
            tree->setRootIsDecorated(false);
            // The model hears of a click or a tick once Qt is done with the row: what the model
            // then does (the list drawn anew) deletes the rows, and Qt still uses this one after
            // its signal.
            const std::weak_ptr<Control> weak = control.weak_from_this();
            const auto later = [tree, weak](std::function<void(ListView&)> action) {
                QMetaObject::invokeMethod(tree, [weak, action] {
                    if (auto locked = weak.lock()) action(static_cast<ListView&>(*locked));
                }, Qt::QueuedConnection);
            };
            QObject::connect(tree, &QTreeWidget::itemClicked, tree, [tree, later](QTreeWidgetItem* row, int) {
                const int index = tree->indexOfTopLevelItem(row);
                later([index](ListView& v) {
                    if (index >= 0 && index < v.ItemCount()) v.UserClickItem(v.Item(index + 1));
                });
            });
            QObject::connect(tree, &QTreeWidget::itemChanged, tree, [tree, later](QTreeWidgetItem* row, int) {
                const int index = tree->indexOfTopLevelItem(row);
                const bool ticked = row->checkState(0) == Qt::Checked;
                later([tree, index, ticked](ListView& v) {
                    if (index < 0 || index >= v.ItemCount()) return;
                    auto& item = v.Item(index + 1);
                    if (ticked != item.Checked()) v.UserCheckItem(item);
                    RebuildList(v, *tree);
                });
            });
            return tree;
        }
        case ControlKind::LogBox: return new LogView(parent, true);
        case ControlKind::LoggerWindow: {
            auto* list = new LogView(nullptr, false);  // a window of its own
            list->setAttribute(Qt::WA_DeleteOnClose, false);
            return list;
        }
        case ControlKind::ButtonLine: {
            auto* line = new ButtonLineWidget(parent);
            QObject::connect(line->ok, &QPushButton::clicked, line, OnModel<ButtonLine>(control, [](ButtonLine& l, bool) { l.UserOK(); }));
            QObject::connect(line->cancel, &QPushButton::clicked, line, OnModel<ButtonLine>(control, [](ButtonLine& l, bool) { l.UserCancel(); }));
            QObject::connect(line->apply, &QPushButton::clicked, line, OnModel<ButtonLine>(control, [](ButtonLine& l, bool) { l.UserApply(); }));
            return line;
        }
        case ControlKind::MenuBar: return new QMenuBar(parent);
        case ControlKind::Form:
        case ControlKind::Timer:
        case ControlKind::ImageList:
        case ControlKind::CommonDialog: return nullptr;
    }
    return nullptr;
}

void SyncWidget(Control& control, QWidget& widget, std::string_view) {
    const QSignalBlocker block(&widget);
    if (control.Kind() == ControlKind::Line) {
        auto& line = static_cast<Line&>(control);
        const int x = Px(std::min(line.X1(), line.X2())), y = Px(std::min(line.Y1(), line.Y2()));
        widget.setGeometry(x, y, Px(std::abs(line.X2() - line.X1())) + 1, Px(std::abs(line.Y2() - line.Y1())) + 1);
    } else if (control.Kind() != ControlKind::LoggerWindow) {
        int width = Px(control.Width()), height = Px(control.Height());
        if (control.Kind() == ControlKind::MenuBar && widget.parentWidget() != nullptr) {
            if (width == 0) width = widget.parentWidget()->width();
            if (height == 0) height = widget.sizeHint().height();
        }
        widget.setGeometry(Px(control.Left()), Px(control.Top()), width, height);
    }
    widget.setEnabled(control.Enabled());
    widget.setFont(ToQFont(control.Font()));
    ApplyPointer(widget, control.MousePointer());
    if (control.HasToolTip()) widget.setToolTip(ToQ(control.ToolTipText()));

    switch (control.Kind()) {
        case ControlKind::TextBox: {
            auto& text = static_cast<TextBox&>(control);
            if (auto* plain = qobject_cast<QPlainTextEdit*>(&widget)) {
                QString shown = ToQ(text.Text());
                shown.replace("\r\n", "\n");
                if (plain->toPlainText() != shown) plain->setPlainText(shown);
                plain->setReadOnly(text.Locked());
                const bool vertical = (text.ScrollBars() & scroll_bars::Vertical) != 0;
                const bool horizontal = (text.ScrollBars() & scroll_bars::Horizontal) != 0;
                plain->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
                plain->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
                // Without a horizontal bar long lines wrap, as a multi-line box shows them.
                plain->setLineWrapMode(horizontal ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
                // The caret and selection where the model has them; the widget keeps line ends as
                // one character.
                const auto chars = utf8::Decode(text.Text());
                const auto units = [&](int32_t cps) {
                    QString before = QString::fromStdU32String(chars.substr(0, static_cast<std::size_t>(cps)));
                    return static_cast<int>(before.size() - before.count('\r'));
                };
                QTextCursor cursor = plain->textCursor();
                cursor.setPosition(units(text.SelStart()));
                if (text.SelLength() > 0) cursor.setPosition(units(text.SelStart() + text.SelLength()), QTextCursor::KeepAnchor);
                plain->setTextCursor(cursor);
                SyncColors(control, widget, false);
                break;
            }
            auto& edit = static_cast<QLineEdit&>(widget);
            if (FromQ(edit.text()) != text.Text()) edit.setText(ToQ(text.Text()));
            edit.setReadOnly(text.Locked());
            const auto chars = utf8::Decode(text.Text());
            const auto units = [&](int32_t cps) {
                return static_cast<int>(QString::fromStdU32String(chars.substr(0, static_cast<std::size_t>(cps))).size());
            };
            if (text.SelLength() > 0)
                edit.setSelection(units(text.SelStart()), units(text.SelStart() + text.SelLength()) - units(text.SelStart()));
            else if (edit.cursorPosition() != units(text.SelStart()))
                edit.setCursorPosition(units(text.SelStart()));
            SyncColors(control, widget, false);
            break;
        }
        case ControlKind::Label: {
            auto& label = static_cast<Label&>(control);
            static_cast<QLabel&>(widget).setText(WithoutAccessKeys(label.Caption()));
            // A label of a fixed size breaks its caption into lines at its width.
            static_cast<QLabel&>(widget).setWordWrap(label.WordWrap() || !label.AutoSize());
            static_cast<QLabel&>(widget).setAlignment(
                (label.Alignment() == 1 ? Qt::AlignRight : label.Alignment() == 2 ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
            SyncColors(control, widget, label.BackStyle() != 0 && OwnBackground(control));
            break;
        }
        case ControlKind::ComboBox: {
            auto& combo = static_cast<ComboBox&>(control);
            auto& box = static_cast<QComboBox&>(widget);
            box.setEditable(combo.Style() != combo_style::DropdownList);
            QStringList items;
            for (int32_t i = 0; i < combo.ListCount(); ++i) items << ToQ(combo.List(i));
            QStringList shown;
            for (int i = 0; i < box.count(); ++i) shown << box.itemText(i);
            if (shown != items) {
                box.clear();
                box.addItems(items);
                // The open list shows every entry whole, also where the box is narrower.
                box.view()->setMinimumWidth(box.view()->sizeHintForColumn(0) + 2 * box.view()->frameWidth());
            }
            box.setCurrentIndex(combo.ListIndex());
            if (box.isEditable() && FromQ(box.currentText()) != combo.Text()) box.setEditText(ToQ(combo.Text()));
            SyncColors(control, widget, false);
            break;
        }
        case ControlKind::CheckBox: {
            auto& check = static_cast<CheckBox&>(control);
            auto& box = static_cast<QCheckBox&>(widget);
            box.setText(ToQ(check.Caption()));
            box.setTristate(check.Value() == check_value::Grayed);
            box.setCheckState(check.Value() == check_value::Checked  ? Qt::Checked
                              : check.Value() == check_value::Grayed ? Qt::PartiallyChecked
                                                                     : Qt::Unchecked);
            SyncColors(control, widget, OwnBackground(control));
            break;
        }
        case ControlKind::OptionButton:
            static_cast<QRadioButton&>(widget).setText(ToQ(control.Caption()));
            static_cast<QRadioButton&>(widget).setChecked(static_cast<OptionButton&>(control).Value());
            SyncColors(control, widget, OwnBackground(control));
            break;
        case ControlKind::CommandButton:
            static_cast<QPushButton&>(widget).setText(ToQ(control.Caption()));
            break;
        case ControlKind::Frame:
            static_cast<QGroupBox&>(widget).setTitle(ToQ(control.Caption()));
            static_cast<QGroupBox&>(widget).setFlat(control.BorderStyle() == 0);
            SyncColors(control, widget, OwnBackground(control));
            break;
        case ControlKind::PictureBox:
            static_cast<QLabel&>(widget).setPixmap(ToQPixmap(static_cast<PictureBox&>(control).Picture()));
            static_cast<QLabel&>(widget).setFrameShape(control.BorderStyle() ? QFrame::Box : QFrame::NoFrame);
            SyncColors(control, widget, OwnBackground(control));
            break;
        case ControlKind::Image: {
            auto& image = static_cast<Image&>(control);
            static_cast<QLabel&>(widget).setPixmap(ToQPixmap(image.Picture()));
            static_cast<QLabel&>(widget).setScaledContents(image.Stretch());
            break;
        }
        case ControlKind::ListView: RebuildList(static_cast<ListView&>(control), static_cast<QTreeWidget&>(widget)); break;
        case ControlKind::LogBox:
            static_cast<LogView&>(widget).ShowLines(static_cast<LogBox&>(control).Lines());
            SyncColors(control, widget, true);
            break;
        case ControlKind::LoggerWindow:
            widget.setWindowTitle(ToQ(control.Caption()));
            static_cast<LogView&>(widget).ShowLines(static_cast<LoggerWindow&>(control).Lines());
            break;
        case ControlKind::ButtonLine: {
            auto& model = static_cast<ButtonLine&>(control);
            auto& line = static_cast<ButtonLineWidget&>(widget);
            line.status->setText(ToQ(model.StatusText()));
            line.ok->setText(ToQ(model.OKCaption()));
            line.cancel->setText(ToQ(model.CancelCaption()));
            line.apply->setText(ToQ(model.ApplyCaption()));
            line.apply->setEnabled(model.ApplyEnabled());
            break;
        }
        case ControlKind::MenuBar: RebuildMenu(static_cast<MenuBar&>(control), static_cast<QMenuBar&>(widget)); break;
        default: SyncColors(control, widget, false); break;
    }
    widget.setVisible(control.Visible());
    widget.update();
}

}  // namespace forms::qt
