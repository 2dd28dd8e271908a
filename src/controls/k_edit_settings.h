#pragma once
// The edit field's settings objects. The field owns one of each; a stored form writes
// their properties dotted (Number.Decimal, ComboBox.Items, ...). Every setter only stores.

#include "engines/edit_types.h"
#include "toolkit/core/colors.h"
#include "toolkit/core/currency.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

class TNumberEdit : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool CursorZeroOver MEMBER CursorZeroOver)
    Q_PROPERTY(K_Edit::TCurrencyPos CurrPosition MEMBER CurrPosition)
    Q_PROPERTY(QString CurrText MEMBER CurrText)
    Q_PROPERTY(bool CurrTextShow MEMBER CurrTextShow)
    Q_PROPERTY(int Decimal READ getDecimal WRITE setDecimal)
    Q_PROPERTY(int DecimalShow READ getDecimalShow WRITE setDecimalShow)
    Q_PROPERTY(K_Edit::TNumberArea NumberArea MEMBER NumberArea)
    Q_PROPERTY(int NumberCount READ getNumberCount WRITE setNumberCount)
    Q_PROPERTY(bool RightAlignment MEMBER RightAlignment)
    Q_PROPERTY(bool NumberNoneDoZero MEMBER NumberNoneDoZero)
    Q_PROPERTY(bool NumberTextToValue MEMBER NumberTextToValue)
    Q_PROPERTY(QChar Space MEMBER Space)
    Q_PROPERTY(bool Valid MEMBER Valid)
    Q_PROPERTY(toolkit::Currency ValueMin READ getValueMin WRITE setValueMin)
    Q_PROPERTY(toolkit::Currency ValueMax READ getValueMax WRITE setValueMax)

public:
    explicit TNumberEdit(QObject *parent = nullptr) : QObject(parent) {}

    K_Edit::CharSet FAllowedChars;
    QChar FDecimalSeparator{0};
    bool CursorZeroOver = false;
    bool Valid = false;
    quint8 Decimal = 2;
    quint8 DecimalShow = 2;
    toolkit::Currency ValueMax;
    toolkit::Currency ValueMin;
    K_Edit::TCurrencyPos CurrPosition = K_Edit::ncCurr_Right;
    QString CurrText = QStringLiteral("Kč");
    bool CurrTextShow = true;
    quint8 NumberCount = 3;
    QChar Space{' '};
    bool RightAlignment = true;
    K_Edit::TNumberArea NumberArea = K_Edit::naUnspecified;
    bool NumberNoneDoZero = false;
    bool NumberTextToValue = true;

    // The shared setters of Decimal (1) and DecimalShow (2), ValueMin (1) and ValueMax (2).
    void SetDecimal(int index, quint8 value) { (index == 1 ? Decimal : DecimalShow) = value; }
    void SetValue(int index, toolkit::Currency value)
    {
        (index == 1 ? ValueMin : ValueMax) = value;
    }

    int getDecimal() const { return Decimal; }
    void setDecimal(int v) { SetDecimal(1, static_cast<quint8>(v)); }
    int getDecimalShow() const { return DecimalShow; }
    void setDecimalShow(int v) { SetDecimal(2, static_cast<quint8>(v)); }
    int getNumberCount() const { return NumberCount; }
    void setNumberCount(int v) { NumberCount = static_cast<quint8>(v); }
    toolkit::Currency getValueMin() const { return ValueMin; }
    void setValueMin(toolkit::Currency v) { SetValue(1, v); }
    toolkit::Currency getValueMax() const { return ValueMax; }
    void setValueMax(toolkit::Currency v) { SetValue(2, v); }
};

class TStringEdit : public QObject {
    Q_OBJECT
    Q_PROPERTY(K_Edit::TExitString ExitString MEMBER ExitString)
    Q_PROPERTY(QString Filtr MEMBER Filtr)
    Q_PROPERTY(QString AlignLeftChar READ getAlignLeftChar WRITE setAlignLeftChar)
    Q_PROPERTY(bool FiltrUse MEMBER FiltrUse)

public:
    explicit TStringEdit(QObject *parent = nullptr) : QObject(parent) {}

    QString AlignLeftChar; // at most one character
    K_Edit::TExitString ExitString = K_Edit::esNormal;
    QString Filtr;
    bool FiltrUse = false;
    K_Edit::CharSet FFiltrChars;

    QString getAlignLeftChar() const { return AlignLeftChar; }
    void setAlignLeftChar(const QString &value) { AlignLeftChar = value.left(1); }
};

class TMaskSpecEdit : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Mask MEMBER Mask)
    Q_PROPERTY(K_Edit::TMaskOn MaskOnEnter MEMBER MaskOnEnter)
    Q_PROPERTY(K_Edit::TMaskOn MaskOnExit MEMBER MaskOnExit)
    Q_PROPERTY(bool MaskDelShift MEMBER MaskDelShift)

public:
    explicit TMaskSpecEdit(QObject *parent = nullptr) : QObject(parent) {}

    QString Mask;
    K_Edit::TMaskOn MaskOnEnter = K_Edit::moNone;
    K_Edit::TMaskOn MaskOnExit = K_Edit::moNone;
    bool MaskDelShift = false;
    K_Edit::CharSet FMaskChars;
    QString FMaskCharList;
};

class TComboBoxEdit : public QObject {
    Q_OBJECT
    Q_PROPERTY(qint32 ColorEditOnFocus MEMBER ColorEditOnFocus)
    Q_PROPERTY(bool CloseIfMouseLeave MEMBER CloseIfMouseLeave)
    Q_PROPERTY(int DropDownCount MEMBER DropDownCount)
    Q_PROPERTY(bool ItemActionKey MEMBER ItemActionKey)
    Q_PROPERTY(int ItemIndex MEMBER ItemIndex)
    Q_PROPERTY(QString Items MEMBER Items)
    Q_PROPERTY(bool OffDelKey MEMBER OffDelKey)
    Q_PROPERTY(bool Sorted MEMBER Sorted)

public:
    explicit TComboBoxEdit(QObject *parent = nullptr) : QObject(parent) {}

    toolkit::TColor ColorEditOnFocus = toolkit::clInfoBk;
    bool CloseIfMouseLeave = false;
    int DropDownCount = 8;
    bool ItemActionKey = true;
    int ItemIndex = -1;
    QString Items;
    bool OffDelKey = false;
    bool Sorted = false;
};

// The controls that Up and Down move the focus to. Not owned: the form holds them.
class TFocusControl : public QObject {
    Q_OBJECT
    Q_PROPERTY(QWidget *Up READ getUp WRITE setUp)
    Q_PROPERTY(QWidget *Down READ getDown WRITE setDown)

public:
    explicit TFocusControl(QObject *parent = nullptr) : QObject(parent) {}

    QPointer<QWidget> Up;
    QPointer<QWidget> Down;

    QWidget *getUp() const { return Up; }
    void setUp(QWidget *w) { Up = w; }
    QWidget *getDown() const { return Down; }
    void setDown(QWidget *w) { Down = w; }
};
