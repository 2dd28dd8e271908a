/*
 * Groups the edit field's settings into QObjects whose Qt properties a stored form reads and
 * writes by name. TNumberEdit, TStringEdit and TMaskSpecEdit derive from TEntrySettings, and each
 * of their setters goes through store(), which assigns and emits changed(). TComboBoxEdit and
 * TFocusControl assign plainly and emit nothing. The field's key and paint code calls the getters
 * when it needs a value. TFocusControl only points at neighbours held elsewhere, through guarded
 * pointers.
 */
#pragma once
// The edit field's settings objects. The field owns one of each; a stored form writes
// their properties dotted (Number.Decimal, ComboBox.Items, ...). The stored values are
// private: every setter only stores, and the settings that the field derives its character
// sets from (Number, StringEdit, MaskEdit) tell it so through changed().

#include "engines/edit_types.h"
#include "toolkit/core/colors.h"
#include "toolkit/core/currency.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

// The settings the field derives its character sets from: each setter stores its value and
// says so through changed().
class TEntrySettings : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

signals:
    // A stored value was written.
    void changed();

protected:
    // Emits changed() after every write without comparing with the old value, so writing the value
    // a member already has still notifies the listener. V converts to T in the assignment, which
    // is where the int setters narrow to quint8.
    template <typename T, typename V> void store(T &member, const V &value)
    {
        member = value;
        emit changed();
    }
};

// Settings of a number field. When an unfocused number field paints itself, ownPainting hands
// Space, NumberCount, DecimalShow, CurrText, CurrTextShow and CurrPosition to PaintedNumber.
class TNumberEdit : public TEntrySettings {
    Q_OBJECT
    Q_PROPERTY(bool CursorZeroOver READ getCursorZeroOver WRITE setCursorZeroOver)
    Q_PROPERTY(K_Edit::TCurrencyPos CurrPosition READ getCurrPosition WRITE setCurrPosition)
    Q_PROPERTY(QString CurrText READ getCurrText WRITE setCurrText)
    Q_PROPERTY(bool CurrTextShow READ getCurrTextShow WRITE setCurrTextShow)
    Q_PROPERTY(int Decimal READ getDecimal WRITE setDecimal)
    Q_PROPERTY(int DecimalShow READ getDecimalShow WRITE setDecimalShow)
    Q_PROPERTY(K_Edit::TNumberArea NumberArea READ getNumberArea WRITE setNumberArea)
    Q_PROPERTY(int NumberCount READ getNumberCount WRITE setNumberCount)
    Q_PROPERTY(bool RightAlignment READ getRightAlignment WRITE setRightAlignment)
    Q_PROPERTY(bool NumberNoneDoZero READ getNumberNoneDoZero WRITE setNumberNoneDoZero)
    Q_PROPERTY(bool NumberTextToValue READ getNumberTextToValue WRITE setNumberTextToValue)
    Q_PROPERTY(QChar Space READ getSpace WRITE setSpace)
    Q_PROPERTY(bool Valid READ getValid WRITE setValid)
    Q_PROPERTY(toolkit::Currency ValueMin READ getValueMin WRITE setValueMin)
    Q_PROPERTY(toolkit::Currency ValueMax READ getValueMax WRITE setValueMax)

public:
    explicit TNumberEdit(QObject *parent = nullptr) : TEntrySettings(parent) {}

    // The shared setters of Decimal (1) and DecimalShow (2), ValueMin (1) and ValueMax (2).
    void SetDecimal(int index, quint8 value)
    {
        // Index 1 selects Decimal and any other index selects DecimalShow, so SetDecimal(0, 3)
        // writes DecimalShow.
        store(index == 1 ? m_decimal : m_decimalShow, value);
    }
    void SetValue(int index, toolkit::Currency value)
    {
        // Same rule: 1 writes ValueMin, anything else writes ValueMax.
        store(index == 1 ? m_valueMin : m_valueMax, value);
    }

