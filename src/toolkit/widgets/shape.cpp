/*
 * Paints one of six outlines, filled with the brush colour and edged with the pen. Each setter
 * stores its value and calls update(). paintEvent then shrinks the widget's rectangle by half the
 * pen width, trims it to a centred square for the square and circle kinds, and draws the outline
 * in it.
 */
#include "toolkit/widgets/shape.h"

#include <QPainter>

namespace toolkit {

Shape::Shape(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void Shape::setKind(Kind kind)
{
    m_kind = kind;
    update();
}

void Shape::setBrushColor(const QColor &color)
{
    m_brush = color;
    update();
}

void Shape::setPenColor(const QColor &color)
{
    m_pen = color;
    update();
}

void Shape::setPenWidth(int width)
{
    m_penWidth = qMax(0, width);
    update();
}

void Shape::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Relies on the enum order: the rounded and elliptic kinds come from stRoundRect on and are
    // smoothed, while rectangles and squares keep sharp edges.
    painter.setRenderHint(QPainter::Antialiasing, m_kind >= stRoundRect);
    painter.setBrush(m_brush);
    if (m_penWidth > 0) {
        QPen pen(m_pen, m_penWidth);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
    } else {
        painter.setPen(Qt::NoPen);
    }
    // The pen lies inside the control, so a wide border is not cut off at the edges.
    const qreal inset = m_penWidth / 2.0;
    QRectF area = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    if (m_kind == stSquare || m_kind == stRoundSquare || m_kind == stCircle) {
        const qreal side = qMin(area.width(), area.height());
        // Example: a 100x60 widget with pen width 4 gives the area (2,2,96,56), so the side is 56
        // and the square runs from x 22 to 78 at full height.
        area = QRectF(area.center().x() - side / 2, area.center().y() - side / 2, side, side);
    }
    switch (m_kind) {
    case stRectangle:
    case stSquare:
        painter.drawRect(area);
        break;
    case stRoundRect:
    case stRoundSquare: {
        const qreal radius = qMin(area.width(), area.height()) / 4;
        painter.drawRoundedRect(area, radius, radius);
        break;
    }
    case stEllipse:
    case stCircle:
        painter.drawEllipse(area);
        break;
    }
}

} // namespace toolkit
