/*
 * Shows local help pages in one browser window with back and forward buttons. ShowHelpPage checks
 * that the page can be read, builds the window on first use through MakeWindow and keeps it in the
 * static slot that Window() returns, then loads the page and brings the window to the front.
 * Closing only hides the window, so later pages reuse it along with its history. RemoveHelpWindow
 * deletes it and clears the slot, so the next page builds a new one.
 */
#include "platform/forms/qt/help_window.h"

#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QStyle>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

#include "platform/forms/qt/qt_convert.h"
#include "platform/forms/ui_services.h"

namespace forms::qt {
namespace {

// Escape closes the window from wherever in it the focus is: the page browser leaves the key to it.
class HelpWindowWidget : public QWidget {
public:
    HelpWindowWidget() : QWidget(nullptr, Qt::Window) {}

protected:
    void keyPressEvent(QKeyEvent* event) override {
        // With Shift or any other modifier held, Escape goes on to QWidget's own handling like any
        // other key.
        if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
            close();
            return;
        }
        QWidget::keyPressEvent(event);
    }
};

QWidget*& Window() {
    static QWidget* window = nullptr;
    return window;
}

QToolButton* NavigationButton(QWidget* parent, const char* name, QStyle::StandardPixmap icon) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(parent->style()->standardIcon(icon));
    button->setAutoRaise(true);
    // Stays disabled until the browser reports history in that direction, through the connections
    // MakeWindow makes.
    button->setEnabled(false);
    return button;
}

QWidget* MakeWindow() {
    auto* window = new HelpWindowWidget;
    window->setObjectName("HelpWindow");
    auto* back = NavigationButton(window, "Back", QStyle::SP_ArrowBack);
    auto* forward = NavigationButton(window, "Forward", QStyle::SP_ArrowForward);
    auto* pages = new QTextBrowser(window);
    pages->setObjectName("Pages");
    pages->setOpenExternalLinks(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(back);
    buttons->addWidget(forward);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(buttons);
    layout->addWidget(pages);

    QObject::connect(back, &QToolButton::clicked, pages, &QTextBrowser::backward);
    QObject::connect(forward, &QToolButton::clicked, pages, &QTextBrowser::forward);
    QObject::connect(pages, &QTextBrowser::backwardAvailable, back, &QToolButton::setEnabled);
    QObject::connect(pages, &QTextBrowser::forwardAvailable, forward, &QToolButton::setEnabled);
    // The page's own title names it; a page without one shows the program's.
    QObject::connect(pages, &QTextBrowser::sourceChanged, window, [window, pages] {
        const QString title = pages->documentTitle();
        window->setWindowTitle(title.isEmpty() ? ToQ(AppTitle()) : title);
    });
    window->resize(640, 560);
    return window;
}

}  // namespace

bool ShowHelpPage(const QString& page) {
    // A missing or unreadable page leaves the window as it was, neither created nor shown.
    if (!QFile(page).open(QIODevice::ReadOnly)) return false;
    if (Window() == nullptr) Window() = MakeWindow();
    QWidget* window = Window();
    window->findChild<QTextBrowser*>("Pages")->setSource(QUrl::fromLocalFile(page));
    window->show();
    window->raise();
    window->activateWindow();
    return true;
}

// Returns nullptr before the first page is shown and after RemoveHelpWindow.
QWidget* HelpWindow() { return Window(); }

void RemoveHelpWindow() {
    // Deleting nullptr does nothing, so a call before any page was shown is harmless.
    delete Window();
    Window() = nullptr;
}

}  // namespace forms::qt
