#include "platform/forms/qt/qt_convert.h"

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

}  // namespace forms::qt
