#pragma once
// TKEdit: the program's single-line entry field. Typed entry by EditType (currency, float,
// integer, string, mask, drop-down choice), number text and Value, masks, focus colours,
// Enter and the arrow keys as Tab, the completion and checks on leaving, an optional side
// button, and its own painting of an unfocused number. Its engines (number text and
// checks, mask, date and time revision, choice lookups, painted text) are free functions
// in engines/.
//
// The field's code is in four files: k_edit.cpp (values, loading, entering, leaving),
// k_edit_keys.cpp (the key and character steps, focus moves), k_edit_paint.cpp (the
// side button's layout and the field's own painting) and k_edit_accessible.cpp (what a
// screen reader reads of it).

#include "engines/edit_types.h"
#include "k_edit_font.h"
#include "k_edit_settings.h"
#include "toolkit/input/editbase.h"

#include <QFontMetrics>
#include <QPointer>

class QPaintEvent;
class QToolButton;

class TKEdit : public toolkit::EditBase {
    Q_OBJECT
    Q_PROPERTY(int CharCase READ CharCase STORED false)
    Q_PROPERTY(K_Edit::TCaseMode CaseMode MEMBER CaseMode)
    Q_PROPERTY(K_Edit::TTypeEdit EditType READ getEditType WRITE setEditType)
    Q_PROPERTY(TComboBoxEdit *ComboBox READ getComboBox)
    Q_PROPERTY(bool AutoSelect MEMBER AutoSelect)
    Q_PROPERTY(
        K_Edit::TCursorEndField CursorEndField READ getCursorEndField WRITE setCursorEndField)
    Q_PROPERTY(qint32 ColorOnDisabled MEMBER ColorOnDisabled)
    Q_PROPERTY(qint32 ColorOnFocus MEMBER ColorOnFocus)
    Q_PROPERTY(bool ColorOnFocusActive MEMBER ColorOnFocusActive)
    Q_PROPERTY(qint32 ColorEditOnButt MEMBER ColorEditOnButt)
    Q_PROPERTY(bool ColorEditOnButtActive MEMBER ColorEditOnButtActive)
    Q_PROPERTY(toolkit::ErrorEvent OnError READ getOnError WRITE setOnError)
    Q_PROPERTY(bool Required READ getRequired WRITE setRequired)
    Q_PROPERTY(bool RequiredMonitoring READ getRequiredMonitoring WRITE setRequiredMonitoring)
    Q_PROPERTY(K_Edit::TKeyLikeTab KeyLikeTab READ getKeyLikeTab WRITE setKeyLikeTab)
    Q_PROPERTY(bool KeyFirstInherited MEMBER KeyFirstInherited)
    Q_PROPERTY(bool ButtonVisible READ getButtonVisible WRITE setButtonVisible)
    Q_PROPERTY(QString ButtonCaption READ getButtonCaption WRITE setButtonCaption)
    Q_PROPERTY(int ButtonWidth READ getButtonWidth WRITE setButtonWidth)
    Q_PROPERTY(int ButtonShortCut MEMBER ButtonShortCut)
    Q_PROPERTY(toolkit::NotifyEvent OnClickButton READ getOnClickButton WRITE setOnClickButton)
    Q_PROPERTY(TFontProxy *ButtonFont READ getButtonFont)
    Q_PROPERTY(TNumberEdit *Number READ getNumber)
    Q_PROPERTY(TMaskSpecEdit *MaskEdit READ getMaskEdit)
    Q_PROPERTY(TStringEdit *StringEdit READ getStringEdit)
    Q_PROPERTY(TFocusControl *FocusControl READ getFocusControl)
    Q_PROPERTY(toolkit::Currency Value READ getValue WRITE setValue)
    Q_PROPERTY(QString Version READ getVersion WRITE setVersion)

public:
    explicit TKEdit(QWidget *parent = nullptr);
    ~TKEdit() override;

    static inline const QString VersionText = QStringLiteral("2.67");
    // The side button's caption after creation: two middle dots.
    static inline const QString DefaultButtonCaption = QStringLiteral("\u00B7\u00B7");
    static constexpr int MinButtonWidth = 15;
    // The field's client area lies inside a border of this width on every side, as inside
    // the classic sunken edge: the side button and the field's own painting are placed in
    // it, so that both sit inside the frame that the style draws.
    static constexpr int ClientInset = 2;
    static inline const QString RequiredMessage = QStringLiteral("Zadání položky je povinné !");

    // --- operations -----------------------------------------------------------------
    void Loaded() override;

