#pragma once
// The base of our windows: a dialog read from a form file, with the classic window's events
// and its modal showing by exec() (a nested loop, so timers and page loads go on).
//
// When each event runs (every handler inside Guard):
//   OnCreate   once the form file has been read and every control's Loaded has run;
//   OnShow     each time the window is shown;
//   OnActivate each time the window becomes the active window;
//   OnClose    exactly once each time a shown window closes: by its close box, by close(),
//              or by done() / accept() / reject() (a button's ModalResult included);
//              the window hides afterwards;
//   OnDestroy  by DoDestroy(), which the owner calls before it deletes the form (a slot of
//              a derived form can no longer be called from this class's destructor).
// Escape presses the cancel button and does nothing in a form that has none.

#include "toolkit/core/component.h"
#include "toolkit/core/keypreview.h"

#include <QDialog>

class QPushButton;

namespace toolkit {

class Form : public QDialog, public Component, public KeyPreviewTarget {
    Q_OBJECT

public:
    enum TPosition : quint8 {
        poDesigned,
        poDefault,
        poDefaultPosOnly,
        poDefaultSizeOnly,
        poScreenCenter,
        poDesktopCenter,
        poMainFormCenter,
        poOwnerFormCenter
    };
    Q_ENUM(TPosition)
    enum TBorderStyle : quint8 {
        bsNone,
        bsSingle,
        bsSizeable,
        bsDialog,
        bsToolWindow,
        bsSizeToolWin
    };
    Q_ENUM(TBorderStyle)
    enum TBorderIcon : quint8 { biSystemMenu = 1, biMinimize = 2, biMaximize = 4, biHelp = 8 };
    Q_DECLARE_FLAGS(TBorderIcons, TBorderIcon)
    Q_FLAG(TBorderIcons)

    explicit Form(QWidget *parent = nullptr);
    ~Form() override;

    // The window sees keys before its controls do (OnKeyDown, OnKeyPress).
    bool KeyPreview = false;
    bool keyPreview() const { return KeyPreview; }
    void setKeyPreview(bool preview) { KeyPreview = preview; }

    NotifyEvent OnShow;
    NotifyEvent OnClose;
    NotifyEvent OnActivate;
    NotifyEvent OnCreate;
    NotifyEvent OnDestroy;
    KeyEvent OnKeyDown;
    KeyPressEvent OnKeyPress;

    // Where the window goes each time it is shown: centred on the screen or the desktop, on
    // its owner (the parent's window, else the main form) or the main form, or left where the
    // form file put it.
    TPosition position() const { return m_position; }
    void setPosition(TPosition position) { m_position = position; }
    // The frame and the title bar's buttons: a normal window by default (minimise and
    // maximise); bsDialog gives a dialog frame with a close box only.
    TBorderStyle borderStyle() const { return m_borderStyle; }
    void setBorderStyle(TBorderStyle style);
    TBorderIcons borderIcons() const { return m_borderIcons; }
    void setBorderIcons(TBorderIcons icons);

    // The window's default button (Enter) and its cancel button (Escape), among its own
    // controls; nullptr when it has none (see dialogbuttons.h).
    QPushButton *defaultButton() const;
    QPushButton *cancelButton() const;

    // True while exec() shows the window.
    bool isShownModal() const { return m_modalDepth > 0 && isVisible(); }

    // The first form made: the program's main window.
    static Form *mainForm();

    int exec() override;
    void done(int result) override;

    // Run OnCreate and OnDestroy (once each).
    void DoCreate();
    void DoDestroy();

    bool keyPreviewActive() const override { return KeyPreview; }
    void previewKeyDown(quint16 &key, ShiftState shift) override;
    void previewKeyPress(QChar &key) override;

    void setVisible(bool visible) override;

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void updateWindowFlags();
    void placeByPosition();

    TPosition m_position = poDesigned;
    TBorderStyle m_borderStyle = bsSizeable;
    TBorderIcons m_borderIcons = TBorderIcons(biSystemMenu | biMinimize | biMaximize);
    int m_modalDepth = 0;
    bool m_closing = false;
    bool m_created = false;
    bool m_destroyed = false;
};

} // namespace toolkit

Q_DECLARE_OPERATORS_FOR_FLAGS(toolkit::Form::TBorderIcons)
