#include "k_edit.h"

#include "engines/combo_items.h"
#include "engines/date_revision.h"
#include "engines/mask_engine.h"
#include "engines/number_check.h"
#include "engines/number_text.h"
#include "engines/painted_text.h"
#include "k_edit_combo.h"
#include "toolkit/core/clock.h"
#include "toolkit/core/error.h"
#include "toolkit/core/locale.h"
#include "toolkit/core/numbers.h"
#include "toolkit/input/focus.h"
#include "toolkit/widgets/report.h"

#include <QApplication>
#include <QPainter>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QStyleOptionFrame>
#include <QToolButton>

using namespace K_Edit;
namespace vk = toolkit::vk;

TKEdit::TKEdit(QWidget *parent) : toolkit::EditBase(parent)
{
    FColorNormal = color();
    // No side button exists yet, so the button font is the field's own font.
    m_buttonFont = new TFontProxy(
        [this]() -> QWidget * { return FButton ? static_cast<QWidget *>(FButton) : this; }, this);
    m_buttonFont->setStyle({});
    m_buttonFont->setColor(toolkit::clWindowText);
    MaskEdit = new TMaskSpecEdit(this);
    StringEdit = new TStringEdit(this);
    FocusControl = new TFocusControl(this);
    ComboBox = new TComboBoxEdit(this);
    Number = new TNumberEdit(this);
}

TKEdit::~TKEdit()
{
    delete FButton;
    FButton = nullptr;
}

void TKEdit::Loaded()
{
    toolkit::EditBase::Loaded();
    FColorNormal = color();
    if (testAttribute(Qt::WA_ForceDisabled))
        setColor(ColorOnDisabled);
    if (EditType == teComboBox) {
        setButtonVisible(true);
        setReadOnly(true);
        setText(QString());
        if (ComboBox->ItemIndex >= 0)
            setText(ComboItemValue(ComboBox->Items, ComboBox->ItemIndex));
    }
    if (isNumberType(EditType))
        loadNumberText();
}

void TKEdit::loadNumberText()
{
    const QChar separator = toolkit::Locale::decimalSeparator();
    // The other separator differs from the system's only in the bit of value 2.
    const QChar other(separator.unicode() ^ 2);
    setText(QString(text()).replace(other, separator));
    FAlignment = Number->RightAlignment ? Qt::AlignRight : Qt::AlignLeft;
    Number->FDecimalSeparator = separator;
    if (Number->Decimal > Number->DecimalShow)
        Number->DecimalShow = Number->Decimal;
    Number->FAllowedChars = AllowedNumberChars(EditType, Number->Decimal, Number->ValueMin,
                                               Number->ValueMax, Number->NumberArea);

    QString t = text();
    // Without decimals the fraction goes before the separator can be dropped with the
    // other disallowed characters; otherwise a stored 12,7 would load as 127.
    if (EditType == teInteger || Number->Decimal == 0) {
        const int cut = t.indexOf(QRegularExpression(QStringLiteral("[,.]")));
        if (cut >= 0)
            t.truncate(cut);
    }
    t = KeepAllowedChars(t, Number->FAllowedChars);
    if (EditType != teInteger) {
        try {
            NormalizeNumberText(t, separator, Number->Decimal, Number->DecimalShow);
        } catch (const toolkit::Error &) {
            t.clear(); // a stored text that is no number leaves the field empty
        }
    }
    setText(t);
    double ignored = 0;
    if (!text().isEmpty() && !toolkit::TryStrToFloat(text(), separator, &ignored))
        setText(QString());
}

void TKEdit::setValue(toolkit::Currency value)
{
    if (isLoading())
        return;
    m_value = ClampValue(value, Number->ValueMin, Number->ValueMax);
    const QString written = ValueToText(m_value, EditType, toolkit::Locale::decimalSeparator());
    if (!written.isNull())
        setText(written);
    if (isNumberType(EditType))
        PrepareEntry();
}

void TKEdit::setVersion(const QString &)
{
    if (EditType != teMask)
        return;
    QString fitted = text();
    FitToMask(fitted, MaskEdit->Mask, MaskEdit->MaskDelShift);
    setText(fitted);
}