    int CharCase() const { return 0; } // always ecNormal: letter case is CaseMode's job
    toolkit::Currency getValue() const { return m_value; }
    // Clamps by the bounds (a bound of 0 is none), stores, and writes the number text;
    // does nothing while the field is read from a form.
    void setValue(toolkit::Currency value);
    void setValue(double value) { setValue(toolkit::Currency::fromDouble(value)); }

    QString getVersion() const { return VersionText; }
    // Stores nothing; fits a mask field's text to its mask (Version is read last).
    void setVersion(const QString &ignored);

    void setButtonVisible(bool visible);
    void setButtonWidth(int width);
    void setButtonCaption(const QString &caption);
    TFontProxy *getButtonFont() const { return m_buttonFont; }

    // Turns Number.Valid off in a mask or string field, and StringEdit.FiltrUse off with an
    // empty filter; cuts surplus decimals of a number.
    void PrepareEntry();
    // Leaving a number field: the text brought to its canonical form and Value read back,
    // then, with Number.Valid, the checks of the number (a failure is reported here).
    // Throws what reading the text throws; DoExit reports it.
    void CommitNumber();
    // The side button's action (also its shortcut's). A choice field with Items shows its
    // drop-down list (k_edit_combo.h); any other field takes the focus and, with
    // ColorEditOnButtActive, shows ColorEditOnButt while OnClickButton runs and ColorOnFocus
    // afterwards. OnClickButton runs last, after a list has closed; a choice field without
    // Items only runs OnClickButton.
    void ButtonClick();

    // Plain accessors for the property system and the field's readers.
    K_Edit::TCaseMode getCaseMode() const { return CaseMode; }
    K_Edit::TTypeEdit getEditType() const { return EditType; }
    // The character sets the field derives follow the type.
    void setEditType(K_Edit::TTypeEdit type);
    bool getAutoSelect() const { return AutoSelect; }
    toolkit::TColor getColorOnDisabled() const { return ColorOnDisabled; }
    void setColorOnDisabled(toolkit::TColor c) { ColorOnDisabled = c; }
    toolkit::TColor getColorOnFocus() const { return ColorOnFocus; }
    void setColorOnFocus(toolkit::TColor c) { ColorOnFocus = c; }
    bool getColorOnFocusActive() const { return ColorOnFocusActive; }
    toolkit::TColor getColorEditOnButt() const { return ColorEditOnButt; }
    bool getColorEditOnButtActive() const { return ColorEditOnButtActive; }
    bool getKeyFirstInherited() const { return KeyFirstInherited; }
    int getButtonShortCut() const { return ButtonShortCut; }
    // The side button while ButtonVisible is set, else nullptr.
    QToolButton *sideButton() const { return FButton; }
    TComboBoxEdit *getComboBox() const { return ComboBox; }
    K_Edit::TCursorEndField getCursorEndField() const { return CursorEndField; }
    void setCursorEndField(K_Edit::TCursorEndField v) { CursorEndField = v; }
    toolkit::ErrorEvent getOnError() const { return OnError; }
    void setOnError(const toolkit::ErrorEvent &e) { OnError = e; }
    bool getRequired() const { return Required; }
    void setRequired(bool v) { Required = v; }
    bool getRequiredMonitoring() const { return RequiredMonitoring; }
    void setRequiredMonitoring(bool v) { RequiredMonitoring = v; }
    K_Edit::TKeyLikeTab getKeyLikeTab() const { return KeyLikeTab; }
    void setKeyLikeTab(K_Edit::TKeyLikeTab v) { KeyLikeTab = v; }
    bool getButtonVisible() const { return ButtonVisible; }
    QString getButtonCaption() const { return ButtonCaption; }
    int getButtonWidth() const { return ButtonWidth; }
    toolkit::NotifyEvent getOnClickButton() const { return OnClickButton; }
    void setOnClickButton(const toolkit::NotifyEvent &e) { OnClickButton = e; }
    TNumberEdit *getNumber() const { return Number; }
    TMaskSpecEdit *getMaskEdit() const { return MaskEdit; }
    TStringEdit *getStringEdit() const { return StringEdit; }
    TFocusControl *getFocusControl() const { return FocusControl; }

