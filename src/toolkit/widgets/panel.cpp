/*
 * Draws a filled, framed area with an optional one-line caption. setBevels folds the outer bevel,
 * the inner bevel and the border into QFrame's single frame style and line width. paintEvent lets
 * QFrame draw that frame and then draws the caption over the contents rectangle. The setters only
 * store their value and call update(), so a change shows at the next paint.
 */
#include "toolkit/widgets/panel.h"

#include <QPainter>

namespace toolkit {

Panel::Panel(QWidget *parent) : QFrame(parent)
{
    setAutoFillBackground(true);
    setBevels(bvRaised, bvNone, 1, false);
}

void Panel::setCaption(const QString &caption)
{
    m_caption = caption;
    update();
}

void Panel::setCaptionAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    update();
}

void Panel::setBevels(Bevel outer, Bevel inner, int width, bool singleBorder)
{
    // QFrame draws one bevel; its width stands for all the bevels and the border together.
    const int bevels = (outer != bvNone ? 1 : 0) + (inner != bvNone ? 1 : 0);
    // Example: a raised outer bevel, a lowered inner one, width 2 and a border give 2*2+1 = 5; a
    // negative width counts as 0.
    const int lineWidth = bevels * qMax(0, width) + (singleBorder ? 1 : 0);
    const Bevel shown = outer != bvNone ? outer : inner;
    if (lineWidth == 0) {
        setFrameStyle(QFrame::NoFrame);
        return;
    }
    if (bevels == 0 || shown == bvSpace) {
        setFrameStyle(QFrame::Box | QFrame::Plain);
    } else {
        setFrameStyle(QFrame::Panel | (shown == bvLowered ? QFrame::Sunken : QFrame::Raised));
    }
    setLineWidth(lineWidth);
}

void Panel::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    if (m_caption.isEmpty())
        return;
    QPainter painter(this);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(contentsRect(), static_cast<int>(m_alignment) | Qt::TextSingleLine, m_caption);
}

} // namespace toolkit
