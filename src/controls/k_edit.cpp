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

void TKEdit::KeyDown(quint16 &key, toolkit::ShiftState shift)
{
    if (KeyFirstInherited)
        toolkit::EditBase::KeyDown(key, shift);
    bool next = false, previous = false;
    if (KeyLikeTab & keyDownUp) {
        next = key == vk::Down;
        previous = key == vk::Up;
    }
    if (EditType == teString) {
        const auto exit = StringEdit->ExitString;
        if ((exit == esLeft || exit == esLeftRight) && key == vk::Left && SelStart() == 0)
            previous = true;
        if ((exit == esRight || exit == esLeftRight) && key == vk::Right
            && SelStart() == text().size())
            next = true;
    }
    if (next || previous) {
        moveFocus(next);
        key = 0;
        return;
    }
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
    if (!KeyFirstInherited)
        toolkit::EditBase::KeyPress(key);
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
    if (EditType == teComboBox)
        CursorEndField = cfBegin;
    if (!ComboBox->Items.isEmpty() && !(EditType == teComboBox && ButtonVisible))
        ComboBox->Items.clear();
    if (ColorOnFocusActive)
        setColor(ColorOnFocus);
    FAlignment = isNumberType(EditType) && Number->RightAlignment ? Qt::AlignRight : Qt::AlignLeft;
    PrepareEntry();
    if (!AutoSelect) {
        switch (CursorEndField) {
        case cfPosition: setSelStart(FOldSelStart); break;
        case cfBegin: setSelStart(0); break;
        case cfEnd: setSelStart(int(text().size())); break;
        default: break;
        }
    }
    toolkit::EditBase::DoEnter();
}

void TKEdit::CharPreStep(QChar &key)
{
    Q_UNUSED(key);
    // What a failed check on leaving puts back: the text and caret before this character.
    if (EditType == teMask || isNumberType(EditType)) {
        FOldText = text();
        FOldSelStart = SelStart();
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
    const QFontMetrics fm = fontMetrics();
    const QPoint margins = CalcTextMargins();
    const int left =
        PaintedTextLeft(a, paint.clip.width(), fm.horizontalAdvance(paint.text), margins.x());

    // The line as the edit places it, so that the text does not move up or down when the
    // field gains or loses the focus: centred in the edit's contents by the font's height.
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    const QRect contents = style()
                               ->subElementRect(QStyle::SE_LineEditContents, &panel, this)
                               .marginsRemoved(textMargins());
    const int lineHeight = qMax(fm.boundingRect(text()).height(), fm.height());
    const int top = contents.y() + (contents.height() - lineHeight + 1) / 2;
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
