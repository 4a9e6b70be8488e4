#include "platform/forms/qt/file_dialog_columns.h"

#include <algorithm>
#include <utility>

#include <QAbstractButton>
#include <QAbstractFileIconProvider>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QRect>
#include <QScreen>
#include <QStyle>
#include <QTreeView>

namespace forms::qt {

namespace {

// The columns of Qt's file list.
constexpr int kNameColumn = 0;
constexpr int kSizeColumn = 1;
constexpr int kKindColumn = 2;
constexpr int kDateColumn = 3;
constexpr int kColumns = 4;

// Entries of a folder measured at most: in a folder of thousands of files the first stand for
// the rest, so that measuring does not hold the dialog up.
constexpr qsizetype kEntriesMeasured = 1000;

QString SizeText(qint64 bytes) { return QLocale().formattedDataSize(bytes); }
QString DateText(const QDateTime& time) { return QLocale().toString(time, QLocale::ShortFormat); }

class LanguageFileList : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (files == nullptr || role != Qt::DisplayRole) return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        // A folder has no size of its own: its cell stays as Qt leaves it.
        if (index.column() == kSizeColumn && !files->isDir(source)) return SizeText(files->size(source));
        if (index.column() == kDateColumn) return DateText(files->lastModified(source));
        return QIdentityProxyModel::data(index, role);
    }
};

// The patterns of a file dialog filter entry, "Daten (*.dat)": those in its last parentheses.
QStringList Patterns(const QString& filter) {
    const qsizetype open = filter.lastIndexOf('(');
    const qsizetype close = filter.lastIndexOf(')');
    if (open < 0 || close < open) return {QStringLiteral("*")};
    return filter.mid(open + 1, close - open - 1).split(' ', Qt::SkipEmptyParts);
}

// The entries the dialog lists in its folder: every folder, and the files its filter shows.
QFileInfoList Entries(const QFileDialog& dialog) {
    QDir folder = dialog.directory();
    folder.setNameFilters(Patterns(dialog.selectedNameFilter()));
    folder.setFilter(QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot);
    QFileInfoList entries = folder.entryInfoList();
    if (entries.size() > kEntriesMeasured) entries.resize(kEntriesMeasured);
    return entries;
}

// The widths the columns need for the dialog's entries and their headings.
struct ColumnWidths {
    int Width[kColumns] = {};
};

ColumnWidths Needed(const QFileDialog& dialog, const QTreeView& view) {
    const QFontMetrics metrics(view.font());
    QStyle* style = view.style();
    // A cell's text keeps a margin on either side, and the name's icon stands before it.
    const int margin = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1) +
                       metrics.averageCharWidth();
    const int icon = view.iconSize().isValid() ? view.iconSize().width()
                                                : style->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &view);
    QFileIconProvider own_provider;
    const QAbstractFileIconProvider* provider = dialog.iconProvider();
    if (provider == nullptr) provider = &own_provider;

    ColumnWidths needed;
    const auto fit = [&](int column, const QString& text) {
        needed.Width[column] = std::max(needed.Width[column], metrics.horizontalAdvance(text) + margin);
    };
    for (const QFileInfo& entry : Entries(dialog)) {
        fit(kNameColumn, entry.fileName());
        if (entry.isFile()) fit(kSizeColumn, SizeText(entry.size()));
        fit(kKindColumn, provider->type(entry));
        fit(kDateColumn, DateText(entry.lastModified()));
    }
    needed.Width[kNameColumn] += icon + margin;
    const QHeaderView& header = *view.header();
    for (int column = 0; column < kColumns && column < header.count(); ++column) {
        needed.Width[column] = std::max(needed.Width[column], header.sectionSizeHint(column));
    }
    return needed;
}