void TKEdit::TextChanged(QObject *sender)
{
    if (text().isEmpty())
        m_value = toolkit::Currency();
    OnChange(sender);
}

void TKEdit::PrepareEntry()
{
    switch (EditType) {
    case teMask:
        Number->Valid = false;
        if (MaskEdit->Mask.contains(QLatin1Char('9')) || MaskEdit->Mask.contains(QLatin1Char('!')))
            MaskEdit->FMaskCharList = QStringLiteral("0123456789");
        MaskEdit->FMaskChars = CharSet(MaskEdit->FMaskCharList.begin(), MaskEdit->FMaskCharList.end());
        break;
    case teString:
        Number->Valid = false;
        StringEdit->FFiltrChars = CharSet(StringEdit->Filtr.begin(), StringEdit->Filtr.end());
        if (StringEdit->FFiltrChars.isEmpty())
            StringEdit->FiltrUse = false;
        break;
    case teCurrency:
    case teFloat:
    case teInteger:
        setText(CutFraction(text(), Number->FDecimalSeparator, Number->Decimal));
        break;
    case teComboBox:
        break;
    }
}

void TKEdit::CommitNumber()
{
    if (!isNumberType(EditType))
        return;
    const bool integer = EditType == teInteger;
    const NumberReading reading =
        ReadNumberOnExit(text(), toolkit::Locale::decimalSeparator(), integer ? 0 : Number->Decimal,
                         integer ? 0 : Number->DecimalShow);
    setText(reading.text);
    if (Number->NumberTextToValue) {
        if (reading.empty)
            setValue(toolkit::Currency());
        else if (reading.readable)
            setValue(reading.value);
        else
            setValue(Number->ValueMin);
    }

    if (!Number->Valid)
        return;
    const NumberRules rules{Number->FAllowedChars, Number->NumberArea, Number->ValueMin,
                            Number->ValueMax};
    const toolkit::LocaleSettings &locale = toolkit::Locale::current();
    const auto failure =
        CheckNumber(text(), rules, locale.decimalSeparator, locale.thousandSeparator);
    if (!failure)
        return;
    ReportMessage(*failure);
    toolkit::RequestFocusLater(this);
    // Value keeps what the reading gave it, unless the text put back is empty.
    setText(FOldText);
    setSelStart(FOldSelStart);
    setSelLength(0);
}

void TKEdit::ReportMessage(const QString &message)
{
    if (OnError)
        OnError(this, message);
    else
        toolkit::WarningBox(message);
}

// --- side button ------------------------------------------------------------------------

void TKEdit::setButtonVisible(bool visible)
{
    delete FButton;
    FButton = nullptr;
    if (visible) {
        FButton = new QToolButton(this);
        FButton->setFocusPolicy(Qt::NoFocus); // it never takes the focus from the field
        FButton->resize(ButtonWidth, height());
        FButton->hide();
        // It takes the field's font and text colour, but not the field's colour, which
        // changes with the focus: it stays a button.
        QPalette palette;
        palette.setColor(QPalette::Button, toolkit::toQColor(toolkit::clBtnFace));
        FButton->setPalette(palette);
        FButton->setCursor(Qt::PointingHandCursor);
        connect(FButton, &QToolButton::clicked, this, [this] { toolkit::Guard([this] { ButtonClick(); }); });
        FButton->setText(ButtonCaption);
        FButton->show();
    }
    ButtonVisible = visible;
    UpdateButtonLayout();
    update();
}

void TKEdit::setButtonWidth(int width)
{
    if (!FButton)
        return;
    ButtonWidth = qMax(MinButtonWidth, width);
    if (ButtonWidth > this->width())
        ButtonWidth = this->width();
    const QMargins m = textMargins();
    setTextMargins(m.left(), m.top(), ButtonWidth + 2, m.bottom());
    UpdateButtonLayout();
    update();
}

void TKEdit::setButtonCaption(const QString &caption)
{
    ButtonCaption = caption;
    if (FButton) {
        FButton->setText(caption);
        update();
    }
}

