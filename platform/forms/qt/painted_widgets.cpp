#include "platform/forms/qt/painted_widgets.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <algorithm>

#include "platform/forms/qt/qt_convert.h"

namespace forms::qt {
namespace {

QRect TabRect(const Tab& tab) {
    return QRect(Px(tab.Left()), Px(tab.Top()), Px(tab.Width()), Px(TabStrip::RowHeight));
}

}  // namespace

TabStripWidget::TabStripWidget(TabStrip& strip, QWidget* parent) : QWidget(parent), strip_(strip) {}

void TabStripWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setFont(ToQFont(strip_.Font()));
    const QColor face = ToQColor(strip_.BackColor());
    const QColor text = ToQColor(strip_.ForeColor());
    const int client_top = Px(TabStrip::Border + strip_.Rows() * TabStrip::RowHeight);
    p.fillRect(rect(), palette().color(QPalette::Window));
    p.fillRect(QRect(0, client_top, width(), height() - client_top), face);
    p.setPen(palette().color(QPalette::Dark));
    p.drawRect(QRect(0, client_top, width() - 1, height() - client_top - 1));
    // The selected tab is the page's own: in the page's colour and open towards it; the others
    // stand back in a darker shade. Captions keep the font the model sized the tabs for.
    const QColor behind = face.darker(115);
    for (const auto& tab : strip_.Tabs()) {
        const QRect r = TabRect(*tab);
        const bool selected = tab->Selected();
        p.fillRect(r, selected ? face : behind);
        p.setPen(palette().color(QPalette::Dark));
        p.drawRect(r.adjusted(0, 0, -1, 0));
        if (selected) {
            p.setPen(face);
            p.drawLine(r.left() + 1, r.bottom() + 1, r.right() - 1, r.bottom() + 1);
        }
        p.setPen(text);
        p.drawText(r, Qt::AlignCenter | Qt::TextShowMnemonic, ToQ(tab->Caption()));
    }
}

void TabStripWidget::mousePressEvent(QMouseEvent* event) {
    for (const auto& tab : strip_.Tabs()) {
        if (!TabRect(*tab).contains(event->position().toPoint())) continue;
        auto keep = tab;
        strip_.UserSelect(*keep);
        update();
        return;
    }
}

ButtonBarWidget::ButtonBarWidget(ButtonBar& bar, QWidget* parent) : QWidget(parent), bar_(bar) {
    setMouseTracking(true);
}

void ButtonBarWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setFont(ToQFont(bar_.Font()));
    p.fillRect(rect(), ToQColor(bar_.BackColor()));
    int top = 0;
    auto& images = bar_.LargeImages();
    for (int16_t g = 1; g <= bar_.GroupCount(); ++g) {
        const auto& group = bar_.Group(g);
        const QRect caption(0, top, width(), Px(ButtonBar::GroupCaptionHeight));
        p.fillRect(caption, palette().color(QPalette::Button));
        p.setPen(palette().color(QPalette::ButtonText));
        const QFont font = p.font();
        p.setFont(FontFitting(font, ToQ(group.Caption()), width()));
        p.drawText(caption, Qt::AlignCenter, ToQ(group.Caption()));
        p.setFont(font);
        top += caption.height();
        for (int16_t b = 1; b <= group.ButtonCount(); ++b) {
            const auto& button = group.Button(b);
            const QRect cell(0, top, width(), Px(ButtonBar::ButtonHeight));
            if (button.Selected()) p.fillRect(cell.adjusted(4, 2, -4, -2), palette().color(QPalette::Midlight));
            const int16_t image = button.LargeImage();
            if (image >= 1 && image <= images.ImageCount()) {
                const auto& bytes = images.ImageItem(image).Picture->Bytes();
                QPixmap pixmap;
                if (pixmap.loadFromData(bytes.data(), static_cast<uint>(bytes.size())))
                    p.drawPixmap((width() - 32) / 2, top + 8, 32, 32, pixmap);
            }
            p.setPen(ToQColor(bar_.ForeColor()));
            p.drawText(QRect(0, top + 42, width(), cell.height() - 42), Qt::AlignHCenter | Qt::AlignTop,
                       ToQ(button.Caption()));
            top += cell.height();
        }
    }
}

void ButtonBarWidget::mousePressEvent(QMouseEvent* event) {
    BarButton* button = nullptr;
    const auto pos = event->position();
    if (bar_.HitTest(static_cast<float>(Twips(1) * pos.x()), static_cast<float>(Twips(1) * pos.y()), &button) ==
            hit::Button &&
        button != nullptr) {
        bar_.UserClickButton(*button);
        update();
    }
}


HeadingLineWidget::HeadingLineWidget(HeadingLine& line, QWidget* parent) : QWidget(parent), line_(line) {}

void HeadingLineWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QFont font = ToQFont(line_.Font());
    p.setFont(font);
    p.setPen(ToQColor(line_.ForeColor()));
    const QString caption = ToQ(line_.Caption());
    const QRect used = p.boundingRect(rect(), Qt::AlignLeft | Qt::AlignVCenter, caption);
    p.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, caption);
    const int y = height() / 2;
    const int x = caption.isEmpty() ? 0 : used.right() + 6;
    p.setPen(palette().color(QPalette::Dark));
    p.drawLine(x, y, width() - 1, y);
    p.setPen(palette().color(QPalette::Light));
    p.drawLine(x, y + 1, width() - 1, y + 1);
}

ProgressBarWidget::ProgressBarWidget(ProgressBar& bar, QWidget* parent) : QWidget(parent), bar_(bar) {}

void ProgressBarWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), ToQColor(bar_.BackColor()));
    const int filled = static_cast<int>(bar_.Fraction() * width());
    p.fillRect(QRect(0, 0, filled, height()), ToQColor(bar_.BarColor()));
    p.setFont(ToQFont(bar_.Font()));
    p.setPen(ToQColor(bar_.TextColor()));
    p.drawText(rect(), Qt::AlignCenter, ToQ(bar_.Text()));
    p.setPen(palette().color(QPalette::Dark));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

ShapeWidget::ShapeWidget(Control& shape, QWidget* parent) : QWidget(parent), shape_(shape) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShapeWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (auto* line = dynamic_cast<Line*>(&shape_)) {
        p.setPen(ToQColor(line->BorderColor()));
        const QPoint origin(Px(std::min(line->X1(), line->X2())), Px(std::min(line->Y1(), line->Y2())));
        p.drawLine(QPoint(Px(line->X1()), Px(line->Y1())) - origin, QPoint(Px(line->X2()), Px(line->Y2())) - origin);
        return;
    }
    auto& shape = static_cast<Shape&>(shape_);
    // Border style 0 draws no border line.
    if (shape.BorderStyle() == 0) p.setPen(Qt::NoPen);
    else p.setPen(ToQColor(shape.BorderColor()));
    if (shape.FillStyle() == 0) p.setBrush(ToQColor(shape.FillColor()));
    const QRect r = rect().adjusted(0, 0, -1, -1);
    switch (shape.ShapeKind()) {
        case 2: case 3: p.drawEllipse(r); break;
        case 4: case 5: p.drawRoundedRect(r, 6, 6); break;
        default: p.drawRect(r); break;
    }
}

void FrameWidget::paintEvent(QPaintEvent* event) {
    if (isFlat()) return;
    QGroupBox::paintEvent(event);
}

}  // namespace forms::qt
