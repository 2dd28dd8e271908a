#pragma once
// The drop-down list of a choice field (EditType teComboBox): a small frameless window right
// under the field, holding a TCombo with the field's ComboBox.Items, shown modally. The
// list shows each entry without its value mark and writes the chosen entry's value into
// the field.
//
// The list closes with a choice on a double click or Enter; without one on Escape, a press
// of the right mouse button in the list, a request to close the window, and, with
// ComboBox.CloseIfMouseLeave, the mouse leaving the list after it has been inside it. Other
// clicks do not close it. Only one list exists at a time, while ShowComboList runs;
// shownComboForm() and shownComboList() give it then and are null otherwise.

#include "k_box.h"

#include <QPoint>
#include <QStringList>

class TKEdit;
class QEnterEvent;

namespace toolkit {
class Form;
}

// A mouse button going down: Sender, Button, Shift, X, Y (in the control's client area).
using TMouseEvent = toolkit::Event<QObject *, Qt::MouseButton, toolkit::ShiftState, int, int>;

class TCombo : public TKListBox {
    Q_OBJECT

public:
    explicit TCombo(QWidget *parent = nullptr);

    // The value of each row, in list order.
    const QStringList &values() const { return FValues; }
    void setValues(const QStringList &values) { FValues = values; }
    // ComboBox.CloseIfMouseLeave for this showing.
    void setCloseOnLeave(bool close) { FCloseOnLeave = close; }

    toolkit::NotifyEvent OnMouseEnter;
    toolkit::NotifyEvent OnMouseLeave;
    TMouseEvent OnMouseDown;

    // The handlers ShowComboList binds; they close the shown list and do nothing while no
    // list is shown.
    void ComboListBoxDblClick(QObject *Sender);             // closes with the choice
    void ComboListBoxKeyPress(QObject *Sender, QChar &Key); // #13 chooses, #27 cancels
    void ComboListBoxMouseDown(QObject *Sender, Qt::MouseButton Button, toolkit::ShiftState Shift,
                               int X, int Y); // the right button cancels

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QStringList FValues;
    bool FMouseEntered = false; // the mouse has been inside the list since it came up
    bool FCloseOnLeave = false;
};

namespace K_Edit {

// The shown list's window and the list; null while no list is shown. Only ShowComboList
// makes and frees them.
toolkit::Form *shownComboForm();
TCombo *shownComboList();

// Shows the list of the field modally, under the field whose client area starts at the
// screen point pos - (edit's Left, Top), and writes the value of the chosen row into the
// field's text. The field has ComboBox.ColorEditOnFocus while the list is shown and
// ColorOnFocus afterwards. The window and the list are gone when it returns, whatever
// happened. While a list is shown it does nothing.
void ShowComboList(QPoint pos, TKEdit *edit);

} // namespace K_Edit
