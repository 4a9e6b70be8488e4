#pragma once

#include <functional>

class QFileDialog;
class QWidget;

// The detail list of Qt's file dialog (name, size, kind, date) as the program's user reads it.
namespace forms::qt {

// Qt's file list writes sizes and dates in the system's formats, which stay English on a system
// whose locale is C whatever language the program speaks: the dialog's list writes them in the
// program's language instead (Qt's default locale, which follows the language).
void ShowSizesAndDatesInTheProgramsLanguage(QFileDialog& dialog);

// When the dialog opens, its columns are made as wide as the names, sizes, kinds and dates of the
// entries of its folder and their headings need, whatever widths an earlier dialog left, and the
// dialog wide enough for the columns (never wider than its screen); `placed` then puts the
// widened dialog where it belongs. Whenever the list shows other entries afterwards (another
// folder or filter), columns too narrow for them widen, and the dialog with them.
void OpenWideEnoughForTheColumns(QFileDialog& dialog, std::function<void(QWidget&)> placed);

}  // namespace forms::qt