void TKEdit::UpdateButtonLayout()
{
    if (!FButton)
        return;
    const int b = FButton->isHidden() ? 0 : ButtonWidth;
    // Flush with the right, top and bottom of the client area. A line edit has no
    // formatting rectangle of its own to shorten as well: the typed text keeps clear of the
    // button by the right text margin that ButtonWidth sets.
    FButton->setGeometry(ClientInset + width() - b - 4, ClientInset, b, height() - 4);
}

void TKEdit::resizeEvent(QResizeEvent *event)
{
    toolkit::EditBase::resizeEvent(event);
    UpdateButtonLayout();
}

void TKEdit::ButtonClick()
{
    // The screen point of (Left, Top) taken in the field's own client coordinates.
    const QPoint pos = mapToGlobal(QPoint(ClientInset, ClientInset) + this->pos());
    if (EditType == teComboBox && !ComboBox->Items.isEmpty())
        ShowComboList(pos, this);
    if (EditType != teComboBox) {
        setFocus(Qt::OtherFocusReason);
        if (ColorEditOnButtActive)
            setColor(ColorEditOnButt);
    }
    if (OnClickButton) {
        OnClickButton(this);
        update();
    }
    if (EditType != teComboBox && ColorEditOnButtActive)
        setColor(ColorOnFocus);
}

// --- keys and focus ---------------------------------------------------------------------

void TKEdit::moveFocus(bool forward)
{
    QWidget *neighbour = forward ? FocusControl->Down : FocusControl->Up;
    if (neighbour && neighbour->isEnabled() && neighbour->isVisible())
        neighbour->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    else
        toolkit::SelectNextControl(this, forward);
}

namespace {

// The classic shortcut code of a key with its modifiers; 0 for a key code above 255.
int shortCutOf(quint16 key, toolkit::ShiftState shift)
{
    if (key > 255)
        return 0;
    int code = key;
    if (shift & toolkit::ssShift)
        code |= 0x2000;
    if (shift & toolkit::ssCtrl)
        code |= 0x4000;
    if (shift & toolkit::ssAlt)
        code |= 0x8000;
    return code;
}

} // namespace

void TKEdit::applyMaskKey(QChar &key)
{
    QString t = text();
    int pos = SelStart();
    ApplyMaskKey(key, t, pos, MaskEdit->MaskDelShift, MaskEdit->Mask, SelText());
    setText(t);
    setSelStart(pos);
}

void TKEdit::KeyDown(quint16 &key, toolkit::ShiftState shift)
{
    if (KeyFirstInherited)
        toolkit::EditBase::KeyDown(key, shift);

    // Modifiers do not count for moving: Shift+Down moves like Down.
    bool next = false, previous = false;
    if (KeyLikeTab & keyDownUp) {
        next = key == vk::Down;
        previous = key == vk::Up;
    }
    const bool shiftInsert = key == vk::Insert && shift == toolkit::ssShift;
    const bool deleting = key == vk::Back || key == vk::Delete;
    switch (EditType) {
    case teString: {
        // Only the caret position counts, not the length of a selection.
        const auto exit = StringEdit->ExitString;
        if ((exit == esLeft || exit == esLeftRight) && key == vk::Left && SelStart() == 0)
            previous = true;
        if ((exit == esRight || exit == esLeftRight) && key == vk::Right &&
            SelStart() == text().size())
            next = true;
        break;
    }
    case teMask:
        // A paste could break the mask; Backspace and Delete (with any modifiers) go
        // through the mask, which never deletes a literal.
        if (shiftInsert) {
            key = 0;
            shift = 0;
        } else if (deleting) {
            QChar maskKey(key == vk::Back ? MaskKeyBackspace : MaskKeyDelete);
            applyMaskKey(maskKey);
            key = 0;
        }
        break;
    case teComboBox:
        if (shiftInsert) {
            key = 0;
            return;
        }
        if (deleting && !ComboBox->OffDelKey) {
            setText(QString());
            key = 0;
            return;
        }
        break;
    default:
        break;
    }

    if (next || previous) {
        moveFocus(next);
        key = 0;
        return;
    }

    // The side button's shortcut clicks it, and the key goes on to the edit.
    if (ButtonVisible && ButtonShortCut != 0 && shortCutOf(key, shift) == ButtonShortCut)
        ButtonClick();

    if (!KeyFirstInherited)
        toolkit::EditBase::KeyDown(key, shift);
}

