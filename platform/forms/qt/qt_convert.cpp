#include "platform/forms/qt/qt_convert.h"

#include <QCursor>
#include <QFontMetrics>
#include <QVariant>

#include "platform/forms/control.h"

namespace forms::qt {

QColor ToQColor(Color color) {
    const Color rgb = ResolveColor(color);
    return QColor(static_cast<int>(rgb & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                  static_cast<int>((rgb >> 16) & 0xFF));
}

QFont ToQFont(const Font& font) {
    QFont f(ToQ(font.Name));
    f.setPointSizeF(font.Size > 0 ? font.Size : 8.25);
    f.setBold(font.Bold);
    f.setItalic(font.Italic);
    f.setUnderline(font.Underline);
    return f;
}

QFont FontFitting(QFont font, const QString& text, int width) {
    const double smallest = font.pointSizeF() * 0.75;
    while (font.pointSizeF() - 0.25 >= smallest && QFontMetrics(font).horizontalAdvance(text) > width) {
        font.setPointSizeF(font.pointSizeF() - 0.25);
    }
    return font;
}

QPixmap ToQPixmap(const PictureRef& picture) {
    QPixmap pixmap;
    if (picture) pixmap.loadFromData(picture->Bytes().data(), static_cast<uint>(picture->Bytes().size()));
    return pixmap;
}

bool ToQCursorShape(int16_t pointer, Qt::CursorShape& shape) {
    switch (pointer) {
        case forms::pointer::Arrow: shape = Qt::ArrowCursor; return true;
        case forms::pointer::SizeNWSE: shape = Qt::SizeFDiagCursor; return true;
        case forms::pointer::Hourglass: shape = Qt::WaitCursor; return true;
        // The custom pointer of the program is a pointing hand.
        case forms::pointer::Custom: shape = Qt::PointingHandCursor; return true;
        default: return false;
    }
}

void ApplyPointer(QWidget& widget, int16_t pointer) {
    // The widget's own cursor (an edit's I-beam) is kept aside while a pointer is shown.
    static const char* const own = "torvaOwnCursor";
    Qt::CursorShape shape;
    if (ToQCursorShape(pointer, shape)) {
        if (!widget.property(own).isValid()) widget.setProperty(own, QVariant::fromValue(widget.cursor()));
        widget.setCursor(shape);
    } else if (widget.property(own).isValid()) {
        widget.setCursor(widget.property(own).value<QCursor>());
        widget.setProperty(own, QVariant());
    }
}

}  // namespace forms::qt
