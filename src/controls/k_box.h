#pragma once
// List and combo boxes for keyboard-driven forms: they take a focus colour while they hold
// the focus, take ColorOnDisabled when their form loads them disabled, and let Enter and
// the Up and Down keys move the focus to the next or previous control, as Tab does.

#include "toolkit/input/comboboxbase.h"
#include "toolkit/input/listboxbase.h"

#include <QObject>

namespace K_Box {
Q_NAMESPACE

// keyInLine: the plain arrow keys move the focus along the form (each class has its rule);
// keyEnter: Enter counts as the Down key; keyDownUp: without it the boxes add no key handling.
enum TKeyLikeTabFlag : quint8 { keyInLine = 0x01, keyEnter = 0x02, keyDownUp = 0x04 };
Q_DECLARE_FLAGS(TKeyLikeTab, TKeyLikeTabFlag)
Q_FLAG_NS(TKeyLikeTab)

// Ctrl is down: set when Ctrl goes down in a box with keyDownUp, cleared when Ctrl comes up
// in any of these boxes. Shared by every box of both classes; the keyboard is not asked.
extern bool CtrlDown;

inline const QString Version = QStringLiteral("1.18");

} // namespace K_Box

Q_DECLARE_OPERATORS_FOR_FLAGS(K_Box::TKeyLikeTab)

// What the list box and the combo box add alike: their events, colours, key handling and
// version. The stored properties are declared by each class, for the property system.
struct TKBoxSettings {
    explicit TKBoxSettings(K_Box::TKeyLikeTab keyLikeTab, toolkit::TColor color)
        : SavedColor(color), m_keyLikeTab(keyLikeTab)
    {
    }

    toolkit::NotifyEvent OnEnter;
    toolkit::NotifyEvent OnExit;
    toolkit::TColor ColorOnDisabled = toolkit::clBtnFace;
    toolkit::TColor ColorOnFocus = toolkit::clPaleYellow;
    toolkit::TColor SavedColor;
    bool ColorOnFocusActive = true;

    K_Box::TKeyLikeTab KeyLikeTab() const { return m_keyLikeTab; }
    void setKeyLikeTab(K_Box::TKeyLikeTab value) { m_keyLikeTab = value; }
    QString Version() const { return K_Box::Version; }
    void setVersion(const QString &) {}

    toolkit::NotifyEvent onEnter() const { return OnEnter; }
    void setOnEnter(const toolkit::NotifyEvent &e) { OnEnter = e; }
    toolkit::NotifyEvent onExit() const { return OnExit; }
    void setOnExit(const toolkit::NotifyEvent &e) { OnExit = e; }

protected:
    K_Box::TKeyLikeTab m_keyLikeTab;
};

class TKListBox : public toolkit::ListBoxBase, public TKBoxSettings {
    Q_OBJECT
    Q_PROPERTY(toolkit::NotifyEvent OnEnter READ onEnter WRITE setOnEnter)
    Q_PROPERTY(toolkit::NotifyEvent OnExit READ onExit WRITE setOnExit)
    Q_PROPERTY(qint32 ColorOnDisabled MEMBER ColorOnDisabled)
    Q_PROPERTY(qint32 ColorOnFocus MEMBER ColorOnFocus)
    Q_PROPERTY(bool ColorOnFocusActive MEMBER ColorOnFocusActive)
    Q_PROPERTY(K_Box::TKeyLikeTab KeyLikeTab READ KeyLikeTab WRITE setKeyLikeTab)
    Q_PROPERTY(QString Version READ Version WRITE setVersion)

public:
    explicit TKListBox(QWidget *parent = nullptr);

    void Loaded() override;
    void KeyDown(quint16 &key, toolkit::ShiftState shift) override;
    void KeyUp(quint16 &key, toolkit::ShiftState shift) override;

protected:
    void DoEnter() override;
    void DoExit() override;
};

class TKComboBox : public toolkit::ComboBoxBase, public TKBoxSettings {
    Q_OBJECT
    Q_PROPERTY(toolkit::NotifyEvent OnEnter READ onEnter WRITE setOnEnter)
    Q_PROPERTY(toolkit::NotifyEvent OnExit READ onExit WRITE setOnExit)
    Q_PROPERTY(qint32 ColorOnDisabled MEMBER ColorOnDisabled)
    Q_PROPERTY(qint32 ColorOnFocus MEMBER ColorOnFocus)
    Q_PROPERTY(bool ColorOnFocusActive MEMBER ColorOnFocusActive)
    Q_PROPERTY(K_Box::TKeyLikeTab KeyLikeTab READ KeyLikeTab WRITE setKeyLikeTab)
    Q_PROPERTY(QString Version READ Version WRITE setVersion)

public:
    explicit TKComboBox(QWidget *parent = nullptr);

    void Loaded() override;
    void KeyDown(quint16 &key, toolkit::ShiftState shift) override;
    void KeyUp(quint16 &key, toolkit::ShiftState shift) override;

protected:
    void DoEnter() override;
    void DoExit() override;
};