    bool getCursorZeroOver() const { return m_cursorZeroOver; }
    void setCursorZeroOver(bool v) { store(m_cursorZeroOver, v); }
    K_Edit::TCurrencyPos getCurrPosition() const { return m_currPosition; }
    void setCurrPosition(K_Edit::TCurrencyPos v) { store(m_currPosition, v); }
    QString getCurrText() const { return m_currText; }
    void setCurrText(const QString &v) { store(m_currText, v); }
    bool getCurrTextShow() const { return m_currTextShow; }
    void setCurrTextShow(bool v) { store(m_currTextShow, v); }
    int getDecimal() const { return m_decimal; }
    // The int is cut to quint8 on the way in: 258 stores 2, and -1 stores 255.
    void setDecimal(int v) { SetDecimal(1, static_cast<quint8>(v)); }
    int getDecimalShow() const { return m_decimalShow; }
    void setDecimalShow(int v) { SetDecimal(2, static_cast<quint8>(v)); }
    K_Edit::TNumberArea getNumberArea() const { return m_numberArea; }
    void setNumberArea(K_Edit::TNumberArea v) { store(m_numberArea, v); }
    int getNumberCount() const { return m_numberCount; }
    // Narrowed to quint8 the same way as Decimal before store() assigns it.
    void setNumberCount(int v) { store(m_numberCount, static_cast<quint8>(v)); }
    bool getRightAlignment() const { return m_rightAlignment; }
    void setRightAlignment(bool v) { store(m_rightAlignment, v); }
    bool getNumberNoneDoZero() const { return m_numberNoneDoZero; }
    void setNumberNoneDoZero(bool v) { store(m_numberNoneDoZero, v); }
    bool getNumberTextToValue() const { return m_numberTextToValue; }
    void setNumberTextToValue(bool v) { store(m_numberTextToValue, v); }
    QChar getSpace() const { return m_space; }
    void setSpace(QChar v) { store(m_space, v); }
    bool getValid() const { return m_valid; }
    void setValid(bool v) { store(m_valid, v); }
    toolkit::Currency getValueMin() const { return m_valueMin; }
    void setValueMin(toolkit::Currency v) { SetValue(1, v); }
    toolkit::Currency getValueMax() const { return m_valueMax; }
    void setValueMax(toolkit::Currency v) { SetValue(2, v); }

private:
    bool m_cursorZeroOver = false;
    bool m_valid = false;
    // Both default to two places; DecimalShow is the count that PaintedNumber receives.
    quint8 m_decimal = 2;
    quint8 m_decimalShow = 2;
    toolkit::Currency m_valueMax;
    toolkit::Currency m_valueMin;
    K_Edit::TCurrencyPos m_currPosition = K_Edit::ncCurr_Right;
    QString m_currText = QStringLiteral("Kč");
    bool m_currTextShow = true;
    // Passed to PaintedNumber together with Space on each unfocused paint; no range is checked
    // here beyond the quint8 cut.
    quint8 m_numberCount = 3;
    QChar m_space{' '};
    bool m_rightAlignment = true;
    K_Edit::TNumberArea m_numberArea = K_Edit::naUnspecified;
    bool m_numberNoneDoZero = false;
    bool m_numberTextToValue = true;
};

// Settings of a string field. KeyDown reads ExitString on each key: with esLeft or esLeftRight,
// Left at caret 0 moves to the previous control; with esRight or esLeftRight, Right at the end of
// the text moves to the next. When FiltrUse is on, KeyPress drops printable characters that are
// not in the field's filter set, also in mask fields.
class TStringEdit : public TEntrySettings {
    Q_OBJECT
    Q_PROPERTY(K_Edit::TExitString ExitString READ getExitString WRITE setExitString)
    Q_PROPERTY(QString Filtr READ getFiltr WRITE setFiltr)
    Q_PROPERTY(QString AlignLeftChar READ getAlignLeftChar WRITE setAlignLeftChar)
    Q_PROPERTY(bool FiltrUse READ getFiltrUse WRITE setFiltrUse)

public:
    explicit TStringEdit(QObject *parent = nullptr) : TEntrySettings(parent) {}

    K_Edit::TExitString getExitString() const { return m_exitString; }
    void setExitString(K_Edit::TExitString v) { store(m_exitString, v); }
    QString getFiltr() const { return m_filtr; }
    void setFiltr(const QString &v) { store(m_filtr, v); }
    QString getAlignLeftChar() const { return m_alignLeftChar; }
    // At most one character: the first of what is given.
    void setAlignLeftChar(const QString &value) { store(m_alignLeftChar, value.left(1)); }
    bool getFiltrUse() const { return m_filtrUse; }
    void setFiltrUse(bool v) { store(m_filtrUse, v); }

private:
    QString m_alignLeftChar;
    K_Edit::TExitString m_exitString = K_Edit::esNormal;
    QString m_filtr;
    bool m_filtrUse = false;
};

// Settings of a mask field. Each Backspace or Delete, and each character the field accepts, goes
// to ApplyMaskKey with the current Mask and MaskDelShift, so a change applies from the next key
// on.
class TMaskSpecEdit : public TEntrySettings {
    Q_OBJECT
    Q_PROPERTY(QString Mask READ getMask WRITE setMask)
    Q_PROPERTY(K_Edit::TMaskOn MaskOnEnter READ getMaskOnEnter WRITE setMaskOnEnter)
    Q_PROPERTY(K_Edit::TMaskOn MaskOnExit READ getMaskOnExit WRITE setMaskOnExit)
    Q_PROPERTY(bool MaskDelShift READ getMaskDelShift WRITE setMaskDelShift)

public:
    explicit TMaskSpecEdit(QObject *parent = nullptr) : TEntrySettings(parent) {}

