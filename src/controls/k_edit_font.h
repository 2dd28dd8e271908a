#pragma once
// ButtonFont of the edit field: the side button's font while the button exists, the
// field's own font otherwise. A stored form writes it as ButtonFont.Charset, .Color,
// .Height, .Name and .Style.

#include "toolkit/core/colors.h"

#include <QFont>
#include <QObject>
#include <functional>

class TFontProxy : public QObject {
    Q_OBJECT
    Q_PROPERTY(int Charset READ charset WRITE setCharset)
    Q_PROPERTY(qint32 Color READ color WRITE setColor)
    Q_PROPERTY(int Height READ height WRITE setHeight)
    Q_PROPERTY(QString Name READ name WRITE setName)
    Q_PROPERTY(TFontStyles Style READ style WRITE setStyle)

public:
    enum TFontStyle { fsBold = 0x1, fsItalic = 0x2, fsUnderline = 0x4, fsStrikeOut = 0x8 };
    Q_DECLARE_FLAGS(TFontStyles, TFontStyle)
    Q_FLAG(TFontStyles)

    // target gives the widget whose font is meant at the moment of each access.
    TFontProxy(std::function<QWidget *()> target, QObject *parent);

    int charset() const { return m_charset; }
    void setCharset(int charset) { m_charset = charset; }
    toolkit::TColor color() const;
    void setColor(toolkit::TColor color);
    // Negative: the height of the characters in pixels.
    int height() const;
    void setHeight(int height);
    QString name() const;
    void setName(const QString &name);
    TFontStyles style() const;
    void setStyle(TFontStyles style);

    // Copies a whole font into the target.
    void assign(const QFont &font);

private:
    std::function<QWidget *()> m_target;
    int m_charset = 1; // DEFAULT_CHARSET
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TFontProxy::TFontStyles)