// The column the header stretches over the rest of the list: its width there is the list's,
// not one it was given.
int StretchedColumn(const QHeaderView& header) {
    if (!header.stretchLastSection()) return -1;
    for (int visual = header.count() - 1; visual >= 0; --visual) {
        const int column = header.logicalIndex(visual);
        if (!header.isSectionHidden(column)) return column;
    }
    return -1;
}

// Gives each shown column the width its heading and the listed entries need: at the first fit
// exactly that, whatever width Qt or the last file dialog of any program left in Qt's settings
// (one file for all of them); at a later fit a column only widens, so that what the user widened
// stays. The dialog then grows until its list holds the columns, never past its screen. Answers
// whether the list shows columns (the detail view) and so was fitted.
bool FitColumns(QFileDialog& dialog, bool first) {
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (view == nullptr || dialog.viewMode() != QFileDialog::Detail) return false;
    QHeaderView& header = *view->header();
    const ColumnWidths needed = Needed(dialog, *view);
    const int stretched = StretchedColumn(header);
    int columns = 0;
    for (int column = 0; column < kColumns && column < header.count(); ++column) {
        if (header.isSectionHidden(column)) continue;
        int width = needed.Width[column];
        if (!first && column != stretched) width = std::max(width, header.sectionSize(column));
        header.resizeSection(column, width);
        columns += width;
    }
    // Room for the list's frame and for a scroll bar, should the entries need one.
    const int list = columns + 2 * view->frameWidth() +
                     view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
    int width = dialog.width() + list - view->width();
    if (const QScreen* screen = dialog.screen()) width = std::min(width, screen->availableGeometry().width());
    if (width > dialog.width()) dialog.resize(width, dialog.height());
    return true;
}

// Moves a window that grew past the right edge of its screen back onto it.
void KeepOnItsScreen(QWidget& window) {
    const QScreen* screen = window.screen();
    if (screen == nullptr) return;
    const QRect room = screen->availableGeometry();
    const QRect frame = window.frameGeometry();
    const int left = std::max(room.left(), std::min(frame.left(), room.right() + 1 - frame.width()));
    if (left != frame.left()) window.move(left, frame.top());
}

// Fits the columns once the dialog is laid out for its opening, before it reaches the screen,
// and again whenever its list shows other entries: another folder, however the user gets there,
// another filter, or the detail view switched to.
class ColumnFitter : public QObject {
public:
    ColumnFitter(QFileDialog& dialog, std::function<void(QWidget&)> placed)
        : QObject(&dialog), dialog_(dialog), placed_(std::move(placed)) {
        dialog.installEventFilter(this);
        const auto refit = [this] { Refit(); };
        if (auto* files = dialog.findChild<QFileSystemModel*>()) {
            connect(files, &QFileSystemModel::rootPathChanged, this, refit);
        }
        connect(&dialog, &QFileDialog::filterSelected, this, refit);
        if (auto* detail = dialog.findChild<QAbstractButton*>(QStringLiteral("detailModeButton"))) {
            connect(detail, &QAbstractButton::clicked, this, refit);
        }
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &dialog_ && event->type() == QEvent::Show) {
            dialog_.removeEventFilter(this);
            shown_ = true;
            fitted_ = FitColumns(dialog_, true);
            if (placed_) placed_(dialog_);
        }
        return false;
    }

private:
    void Refit() {
        if (!shown_ || !dialog_.isVisible()) return;
        if (FitColumns(dialog_, !fitted_)) fitted_ = true;
        KeepOnItsScreen(dialog_);
    }

    QFileDialog& dialog_;
    std::function<void(QWidget&)> placed_;
    bool shown_ = false;
    bool fitted_ = false;
};

}  // namespace

void ShowSizesAndDatesInTheProgramsLanguage(QFileDialog& dialog) {
    dialog.setProxyModel(new LanguageFileList(&dialog));
}

void OpenWideEnoughForTheColumns(QFileDialog& dialog, std::function<void(QWidget&)> placed) {
    new ColumnFitter(dialog, std::move(placed));  // the dialog owns it
}

}  // namespace forms::qt