    QString getMask() const { return m_mask; }
    void setMask(const QString &v) { store(m_mask, v); }
    K_Edit::TMaskOn getMaskOnEnter() const { return m_maskOnEnter; }
    void setMaskOnEnter(K_Edit::TMaskOn v) { store(m_maskOnEnter, v); }
    K_Edit::TMaskOn getMaskOnExit() const { return m_maskOnExit; }
    void setMaskOnExit(K_Edit::TMaskOn v) { store(m_maskOnExit, v); }
    bool getMaskDelShift() const { return m_maskDelShift; }
    void setMaskDelShift(bool v) { store(m_maskDelShift, v); }

private:
    QString m_mask;
    K_Edit::TMaskOn m_maskOnEnter = K_Edit::moNone;
    K_Edit::TMaskOn m_maskOnExit = K_Edit::moNone;
    bool m_maskDelShift = false;
};

// Settings of a choice field. It derives from QObject, not TEntrySettings, so its setters only
// assign and emit nothing. KeyDown reads OffDelKey at each Backspace or Delete, and KeyPress reads
// ItemActionKey and Items at each character.
class TComboBoxEdit : public QObject {
    Q_OBJECT
    Q_PROPERTY(qint32 ColorEditOnFocus READ getColorEditOnFocus WRITE setColorEditOnFocus)
    Q_PROPERTY(bool CloseIfMouseLeave READ getCloseIfMouseLeave WRITE setCloseIfMouseLeave)
    Q_PROPERTY(int DropDownCount READ getDropDownCount WRITE setDropDownCount)
    Q_PROPERTY(bool ItemActionKey READ getItemActionKey WRITE setItemActionKey)
    Q_PROPERTY(int ItemIndex READ getItemIndex WRITE setItemIndex)
    Q_PROPERTY(QString Items READ getItems WRITE setItems)
    Q_PROPERTY(bool OffDelKey READ getOffDelKey WRITE setOffDelKey)
    Q_PROPERTY(bool Sorted READ getSorted WRITE setSorted)

public:
    explicit TComboBoxEdit(QObject *parent = nullptr) : QObject(parent) {}

    toolkit::TColor getColorEditOnFocus() const { return m_colorEditOnFocus; }
    void setColorEditOnFocus(toolkit::TColor v) { m_colorEditOnFocus = v; }
    bool getCloseIfMouseLeave() const { return m_closeIfMouseLeave; }
    void setCloseIfMouseLeave(bool v) { m_closeIfMouseLeave = v; }
    int getDropDownCount() const { return m_dropDownCount; }
    void setDropDownCount(int v) { m_dropDownCount = v; }
    bool getItemActionKey() const { return m_itemActionKey; }
    void setItemActionKey(bool v) { m_itemActionKey = v; }
    int getItemIndex() const { return m_itemIndex; }
    void setItemIndex(int v) { m_itemIndex = v; }
    QString getItems() const { return m_items; }
    void setItems(const QString &v) { m_items = v; }
    bool getOffDelKey() const { return m_offDelKey; }
    void setOffDelKey(bool v) { m_offDelKey = v; }
    bool getSorted() const { return m_sorted; }
    void setSorted(bool v) { m_sorted = v; }

private:
    toolkit::TColor m_colorEditOnFocus = toolkit::clInfoBk;
    bool m_closeIfMouseLeave = false;
    int m_dropDownCount = 8;
    // On by default: a typed character looks up an entry through ComboItemByKey, and the text is
    // replaced only when the found entry differs from it.
    bool m_itemActionKey = true;
    int m_itemIndex = -1;
    QString m_items;
    // Off by default, so Backspace or Delete empties a choice field and consumes the key; when it
    // is on, the key goes on through focus moving, the button shortcut and the base edit.
    bool m_offDelKey = false;
    bool m_sorted = false;
};

// The controls that Up and Down move the focus to. Not owned: the form holds them.
class TFocusControl : public QObject {
    Q_OBJECT
    Q_PROPERTY(QWidget *Up READ getUp WRITE setUp)
    Q_PROPERTY(QWidget *Down READ getDown WRITE setDown)

public:
    explicit TFocusControl(QObject *parent = nullptr) : QObject(parent) {}

    QWidget *getUp() const { return m_up; }
    void setUp(QWidget *w) { m_up = w; }
    QWidget *getDown() const { return m_down; }
    void setDown(QWidget *w) { m_down = w; }

private:
    // A guarded pointer: once the widget is destroyed the getter returns null, and moveFocus then
    // falls back to SelectNextControl, as it also does for a disabled or hidden neighbour.
    QPointer<QWidget> m_up;
    QPointer<QWidget> m_down;
};
