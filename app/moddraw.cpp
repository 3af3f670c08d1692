#include "app/moddraw.h"

#include "app/core/moddraw_values.h"

#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPalette>

GradientPanel::GradientPanel(QWidget *parent)
    : QWidget(parent)
{
}

void GradientPanel::SetGradient(const QColor &from, const QColor &to, int direction)
{
    m_from = from;
    m_to = to;
    m_direction = direction;
    m_has = true;
    update();
}

void GradientPanel::paintEvent(QPaintEvent *)
{
    if (!m_has)
        return;
    QPainter painter(this);
    const QRect r = rect();
    QLinearGradient gradient(0, 0, m_direction == 1 ? 0 : r.width(), m_direction == 1 ? r.height() : 0);
    gradient.setColorAt(0, m_from);
    gradient.setColorAt(1, m_to);
    painter.fillRect(r, gradient);
}

namespace modDraw {

namespace {
// Windows system colour indexes mapped onto the palette.
QColor systemColor(int index)
{
    const QPalette p = QApplication::palette();
    switch (index) {
    case 1: return p.color(QPalette::Window);           // desktop
    case 2: case 13: return p.color(QPalette::Highlight); // active caption, highlight
    case 5: return p.color(QPalette::Base);             // window
    case 6: return p.color(QPalette::Dark);             // window frame
    case 7: case 8: return p.color(QPalette::WindowText); // menu text, window text
    case 9: return p.color(QPalette::HighlightedText);  // caption text
    case 14: return p.color(QPalette::HighlightedText);
    case 15: return p.color(QPalette::Button);          // button face
    case 16: return p.color(QPalette::Mid);             // button shadow
    case 17: return p.color(QPalette::PlaceholderText); // grey text
    case 18: return p.color(QPalette::ButtonText);
    case 20: return p.color(QPalette::Light);           // button highlight
    case 21: return p.color(QPalette::Shadow);
    case 22: return p.color(QPalette::Midlight);
    case 23: return p.color(QPalette::ToolTipText);
    case 24: return p.color(QPalette::ToolTipBase);
    default: return p.color(QPalette::Window);
    }
}
} // namespace

std::uint32_t ToColorValue(const QColor &color)
{
    return std::uint32_t(color.red()) | (std::uint32_t(color.green()) << 8) | (std::uint32_t(color.blue()) << 16);
}

QColor FromColorValue(std::uint32_t value)
{
    const std::uint32_t v = ResolveColor(value, [](int index) { return ToColorValue(systemColor(index)); });
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

void PaintGradient(GradientPanel *target, std::uint32_t c1, std::uint32_t c2, int direction)
{
    if (!target)
        return;
    // Vertex channels are stored as signed words of byte * 256; the top byte is the channel again.
    auto fromWords = [](std::uint32_t c) {
        auto channel = [c](int shift) { return int(std::uint16_t(ChannelWord(c, shift)) >> 8); };
        return QColor(channel(0), channel(8), channel(16));
    };
    target->SetGradient(fromWords(ToColorValue(FromColorValue(c1))), fromWords(ToColorValue(FromColorValue(c2))),
                        direction);
}

} // namespace modDraw
