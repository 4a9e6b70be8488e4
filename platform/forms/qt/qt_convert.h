#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <string>

#include "platform/forms/colors.h"
#include "platform/forms/font.h"
#include "platform/forms/picture.h"

namespace forms::qt {

inline QString ToQ(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
inline std::string FromQ(const QString& text) { return text.toUtf8().toStdString(); }

// Twips to pixels and back at 96 dpi.
inline int Px(int32_t twips) { return twips / TwipsPerPixel; }
inline int32_t Twips(int pixels) { return pixels * TwipsPerPixel; }

QColor ToQColor(Color color);
QFont ToQFont(const Font& font);
// The font, made smaller where needed (down to 3/4 of its size at most) so that `text` fits in
// `width` pixels whole: for a caption whose room the window's layout fixes.
QFont FontFitting(QFont font, const QString& text, int width);
// The picture's image; an empty pixmap for no picture.
QPixmap ToQPixmap(const PictureRef& picture);
// The cursor of a mouse pointer number; false for Default (0) and unknown numbers.
bool ToQCursorShape(int16_t pointer, Qt::CursorShape& shape);
// Shows the pointer over the widget; Default gives the widget back its own cursor.
void ApplyPointer(QWidget& widget, int16_t pointer);

}  // namespace forms::qt
