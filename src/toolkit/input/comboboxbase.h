#pragma once
// The toolkit's combo box: a QComboBox whose keys go through the key steps (keys.h).
// In a closed drop-down list, its own key-down action takes Up and Down (with or without
// Ctrl) to the previous or next item and fires OnChange, as a choice of the user does;
// F4 and Alt+Down open the list. OnChange never fires for a change made by the program.
// Color is the flat colour of the whole field in every state, as in an edit field; a drop-
// down list is not painted as a shaded button.

#include "toolkit/input/inputcontrol.h"

#include <QComboBox>

namespace toolkit {

class ComboBoxBase : public InputControl<QComboBox> {
    Q_OBJECT
    Q_PROPERTY(qint32 Color READ color WRITE setColor)
    Q_PROPERTY(TComboBoxStyle Style READ Style WRITE setStyle)
    Q_PROPERTY(int DropDownCount READ DropDownCount WRITE setDropDownCount)
    Q_PROPERTY(int ItemHeight READ ItemHeight WRITE setItemHeight)
    Q_PROPERTY(int ItemIndex READ ItemIndex WRITE setItemIndex)
    Q_PROPERTY(QStringList Items READ Items WRITE setItems)
    Q_PROPERTY(bool Sorted READ Sorted WRITE setSorted)
    Q_PROPERTY(QString Text READ Text WRITE setText)
    Q_PROPERTY(toolkit::NotifyEvent OnChange READ onChange WRITE setOnChange)

public:
    enum TComboBoxStyle : quint8 {
        csDropDown,
        csSimple,
        csDropDownList,
        csOwnerDrawFixed,
        csOwnerDrawVariable
    };
    Q_ENUM(TComboBoxStyle)

    explicit ComboBoxBase(QWidget *parent = nullptr);

    TComboBoxStyle Style() const { return m_style; }
    void setStyle(TComboBoxStyle style);
    int DropDownCount() const { return maxVisibleItems(); }
    void setDropDownCount(int count) { setMaxVisibleItems(qMax(1, count)); }
    int ItemHeight() const { return m_itemHeight; }
    void setItemHeight(int height);
    int ItemIndex() const { return currentIndex(); }
    void setItemIndex(int index) { setCurrentIndex(index < count() ? index : -1); }
    QStringList Items() const;
    void setItems(const QStringList &items);
    bool Sorted() const { return m_sorted; }
    void setSorted(bool sorted);
    // The chosen item's text; in a drop-down list, setting it chooses the item of that text.
    QString Text() const { return currentText(); }
    void setText(const QString &text);

    NotifyEvent OnChange;
    NotifyEvent onChange() const { return OnChange; }
    void setOnChange(const NotifyEvent &e) { OnChange = e; }

protected:
    virtual void Change() { OnChange(this); }

    void DefaultKeyDown(quint16 key, ShiftState shift) override;
    void DefaultChar(QChar key, ShiftState shift) override;
    void paintEvent(QPaintEvent *event) override;

private:
    TComboBoxStyle m_style = csDropDown;
    int m_itemHeight = 13;
    bool m_sorted = false;
};

} // namespace toolkit