void TKEdit::KeyPress(QChar &key)
{
    if (KeyFirstInherited)
        toolkit::EditBase::KeyPress(key);

    if (key == QChar(13) && (KeyLikeTab & keyEnter)) {
        toolkit::SelectNextControl(this, true);
        key = QChar(0);
        return;
    }

    // The string filter, also in masks; control characters always pass it.
    const auto filter = [this](QChar &k) {
        if (StringEdit->FiltrUse && k.unicode() >= 32 && !StringEdit->FFiltrChars.contains(k))
            k = QChar(0);
    };
    switch (EditType) {
    case teString:
        filter(key);
        break;
    case teMask:
        filter(key);
        if (!MaskEdit->FMaskChars.contains(key)) {
            key = QChar(0);
            return;
        }
        // The mask places the digit itself, also in a read-only field.
        applyMaskKey(key);
        break;
    case teComboBox:
        // The key goes on: the field is read-only, so the edit does not insert it.
        if (ComboBox->ItemActionKey) {
            const QString found = ComboItemByKey(ComboBox->Items, text(), key);
            if (found != text())
                setText(found);
        }
        break;
    default:
        break;
    }

    // Backspace always passes a number field.
    if (isNumberType(EditType) && key != QChar(8)) {
        const CharSet &allowed = Number->FAllowedChars;
        const bool refused =
            !allowed.contains(key) ||
            (allowed.contains(Number->FDecimalSeparator) &&
             RejectSeparatorKey(text(), SelStart(), key)) ||
            (allowed.contains(QLatin1Char('-')) && RejectMinusKey(text(), SelStart(), key));
        if (refused) {
            key = QChar(0);
            return;
        }
    }

    switch (CaseMode) {
    case cmProperCase: {
        // Upper case at the start and after a space; otherwise as typed.
        const int at = SelStart();
        if (at == 0 || text().at(at - 1) == QLatin1Char(' '))
            key = toolkit::Locale::upper(key);
        break;
    }
    case cmLowerCase:
        key = toolkit::Locale::lower(key);
        break;
    case cmUpperCase:
        key = toolkit::Locale::upper(key);
        break;
    case cmNormal:
        break;
    }

    if (!KeyFirstInherited)
        toolkit::EditBase::KeyPress(key);
}

void TKEdit::DefaultKeyDown(quint16 key, toolkit::ShiftState shift)
{
    // Outside a string field Ctrl+Delete deletes as Delete does there: a number has no
    // words, and a mask or choice field has its own Delete.
    if (key == vk::Delete && EditType != teString)
        shift &= ~toolkit::ssCtrl;
    toolkit::EditBase::DefaultKeyDown(key, shift);
}

void TKEdit::DefaultChar(QChar key, toolkit::ShiftState shift)
{
    // And Ctrl+Backspace as Backspace.
    if (key == QChar(8) && EditType != teString)
        shift &= ~toolkit::ssCtrl;
    toolkit::EditBase::DefaultChar(key, shift);
}

void TKEdit::SetFocused(bool focused)
{
    if (FFocused == focused)
        return;
    FFocused = focused;
    if (FAlignment != Qt::AlignLeft)
        update();
}

void TKEdit::DoEnter()
{
    // Entered by keyboard, the whole text has been selected; it stays so when the steps
    // below rewrite the text, unless the caret is placed.
    const bool wholeSelected = SelLength() == text().size();
    // The mask text as entering leaves it, for the caret below.
    QString maskText;
    if (EditType == teMask) {
        maskText = text();
        FitToMask(maskText, MaskEdit->Mask, MaskEdit->MaskDelShift);
        ApplyMaskOn(maskText, MaskEdit->Mask, MaskEdit->MaskOnEnter, moNone, toolkit::Clock::now());
        setText(maskText);
    }
    if (EditType == teComboBox)
        CursorEndField = cfBegin;
    if (!ComboBox->Items.isEmpty() && !(EditType == teComboBox && ButtonVisible))
        ComboBox->Items.clear();
    if (ColorOnFocusActive)
        setColor(ColorOnFocus);
    FAlignment = isNumberType(EditType) && Number->RightAlignment ? Qt::AlignRight : Qt::AlignLeft;
    PrepareEntry();
    if (wholeSelected && SelLength() != text().size())
        selectAll();
    // ReadOnly stays as it is on every system: choice fields and the read-only fields of
    // the settings dialog rely on it.
    if (!AutoSelect)
        placeCaretOnEntry(maskText);
    toolkit::EditBase::DoEnter();
}

