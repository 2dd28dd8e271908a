/*
 * Maps the edit's ButtonFont properties onto a widget's font. Each accessor except the charset
 * ones calls the target function again, so it reads or writes whichever widget that function
 * returns at that moment. Height, name and style copy the widget's QFont, change it and set it
 * back.
 */
#include "k_edit_font.h"

#include "toolkit/forms/fonts.h"

#include <QPalette>
#include <QWidget>

TFontProxy::TFontProxy(std::function<QWidget *()> target, QObject *parent)
    : QObject(parent), m_target(std::move(target))
{
}

toolkit::TColor TFontProxy::color() const
{
    return toolkit::fontColor(m_target());
}

void TFontProxy::setColor(toolkit::TColor color)
{
    toolkit::setFontColor(m_target(), color);
}

int TFontProxy::height() const
{
    const QFont f = m_target()->font();
    // A pixel-sized font gives minus its pixel size; a point-sized one converts at 96 per inch, so
    // 9 pt gives -12.
    return f.pixelSize() > 0 ? -f.pixelSize() : -qRound(f.pointSizeF() * 96.0 / 72.0);
}

void TFontProxy::setHeight(int height)
{
    QWidget *w = m_target();
    QFont f = w->font();
    // The sign is dropped and zero is raised to 1, so -12 and 12 both set 12 pixels.
    f.setPixelSize(qMax(1, qAbs(height)));
    w->setFont(f);
}

QString TFontProxy::name() const
{
    return m_target()->font().family();
}

void TFontProxy::setName(const QString &name)
{
    QWidget *w = m_target();
    QFont f = w->font();
    f.setFamilies(toolkit::fontFamilies(name));
    w->setFont(f);
}

TFontProxy::TFontStyles TFontProxy::style() const
{
    const QFont f = m_target()->font();
    TFontStyles s;
    s.setFlag(fsBold, f.bold());
    s.setFlag(fsItalic, f.italic());
    s.setFlag(fsUnderline, f.underline());
    s.setFlag(fsStrikeOut, f.strikeOut());
    return s;
}

void TFontProxy::setStyle(TFontStyles style)
{
    QWidget *w = m_target();
    QFont f = w->font();
    f.setBold(style & fsBold);
    f.setItalic(style & fsItalic);
    f.setUnderline(style & fsUnderline);
    f.setStrikeOut(style & fsStrikeOut);
    w->setFont(f);
}

void TFontProxy::assign(const QFont &font)
{
    m_target()->setFont(font);
}
