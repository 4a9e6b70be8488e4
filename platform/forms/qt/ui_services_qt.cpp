#include "platform/forms/qt/ui_services_qt.h"

#include <algorithm>

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QPalette>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QStandardPaths>
#include <QUrl>

#include "platform/forms/control.h"
#include "platform/forms/errors.h"
#include "platform/forms/form.h"
#include "platform/forms/qt/file_dialog_columns.h"
#include "platform/forms/qt/form_window.h"
#include "platform/forms/qt/help_window.h"
#include "platform/forms/qt/qt_convert.h"
#include "platform/runtime/errors.h"

namespace forms::qt {
namespace {

struct ButtonOf {
    MsgBoxResult Result;
    QMessageBox::StandardButton Button;
};

std::vector<ButtonOf> ButtonsFor(int32_t buttons) {
    using B = QMessageBox;
    switch (buttons) {
        case msgbox::OKCancel: return {{MsgBoxResult::OK, B::Ok}, {MsgBoxResult::Cancel, B::Cancel}};
        case msgbox::AbortRetryIgnore:
            return {{MsgBoxResult::Abort, B::Abort}, {MsgBoxResult::Retry, B::Retry}, {MsgBoxResult::Ignore, B::Ignore}};
        case msgbox::YesNoCancel:
            return {{MsgBoxResult::Yes, B::Yes}, {MsgBoxResult::No, B::No}, {MsgBoxResult::Cancel, B::Cancel}};
        case msgbox::YesNo: return {{MsgBoxResult::Yes, B::Yes}, {MsgBoxResult::No, B::No}};
        case msgbox::RetryCancel: return {{MsgBoxResult::Retry, B::Retry}, {MsgBoxResult::Cancel, B::Cancel}};
        default: return {{MsgBoxResult::OK, B::Ok}};
    }
}

QMessageBox::Icon IconFor(int32_t icon) {
    switch (icon) {
        case msgbox::Critical: return QMessageBox::Critical;
        case msgbox::Question: return QMessageBox::Question;
        case msgbox::Exclamation: return QMessageBox::Warning;
        case msgbox::Information: return QMessageBox::Information;
        default: return QMessageBox::NoIcon;
    }
}

// A box sized by its text alone cuts a longer title off in its title bar. The title bar's
// font is the window manager's: the program's font, bold, stands in for it, and the room of the
// title bar's icon and buttons is added.
void MakeRoomForTitle(QMessageBox& box) {
    QFont title_font = box.font();
    title_font.setBold(true);
    const int title_bar_buttons = 6 * QFontMetrics(title_font).height();
    const int needed = QFontMetrics(title_font).horizontalAdvance(box.windowTitle()) + title_bar_buttons;
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (grid == nullptr) return;
    grid->addItem(new QSpacerItem(needed, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

// The window a box or dialog stands over: the one the user works in. Right after another box
// closed the window system may not have given the activation back yet; the forms know it.
// When the active form was a box of the program that has just closed, the first window still
// shown stands in.
QWidget* BoxOwner() {
    if (QWidget* active = QApplication::activeWindow()) return active;
    const auto shown = [](const Form* form) -> QWidget* {
        FormWindow* window = form != nullptr ? WindowOf(*form) : nullptr;
        return window != nullptr && window->isVisible() ? window : nullptr;
    };
    if (QWidget* window = shown(ActiveForm())) return window;
    for (const auto& form : LoadedForms()) {
        if (QWidget* window = shown(form.get())) return window;
    }
    return nullptr;
}

// Places a box or dialog, at the size it has, over the middle of the window the user works in,
// whole on its screen. It is not made that window's child: a child window would go grey with it
// whenever the window is disabled meanwhile.
void PlaceOverOwner(QWidget& dialog) {
    const QWidget* owner = BoxOwner();
    if (owner == nullptr) return;
    const QSize size = dialog.frameGeometry().size();
    QPoint at = owner->frameGeometry().center() - QPoint(size.width() / 2, size.height() / 2);
    if (const QScreen* screen = owner->screen()) {
        const QRect room = screen->availableGeometry();
        at.setX(std::max(room.left(), std::min(at.x(), room.right() + 1 - size.width())));
        at.setY(std::max(room.top(), std::min(at.y(), room.bottom() + 1 - size.height())));
    }
    dialog.move(at);
}

// The same at the size its contents ask for.
void CentreOverOwner(QWidget& dialog) {
    if (BoxOwner() == nullptr) return;
    dialog.adjustSize();
    PlaceOverOwner(dialog);
}

}  // namespace

QtUiServices::~QtUiServices() {
    if (translator_) QCoreApplication::removeTranslator(translator_.get());
}

void QtUiServices::UseLanguage(const std::string& language) {
    if (translator_) QCoreApplication::removeTranslator(translator_.get());
    translator_.reset();
    // Dates, sizes and day names in Qt's own dialogs follow the language too.
    QLocale::setDefault(QLocale(language.empty() ? QStringLiteral("en") : ToQ(language)));
    // Qt's own texts are English; another language comes from Qt's translations.
    if (language.empty() || language == "en") return;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QLocale(ToQ(language)), "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return;
    QCoreApplication::installTranslator(translator.get());
    translator_ = std::move(translator);
}

MsgBoxResult QtUiServices::MessageBox(const MessageBoxRequest& request) {
    // A box has a title and a close box only; it stands over the window the user works in.
    QMessageBox box(IconFor(request.Icon()), ToQ(request.Title), ToQ(request.Prompt), QMessageBox::NoButton,
                    nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    const auto buttons = ButtonsFor(request.Buttons());
    for (const auto& b : buttons) box.addButton(b.Button);
    const auto default_index = static_cast<std::size_t>(request.DefaultButton() - 1);
    box.setDefaultButton(buttons[default_index < buttons.size() ? default_index : 0].Button);
    const auto cancel = request.CancelAnswer();
    for (const auto& b : buttons)
        if (b.Result == cancel) box.setEscapeButton(b.Button);
    // Last: setting the box up may lay it out anew.
    MakeRoomForTitle(box);
    CentreOverOwner(box);
    box.exec();
    const auto* clicked = box.clickedButton();
    for (const auto& b : buttons)
        if (clicked == box.button(b.Button)) return b.Result;
    return cancel;
}

std::string QtFilter(const std::string& filter) {
    // Qt reads the patterns from the last parentheses of each entry, separated by spaces; a
    // description without them gets the entry's patterns appended, and one that names its
    // patterns the way the filter text writes them ("Icons (*.ico;*.bmp)") shows them with
    // spaces, or Qt would take "*.ico;*.bmp" for one pattern that matches no file.
    const QStringList parts = ToQ(filter).split('|');
    QStringList entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        QString description = parts[i];
        const qsizetype open = description.lastIndexOf('(');
        if (open < 0) {
            description += " (" + patterns + ")";
        } else {
            description = description.left(open) + description.mid(open).replace(';', ' ');
        }
        entries << description;
    }
    return FromQ(entries.join(";;"));
}

std::string DialogStartFolder(const std::string& init_dir) {
    if (!init_dir.empty() && QFileInfo(ToQ(init_dir)).isDir()) return init_dir;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) return FromQ(documents);
    return FromQ(QDir::homePath());
}

FileDialogAnswer QtUiServices::FileDialog(const FileDialogRequest& request) {
    QFileDialog dialog(nullptr, ToQ(request.Title), ToQ(DialogStartFolder(request.InitDir)),
                       ToQ(QtFilter(request.Filter)));
    // Qt's own dialog, whatever the desktop offers: it speaks the program's language.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    ShowSizesAndDatesInTheProgramsLanguage(dialog);
    dialog.setAcceptMode(request.Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.Save || !(request.Flags & 0x1000) ? QFileDialog::AnyFile
                                                                   : QFileDialog::ExistingFile);
    if (request.Save && !(request.Flags & 0x2)) dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!request.DefaultExt.empty()) dialog.setDefaultSuffix(ToQ(request.DefaultExt));
    if (!request.FileName.empty()) dialog.selectFile(ToQ(request.FileName));
    const QStringList filters = dialog.nameFilters();
    const int index = request.FilterIndex - 1;
    if (index >= 0 && index < filters.size()) dialog.selectNameFilter(filters[index]);
    CentreOverOwner(dialog);
    OpenWideEnoughForTheColumns(dialog, PlaceOverOwner);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {true, request.FileName, request.FilterIndex};
    const int chosen = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
    return {false, FromQ(dialog.selectedFiles().front()), static_cast<int16_t>(chosen > 0 ? chosen : 1)};
}

bool QtUiServices::ShowHelp(const std::string& file, int32_t context) {
    // The program's own help window shows the help pages; the page of a context stands beside
    // the help file under the context's number ("1002.html"), and a context without a page shows
    // the help file itself.
    const QFileInfo help(ToQ(file));
    if (!help.isFile()) return false;
    QString page = help.absoluteFilePath();
    if (context != -1) {
        const QFileInfo topic(help.dir(), QString::number(context) + ".html");
        if (topic.isFile()) page = topic.absoluteFilePath();
    }
    // The file is there but cannot be read: what the help needs is missing, which the user is
    // told apart from a missing file.
    if (!ShowHelpPage(page)) Raise(runtime::err::FileNotFound, "the help page cannot be read");
    return true;
}

bool QtUiServices::ShowDocument(const std::string& path) {
    if (!QFileInfo::exists(ToQ(path))) return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(ToQ(path)));
}

void QtUiServices::PrintLine(const std::string& line) {
    if (QPrinterInfo::defaultPrinter().isNull()) Raise(err::PrinterError);
    print_lines_.push_back(line);
}

void QtUiServices::EndDoc() {
    const auto lines = std::move(print_lines_);
    print_lines_.clear();
    if (QPrinterInfo::defaultPrinter().isNull()) Raise(err::PrinterError);
    QPrinter printer(QPrinterInfo::defaultPrinter());
    QPainter painter;
    if (!painter.begin(&printer)) Raise(err::PrinterError);
    const QFontMetrics metrics(painter.font());
    int y = metrics.ascent();
    const int page_height = printer.pageLayout().paintRectPixels(printer.resolution()).height();
    for (const auto& line : lines) {
        if (y + metrics.descent() > page_height) {
            printer.newPage();
            y = metrics.ascent();
        }
        painter.drawText(0, y, ToQ(line));
        y += metrics.lineSpacing();
    }
    painter.end();
}

void QtUiServices::Beep() { QApplication::beep(); }

void QtUiServices::SetMousePointer(int16_t pointer) {
    while (QGuiApplication::overrideCursor() != nullptr) QGuiApplication::restoreOverrideCursor();
    mouse_pointer_ = pointer;
    if (Qt::CursorShape shape; ToQCursorShape(pointer, shape)) QGuiApplication::setOverrideCursor(shape);
}

int32_t QtUiServices::ScreenWidth() const {
    const auto* screen = QGuiApplication::primaryScreen();
    return screen ? Twips(screen->geometry().width()) : Twips(1024);
}

int32_t QtUiServices::ScreenHeight() const {
    const auto* screen = QGuiApplication::primaryScreen();
    return screen ? Twips(screen->geometry().height()) : Twips(768);
}

Color QtUiServices::SystemColorValue(int index) const {
    const QPalette palette = QGuiApplication::palette();
    QColor c;
    switch (index) {
        case 1: case 6: c = palette.color(QPalette::Shadow); break;
        case 2: case 13: c = palette.color(QPalette::Highlight); break;
        case 5: c = palette.color(QPalette::Base); break;
        case 7: case 8: case 9: c = palette.color(QPalette::Text); break;
        case 14: c = palette.color(QPalette::HighlightedText); break;
        case 16: c = palette.color(QPalette::Dark); break;
        case 17: c = palette.color(QPalette::Disabled, QPalette::Text); break;
        case 18: c = palette.color(QPalette::ButtonText); break;
        case 20: c = palette.color(QPalette::Light); break;
        case 22: c = palette.color(QPalette::Midlight); break;
        case 23: c = palette.color(QPalette::ToolTipText); break;
        case 24: c = palette.color(QPalette::ToolTipBase); break;
        default: c = palette.color(QPalette::Button); break;
    }
    return RGB(static_cast<uint8_t>(c.red()), static_cast<uint8_t>(c.green()), static_cast<uint8_t>(c.blue()));
}


}  // namespace forms::qt