void TKEdit::placeCaretOnEntry(const QString &maskText)
{
    const int length = int(text().size());
    switch (CursorEndField) {
    case cfPosition:
        setSelStart(FOldSelStart);
        break;
    case cfBegin:
        setSelStart(0);
        break;
    case cfEnd:
        setSelStart(length);
        break;
    default:
        break;
    }
    if (EditType == teMask) {
        const int blank = int(maskText.indexOf(QLatin1Char('_')));
        if (blank >= 0)
            setSelStart(blank);
    }
    if (!isNumberType(EditType) || text().isEmpty())
        return;
    // A text that is no number (set by the program) gets no caret by its value, and the
    // entering goes on.
    double value = 0;
    if (!toolkit::TryStrToFloat(text(), toolkit::Locale::decimalSeparator(), &value))
        return;
    if (value != 0) {
        switch (CursorEndField) {
        case cfZeroElsePosition:
            setSelStart(FOldSelStart);
            break;
        case cfZeroElseBegin:
            setSelStart(0);
            break;
        case cfZeroElseEnd:
            setSelStart(length);
            break;
        default:
            break;
        }
    } else if (Number->CursorZeroOver) {
        setSelStart(0);
        setSelLength(length);
    }
}

void TKEdit::CharPreStep(QChar &key)
{
    // What a failed check on leaving puts back: the text and caret before this character.
    if (EditType == teMask || isNumberType(EditType)) {
        FOldText = text();
        FOldSelStart = SelStart();
    }
    if (EditType == teMask) {
        // Backspace acts in the key-down step; "." is no digit.
        if (key == QChar(8) || key == QLatin1Char('.'))
            key = QChar(0);
    } else if (isNumberType(EditType)) {
        // Either separator types the field's own.
        const QChar own = Number->FDecimalSeparator;
        const QChar other = own == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',');
        if (key == other && Number->FAllowedChars.contains(key))
            key = own;
    }
}

void TKEdit::DoExit()
{
    if (StringEdit->ExitString != esNormal && CursorEndField == cfPosition)
        FOldSelStart = SelStart();

    switch (EditType) {
    case teCurrency:
    case teFloat:
    case teInteger:
        if (Number->NumberNoneDoZero && text().isEmpty())
            setText(QStringLiteral("0"));
        break;
    case teString:
        if (!StringEdit->AlignLeftChar.isEmpty() && !text().isEmpty() &&
            text().size() < MaxLength())
            setText(QString(MaxLength() - text().size(), StringEdit->AlignLeftChar.at(0)) + text());
        break;
    case teMask: {
        QString t = text();
        FitToMask(t, MaskEdit->Mask, MaskEdit->MaskDelShift);
        ApplyMaskOn(t, MaskEdit->Mask, moNone, MaskEdit->MaskOnExit, toolkit::Clock::now());
        setText(t);
        break;
    }
    case teComboBox:
        break;
    }

    if (ColorOnFocusActive)
        setColor(FColorNormal);

    if (RequiredMonitoring && Required && text().isEmpty()) {
        ReportMessage(RequiredMessage);
        toolkit::RequestFocusLater(this);
        return;
    }

    try {
        CommitNumber();
    } catch (const toolkit::Error &error) {
        ReportMessage(error.message());
    }
    toolkit::EditBase::DoExit();
}

void TKEdit::FocusReturned()
{
    // The visit goes on after a failed check: the focus colour again, and the text and
    // caret as the check left them.
    if (ColorOnFocusActive)
        setColor(ColorOnFocus);
}