    // The key-down step (see toolkit/input/keys.h for the steps a key goes through): the
    // owner's OnKeyDown first with KeyFirstInherited, else last. Down and Up move the focus
    // with keyDownUp (Shift or not), Left and Right at the ends of a string field by
    // StringEdit.ExitString (the caret counts, not the length of a selection). A mask field
    // drops Shift+Insert and puts Backspace and Delete (with any modifiers) through the
    // mask; a choice field drops Shift+Insert and empties itself on Backspace or Delete
    // unless ComboBox.OffDelKey. The focus goes to FocusControl.Down / Up when that can take
    // it, else to the next or previous control. The ButtonShortCut key clicks the side
    // button and goes on to the edit.
    void KeyDown(quint16 &key, toolkit::ShiftState shift) override;
    // The character step: the owner's OnKeyPress first with KeyFirstInherited, else last and
    // only for a character that was not refused. Enter moves on with keyEnter; a string or
    // mask field drops what its filter (StringEdit.FiltrUse) lacks; a mask field takes only
    // its digits and places them itself; a choice field looks the key up among its values;
    // a number field takes only its allowed characters (and Backspace), one separator, and
    // "-" only in front; then the case by CaseMode.
    void KeyPress(QChar &key) override;

    // What the field paints while it paints itself (an unfocused number field, or any
    // unfocused field that is not left-aligned): the text, where its baseline starts, the
    // area it is clipped to, and its colour. `own` is false while the edit paints itself.
    struct OwnPaint {
        bool own = false;
        QString text;
        QPoint origin;
        QRect clip;
        QColor color;
    };
    OwnPaint ownPainting() const;

    // What a screen reader reads as the field's text and value: what the field shows. The
    // text being edited while the field has the focus; the painted text (digit groups, the
    // currency) while it paints itself; nothing for a mask field with nothing entered, in
    // place of the mask's blanks. A mask field's accessible description is its mask
    // (K_Edit::MaskDescription), given on loading unless it has one.
    QString accessibleText() const override;

    // The side button's accessible name, after what it does: the field's Hint (its short
    // part) where it has one, else "Otevřít seznam" for a choice field and "Vybrat"
    // otherwise.
    QString sideButtonName() const;
    static inline const QString OpenListButtonName = QStringLiteral("Otevřít seznam");
    static inline const QString ChooseButtonName = QStringLiteral("Vybrat");

protected:
    // The base control's change event: an emptied text sets Value to 0, then OnChange.
    void Change() override { TextChanged(this); }
    void TextChanged(QObject *sender);

    // Before each character of a mask or number field the text and caret are remembered
    // for a failed check on leaving; a mask field drops the characters Backspace and ".";
    // a number field turns the other separator into its own (see EntrySets).
    void CharPreStep(QChar &key) override;
    // Outside string fields Ctrl+Delete and Ctrl+Backspace act as Delete and Backspace, so
    // a literal of a mask is never deleted and a number loses one character at a time.
    void DefaultKeyDown(quint16 key, toolkit::ShiftState shift) override;
    void DefaultChar(QChar key, toolkit::ShiftState shift) override;
    void SetFocused(bool focused) override;
    // Entering: a mask text is fitted and completed by MaskOnEnter; a choice field keeps
    // the caret at the start from then on; Items of any other field are dropped; the focus
    // colour; PrepareEntry; unless AutoSelect, the caret by CursorEndField, at the first
    // blank of a mask, and in a number by its value (a 0 selected whole with
    // CursorZeroOver; a text that is no number gets no caret by value); then OnEnter.
    void DoEnter() override;
    // Leaving, in this order: the caret is remembered for cfPosition with an ExitString
    // other than esNormal; the entry is completed by its type (an empty number becomes "0"
    // with NumberNoneDoZero, a string is padded with AlignLeftChar up to MaxLength, a mask
    // text is fitted and revised by MaskOnExit); the normal colour comes back; a Required
    // field left empty reports RequiredMessage ("Zadání položky je povinné !"), takes the
    // focus back and ends there, without OnExit; CommitNumber reads Value back and, with
    // Number.Valid, checks the number (a failed check is reported, the text and caret go
    // back to what they were before the last typed character, and the focus comes back);
    // an error of the reading is reported with its own text and the focus moves on; OnExit
    // fires. The focus comes back once the leaving is over, without a second leaving and
    // without entering the control the focus was going to (see toolkit::RequestFocusLater).
    void DoExit() override;
    // The focus came back after a failed check: the visit goes on with the focus colour, and
    // the text and caret as the check left them.
    void FocusReturned() override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // The tests' support reaches the remembered caret and the normal colour through it
    // (tests/support/kedit_test_access.h); the program has no such access.
    friend struct TKEditTestAccess;

