// Implements k_edit.h: the side button's layout and the field's own painting.

#include "k_edit.h"

#include "engines/painted_text.h"
#include "toolkit/widgets/guard.h"

#include <QPainter>
#include <QResizeEvent>
#include <QStyleOptionFrame>
#include <QToolButton>

using namespace K_Edit;

// --- side button ------------------------------------------------------------------------

void TKEdit::setButtonVisible(bool visible)
{
    delete FButton;
    FButton = nullptr;
    if (visible) {
        FButton = new QToolButton(this);
        FButton->setFocusPolicy(Qt::NoFocus); // it never takes the focus from the field
        FButton->resize(ButtonWidth, height());
        FButton->hide();
        // It takes the field's font and text colour, but not the field's colour, which
        // changes with the focus: it stays a button.
        QPalette palette;
        palette.setColor(QPalette::Button, toolkit::toQColor(toolkit::clBtnFace));
        FButton->setPalette(palette);
        FButton->setCursor(Qt::PointingHandCursor);
        connect(FButton, &QToolButton::clicked, this,
                [this] { toolkit::Guard([this] { ButtonClick(); }); });
        FButton->setText(ButtonCaption);
        FButton->setAccessibleName(sideButtonName());
        FButton->show();
    }
    ButtonVisible = visible;
    UpdateButtonLayout();
    update();
}

void TKEdit::setButtonWidth(int width)
{
    if (!FButton)
        return;
    ButtonWidth = qMax(MinButtonWidth, width);
    if (ButtonWidth > this->width())
        ButtonWidth = this->width();
    const QMargins m = textMargins();
    setTextMargins(m.left(), m.top(), ButtonWidth + 2, m.bottom());
    UpdateButtonLayout();
    update();
}

void TKEdit::setButtonCaption(const QString &caption)
{
    ButtonCaption = caption;
    if (FButton) {
        FButton->setText(caption);
        update();
    }
}

void TKEdit::UpdateButtonLayout()
{
    if (!FButton)
        return;
    const int b = FButton->isHidden() ? 0 : ButtonWidth;
    // Flush with the right, top and bottom of the client area. A line edit has no
    // formatting rectangle of its own to shorten as well: the typed text keeps clear of the
    // button by the right text margin that ButtonWidth sets.
    FButton->setGeometry(ClientInset + width() - b - 4, ClientInset, b, height() - 4);
}

void TKEdit::resizeEvent(QResizeEvent *event)
{
    toolkit::EditBase::resizeEvent(event);
    UpdateButtonLayout();
}

// --- painting ---------------------------------------------------------------------------

Qt::Alignment TKEdit::paintedAlignment() const
{
    Qt::Alignment a = FAlignment & Qt::AlignHorizontal_Mask;
    if (isRightToLeft()) {
        if (a & Qt::AlignLeft)
            a = Qt::AlignRight;
        else if (a & Qt::AlignRight)
            a = Qt::AlignLeft;
    }
    return a;
}

QPoint TKEdit::CalcTextMargins() const
{
    // Inside the client area: the text margin plus one pixel of the sunken border.
    const int border = hasFrame() ? 1 : 0;
    return QPoint(textMargins().left() + border, border);
}

const TKEdit::PaintMeasures &TKEdit::paintMeasures(const QString &painted) const
{
    PaintMeasures &m = m_paintMeasures;
    const QFontMetrics fm = fontMetrics();
    if (m.metrics == fm && m.text == text() && m.painted == painted)
        return m;
    m.metrics = fm;
    m.text = text();
    m.painted = painted;
    // The line height as the edit takes it for its own text.
    m.lineHeight = qMax(fm.boundingRect(m.text).height(), fm.height());
    m.paintedWidth = fm.horizontalAdvance(painted);
    return m;
}

TKEdit::OwnPaint TKEdit::ownPainting() const
{
    OwnPaint paint;
    const Qt::Alignment a = paintedAlignment();
    paint.own = isNumberType(EditType) ? !FFocused : !(FFocused || (a & Qt::AlignLeft));
    if (!paint.own)
        return paint;

    PaintedNumber settings;
    settings.type = EditType;
    settings.space = Number->getSpace();
    settings.decimalSeparator = m_entry.decimalSeparator;
    settings.numberCount = Number->getNumberCount();
    settings.decimalShow = Number->getDecimalShow();
    settings.currText = Number->getCurrText();
    settings.currTextShow = Number->getCurrTextShow();
    settings.currPosition = Number->getCurrPosition();
    if (echoMode() == QLineEdit::Password || echoMode() == QLineEdit::PasswordEchoOnEdit)
        settings.passwordChar = QChar(
            char16_t(style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, this)));
    paint.text = PaintedText(text(), settings);

    const int inset = hasFrame() ? ClientInset : 0;
    paint.clip = QRect(inset, inset, width() - 2 * inset, height() - 2 * inset);
    const PaintMeasures &measures = paintMeasures(paint.text);
    const QFontMetrics &fm = measures.metrics;
    const QPoint margins = CalcTextMargins();
    const int left = PaintedTextLeft(a, paint.clip.width(), measures.paintedWidth, margins.x());

    // The line as the edit places it, so that the text does not move up or down when the
    // field gains or loses the focus: centred in the edit's contents by the font's height.
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    const QRect contents = style()
                               ->subElementRect(QStyle::SE_LineEditContents, &panel, this)
                               .marginsRemoved(textMargins());
    const int top = contents.y() + (contents.height() - measures.lineHeight + 1) / 2;
    paint.origin = QPoint(paint.clip.x() + left, top + fm.ascent());
    paint.color = isEnabled() ? palette().color(QPalette::Active, QPalette::Text)
                              : toolkit::toQColor(toolkit::clGrayText);
    return paint;
}

void TKEdit::paintEvent(QPaintEvent *event)
{
    bool own = false;
    toolkit::Guard([&] {
        // A colour given to an unfocused or disabled field lasts until it is painted.
        const toolkit::TColor wanted = !isEnabled() ? ColorOnDisabled : FColorNormal;
        if ((!isEnabled() || !FFocused) && color() != wanted)
            setColor(wanted);

        const OwnPaint paint = ownPainting();
        own = paint.own;
        if (!own)
            return;
        QPainter p(this);
        QStyleOptionFrame panel;
        initStyleOption(&panel);
        style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &p, this);
        p.setClipRect(paint.clip);
        p.setLayoutDirection(layoutDirection());
        p.setFont(font());
        p.setPen(paint.color);
        p.drawText(paint.origin, paint.text);
    });
    if (!own)
        toolkit::EditBase::paintEvent(event);
}