// --- painting ---------------------------------------------------------------------------

Qt::Alignment TKEdit::paintedAlignment() const
{
    Qt::Alignment a = FAlignment & Qt::AlignHorizontal_Mask;
    if (isRightToLeft()) {
        if (a & Qt::AlignLeft)
            a = Qt::AlignRight;
        else if (a & Qt::AlignRight)
            a = Qt::AlignLeft;
    }
    return a;
}

QPoint TKEdit::CalcTextMargins() const
{
    // Inside the client area: the text margin plus one pixel of the sunken border.
    const int border = hasFrame() ? 1 : 0;
    return QPoint(textMargins().left() + border, border);
}

const TKEdit::PaintMeasures &TKEdit::paintMeasures(const QString &painted) const
{
    PaintMeasures &m = m_paintMeasures;
    const QFontMetrics fm = fontMetrics();
    if (m.metrics == fm && m.text == text() && m.painted == painted)
        return m;
    m.metrics = fm;
    m.text = text();
    m.painted = painted;
    // The line height as the edit takes it for its own text.
    m.lineHeight = qMax(fm.boundingRect(m.text).height(), fm.height());
    m.paintedWidth = fm.horizontalAdvance(painted);
    return m;
}

TKEdit::OwnPaint TKEdit::ownPainting() const
{
    OwnPaint paint;
    const Qt::Alignment a = paintedAlignment();
    paint.own = isNumberType(EditType) ? !FFocused : !(FFocused || (a & Qt::AlignLeft));
    if (!paint.own)
        return paint;

    PaintedNumber settings;
    settings.type = EditType;
    settings.space = Number->Space;
    settings.decimalSeparator = Number->FDecimalSeparator;
    settings.numberCount = Number->NumberCount;
    settings.decimalShow = Number->DecimalShow;
    settings.currText = Number->CurrText;
    settings.currTextShow = Number->CurrTextShow;
    settings.currPosition = Number->CurrPosition;
    if (echoMode() == QLineEdit::Password || echoMode() == QLineEdit::PasswordEchoOnEdit)
        settings.passwordChar = QChar(
            char16_t(style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, this)));
    paint.text = PaintedText(text(), settings);

    const int inset = hasFrame() ? ClientInset : 0;
    paint.clip = QRect(inset, inset, width() - 2 * inset, height() - 2 * inset);
    const PaintMeasures &measures = paintMeasures(paint.text);
    const QFontMetrics &fm = measures.metrics;
    const QPoint margins = CalcTextMargins();
    const int left = PaintedTextLeft(a, paint.clip.width(), measures.paintedWidth, margins.x());

    // The line as the edit places it, so that the text does not move up or down when the
    // field gains or loses the focus: centred in the edit's contents by the font's height.
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    const QRect contents = style()
                               ->subElementRect(QStyle::SE_LineEditContents, &panel, this)
                               .marginsRemoved(textMargins());
    const int top = contents.y() + (contents.height() - measures.lineHeight + 1) / 2;
    paint.origin = QPoint(paint.clip.x() + left, top + fm.ascent());
    paint.color = isEnabled() ? palette().color(QPalette::Active, QPalette::Text)
                              : toolkit::toQColor(toolkit::clGrayText);
    return paint;
}

void TKEdit::paintEvent(QPaintEvent *event)
{
    bool own = false;
    toolkit::Guard([&] {
        // A colour given to an unfocused or disabled field lasts until it is painted.
        const toolkit::TColor wanted = !isEnabled() ? ColorOnDisabled : FColorNormal;
        if ((!isEnabled() || !FFocused) && color() != wanted)
            setColor(wanted);

        const OwnPaint paint = ownPainting();
        own = paint.own;
        if (!own)
            return;
        QPainter p(this);
        QStyleOptionFrame panel;
        initStyleOption(&panel);
        style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &p, this);
        p.setClipRect(paint.clip);
        p.setLayoutDirection(layoutDirection());
        p.setFont(font());
        p.setPen(paint.color);
        p.drawText(paint.origin, paint.text);
    });
    if (!own)
        toolkit::EditBase::paintEvent(event);
}