    // The field's one way to tell the user: OnError when assigned, else a warning box.
    void ReportMessage(const QString &message);
    void UpdateButtonLayout();
    // The side button's name and a mask field's description, for screen readers.
    void describeForAssistiveTechnology();
    // The horizontal and vertical offsets of the own painting's text in the client area.
    QPoint CalcTextMargins() const;
    Qt::Alignment paintedAlignment() const;
    void loadNumberText();
    // Moves the focus to the neighbour, or as Tab / Shift+Tab would.
    void moveFocus(bool forward);
    // The mask engine on the text at the caret and selection; the text and caret follow.
    void applyMaskKey(QChar &key);
    // The caret on entering, unless AutoSelect: by CursorEndField, at the first blank of a
    // mask (maskText as entering made it), and for a number by its value.
    void placeCaretOnEntry(const QString &maskText);

    // --- data: what the forms set through the properties above, the settings objects the
    // field owns, and its own state; read through the accessors above ------------------

    // Where the own painting puts the text: right in a number field with
    // Number.RightAlignment (set on loading and on entering), left otherwise.
    Qt::Alignment FAlignment = Qt::AlignLeft;
    // The field holds the focus: between the focus coming in and going out, the edit paints
    // itself; otherwise the field's own painting may (see ownPainting).
    bool FFocused = false;
    TComboBoxEdit *ComboBox = nullptr;
    K_Edit::TTypeEdit EditType = K_Edit::teString;
    bool AutoSelect = false;
    K_Edit::TCaseMode CaseMode = K_Edit::cmNormal;
    K_Edit::TCursorEndField CursorEndField = K_Edit::cfEnd;
    toolkit::TColor ColorOnDisabled = toolkit::clBtnFace;
    toolkit::TColor ColorOnFocus = toolkit::clPaleYellow;
    bool ColorOnFocusActive = true;
    toolkit::TColor ColorEditOnButt = toolkit::clInfoBk;
    bool ColorEditOnButtActive = false;
    K_Edit::TKeyLikeTab KeyLikeTab = K_Edit::keyEnter | K_Edit::keyDownUp;
    bool KeyFirstInherited = false;
    // Every message of the field (a Required field left empty, a failed check of a number,
    // an error of reading it) goes to OnError when it is assigned, and no box is shown;
    // otherwise to a warning box with an OK button.
    toolkit::ErrorEvent OnError;
    bool Required = false;
    bool RequiredMonitoring = true;
    TMaskSpecEdit *MaskEdit = nullptr;
    TStringEdit *StringEdit = nullptr;
    TFocusControl *FocusControl = nullptr;
    TNumberEdit *Number = nullptr;
    // The side button while ButtonVisible is set, else nullptr.
    QToolButton *FButton = nullptr;
    int ButtonShortCut = 0;
    toolkit::NotifyEvent OnClickButton;
    // Written only by their setters, which make or lay out the side button.
    QString ButtonCaption = DefaultButtonCaption;
    bool ButtonVisible = false;
    int ButtonWidth = MinButtonWidth;

    // What the field derives from its type and settings for typing, checking and painting.
    // Only rebuildEntrySets() writes the character sets: on loading, and at every change of
    // EditType or of a setting of Number, StringEdit or MaskEdit after it. The decimal
    // separator is the system's, taken on loading a number field (none before).
    struct EntrySets {
        K_Edit::CharSet allowedChars; // a number field's characters (the number engine's)
        QChar decimalSeparator{0};    // a number field's own separator
        K_Edit::CharSet filterChars;  // a string field's StringEdit.Filtr
        K_Edit::CharSet maskChars;    // a mask field's: the digits where its mask has 9 or !
    };
    void rebuildEntrySets();
    EntrySets m_entry;

    // What measuring the text costs in the own painting, kept while the field's text, the
    // painted text and the font's metrics stay as they were: every repaint of an unfocused
    // field would otherwise lay its text out twice before drawing it.
    struct PaintMeasures {
        QFontMetrics metrics{QFont()};
        QString text;
        QString painted;
        int lineHeight = 0;
        int paintedWidth = 0;
    };
    const PaintMeasures &paintMeasures(const QString &painted) const;

    // The text and caret before the last character typed into a mask or number field, put
    // back by a failed check on leaving. FOldSelStart is also the caret that entering
    // restores with cfPosition (and cfZeroElsePosition), remembered on leaving when
    // StringEdit.ExitString is not esNormal.
    QString FOldText;
    int FOldSelStart = 0;
    // The colour the field shows without the focus: its Color as created and as loaded. The
    // focus colour gives way to it on leaving and at every paint of an unfocused field that
    // is enabled (a disabled one shows ColorOnDisabled).
    toolkit::TColor FColorNormal;

    toolkit::Currency m_value;
    TFontProxy *m_buttonFont = nullptr;
    mutable PaintMeasures m_paintMeasures;
};
