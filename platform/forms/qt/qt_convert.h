#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <string>

#include "platform/forms/colors.h"
#include "platform/forms/font.h"

namespace forms::qt {

inline QString ToQ(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
inline std::string FromQ(const QString& text) { return text.toUtf8().toStdString(); }

// Twips to pixels and back at 96 dpi.
inline int Px(int32_t twips) { return twips / TwipsPerPixel; }
inline int32_t Twips(int pixels) { return pixels * TwipsPerPixel; }

QColor ToQColor(Color color);
QFont ToQFont(const Font& font);

}  // namespace forms::qt
