/*
 * Paints a bevel as pairs of lines in the palette's Dark and Light colours, with the pair's order
 * swapped between the lowered and raised styles. Each setter stores its value and schedules a
 * repaint. The spacer shape paints nothing.
 */
#include "toolkit/widgets/bevel.h"

#include <QPainter>

namespace toolkit {

Bevel::Bevel(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void Bevel::setShape(Shape shape)
{
    m_shape = shape;
    update();
}

void Bevel::setStyle(Style style)
{
    m_style = style;
    update();
}

void Bevel::paintEvent(QPaintEvent *)
{
    if (m_shape == bsSpacer)
        return;
    QPainter painter(this);
    const QColor shadow = palette().color(QPalette::Dark);
    const QColor light = palette().color(QPalette::Light);
    // A lowered bevel is dark above and to the left, light below and to the right.
    const QColor first = m_style == bsLowered ? shadow : light;
    const QColor second = m_style == bsLowered ? light : shadow;
    // The last pixel column and row: a 100-pixel-wide bevel gives right = 99.
    const int right = width() - 1;
    const int bottom = height() - 1;
    auto line = [&](const QColor &color, int x1, int y1, int x2, int y2) {
        painter.setPen(color);
        painter.drawLine(x1, y1, x2, y2);
    };
    switch (m_shape) {
    case bsBox:
        line(first, 0, 0, right, 0);
        line(first, 0, 0, 0, bottom);
        line(second, right, 0, right, bottom);
        line(second, 0, bottom, right, bottom);
        break;
    case bsFrame:
        painter.setPen(first);
        // With a one-pixel pen, drawRect covers x to x + w; on a 100×50 bevel the first rectangle
        // covers 0..98 and the second covers 1..99, giving a double outline.
        painter.drawRect(0, 0, right - 1, bottom - 1);
        painter.setPen(second);
        painter.drawRect(1, 1, right - 1, bottom - 1);
        break;
    case bsTopLine:
        line(first, 0, 0, right, 0);
        line(second, 0, 1, right, 1);
        break;
    case bsBottomLine:
        // The first colour lies one pixel inside the second, mirroring the top and left lines.
        line(first, 0, bottom - 1, right, bottom - 1);
        line(second, 0, bottom, right, bottom);
        break;
    case bsLeftLine:
        line(first, 0, 0, 0, bottom);
        line(second, 1, 0, 1, bottom);
        break;
    case bsRightLine:
        line(first, right - 1, 0, right - 1, bottom);
        line(second, right, 0, right, bottom);
        break;
    case bsSpacer:
        break;
    }
}

} // namespace toolkit
