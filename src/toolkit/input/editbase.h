#pragma once
// The single-line edit control of the toolkit: a QLineEdit whose keys go through the key
// steps (see keys.h), with the classic edit's properties and events. Backspace, Ctrl+V,
// Ctrl+C, Ctrl+X and Ctrl+Z act in the character step; Delete, Shift+Delete,
// Ctrl+Insert, Shift+Insert and the caret keys in the key-down step.
//
// The editing keys that users expect of any line edit act in the same steps, as the
// control's own actions after KeyDown and KeyPress, so a handler that consumes them stops
// them: in the key-down step Ctrl+A selects the whole text and Ctrl+Delete deletes up to
// the end of the word; in the character step Ctrl+Backspace (#8 with Ctrl) deletes back to
// the start of the word and Ctrl+Shift+Z (#26 with Shift) redoes. With a selection the two
// word keys delete the selection.

#include "toolkit/input/inputcontrol.h"

#include <QLineEdit>

namespace toolkit {

class EditBase : public InputControl<QLineEdit> {
    Q_OBJECT
    Q_PROPERTY(qint32 Color READ color WRITE setColor)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE setReadOnly)
    Q_PROPERTY(int MaxLength READ MaxLength WRITE setMaxLength)
    Q_PROPERTY(QString Text READ text WRITE setText)
    Q_PROPERTY(toolkit::NotifyEvent OnEnter READ onEnter WRITE setOnEnter)
    Q_PROPERTY(toolkit::NotifyEvent OnExit READ onExit WRITE setOnExit)
    Q_PROPERTY(toolkit::NotifyEvent OnChange READ onChange WRITE setOnChange)

public:
    explicit EditBase(QWidget *parent = nullptr);

    bool ReadOnly() const { return isReadOnly(); }
    // 0 means no limit, as in the classic edit.
    int MaxLength() const { return m_maxLength; }
    void setMaxLength(int length);

    // The caret or the start of the selection; setting it collapses the selection.
    int SelStart() const;
    void setSelStart(int start);
    int SelLength() const;
    void setSelLength(int length);
    QString SelText() const { return selectedText(); }
    void setSelText(const QString &text); // replaces the selection

    // What an assistive technology reads as the edit's text and value: what the user sees
    // in it. The edit's text as it shows it (a password hidden); a control that paints
    // something else while unfocused tells that.
    virtual QString accessibleText() const { return displayText(); }

    NotifyEvent OnEnter;
    NotifyEvent OnExit;
    NotifyEvent OnChange;

    NotifyEvent onEnter() const { return OnEnter; }
    void setOnEnter(const NotifyEvent &e) { OnEnter = e; }
    NotifyEvent onExit() const { return OnExit; }
    void setOnExit(const NotifyEvent &e) { OnExit = e; }
    NotifyEvent onChange() const { return OnChange; }
    void setOnChange(const NotifyEvent &e) { OnChange = e; }

protected:
    // Focus in: SetFocused(true), the select-all of the platform (not when the focus came
    // by the mouse), DoEnter. Focus out: SetFocused(false), DoExit. Activation of another
    // window is no focus change between controls and runs none of them. When the control
    // asked for the focus back while it was left (RequestFocusLater), the focus coming
    // back runs SetFocused(true) and FocusReturned instead: the visit goes on, with the
    // text and caret as the leaving left them.
    virtual void SetFocused(bool focused) { Q_UNUSED(focused); }
    void DoEnter() override { OnEnter(this); }
    void DoExit() override { OnExit(this); }
    virtual void FocusReturned() {}
    // Every change of the text, typed or assigned.
    virtual void Change() { OnChange(this); }

    void DefaultKeyDown(quint16 key, ShiftState shift) override;
    void DefaultChar(QChar key, ShiftState shift) override;

    void FocusEntered(FocusSteps::Entry entry, Qt::FocusReason reason) override;
    void FocusLeft() override;

    // Ctrl+Delete (forward) and Ctrl+Backspace: the selection, else up to the word's end or
    // back to its start.
    void deleteWord(bool forward);

private:
    int m_maxLength = 0;
};

} // namespace toolkit
