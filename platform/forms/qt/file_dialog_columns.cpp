#include "platform/forms/qt/file_dialog_columns.h"

#include <algorithm>
#include <utility>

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

// Widens the columns that are too narrow, then the dialog until its list holds them all.
void Widen(QFileDialog& dialog) {
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (view == nullptr || dialog.viewMode() != QFileDialog::Detail) return;
    QHeaderView& header = *view->header();
    const ColumnWidths needed = Needed(dialog, *view);
    int columns = 0;
    for (int column = 0; column < kColumns && column < header.count(); ++column) {
        if (header.sectionSize(column) < needed.Width[column]) header.resizeSection(column, needed.Width[column]);
        if (!header.isSectionHidden(column)) columns += header.sectionSize(column);
    }
    // Room for the list's frame and for a scroll bar, should the entries need one.
    const int list = columns + 2 * view->frameWidth() +
                     view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
    int width = dialog.width() + list - view->width();
    if (const QScreen* screen = dialog.screen()) width = std::min(width, screen->availableGeometry().width());
    if (width > dialog.width()) dialog.resize(width, dialog.height());
}

// Widens the dialog once it is laid out for its opening, before it reaches the screen.
class WidenWhenShown : public QObject {
public:
    WidenWhenShown(QFileDialog& dialog, std::function<void(QWidget&)> placed)
        : QObject(&dialog), dialog_(dialog), placed_(std::move(placed)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &dialog_ && event->type() == QEvent::Show) {
            dialog_.removeEventFilter(this);
            Widen(dialog_);
            if (placed_) placed_(dialog_);
        }
        return false;
    }

private:
    QFileDialog& dialog_;
    std::function<void(QWidget&)> placed_;
};

}  // namespace

void ShowSizesAndDatesInTheProgramsLanguage(QFileDialog& dialog) {
    dialog.setProxyModel(new LanguageFileList(&dialog));
}

void OpenWideEnoughForTheColumns(QFileDialog& dialog, std::function<void(QWidget&)> placed) {
    dialog.installEventFilter(new WidenWhenShown(dialog, std::move(placed)));
}

}  // namespace forms::qt
