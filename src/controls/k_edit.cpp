#include "k_edit.h"

#include "engines/combo_items.h"
#include "engines/mask_engine.h"
#include "engines/number_text.h"
#include "toolkit/input/controlcolor.h"
#include "toolkit/core/error.h"
#include "toolkit/core/locale.h"
#include "toolkit/core/numbers.h"
#include "toolkit/input/focus.h"
#include "toolkit/widgets/report.h"

#include <QRegularExpression>
#include <QResizeEvent>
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
    if (!Number->NumberTextToValue)
        return;
    if (reading.empty)
        setValue(toolkit::Currency());
    else if (reading.readable)
        setValue(reading.value);
    else
        setValue(Number->ValueMin);
}

// --- side button ------------------------------------------------------------------------

void TKEdit::setButtonVisible(bool visible)
{
    delete FButton;
    FButton = nullptr;
    if (visible) {
        FButton = new QToolButton(this);
        FButton->setFocusPolicy(Qt::NoFocus); // a speed button never takes the focus
        FButton->resize(ButtonWidth, height());
        FButton->setCursor(Qt::PointingHandCursor);
        FButton->setText(ButtonCaption);
        FButton->setAutoRaise(false);
        connect(FButton, &QToolButton::clicked, this, [this] { toolkit::Guard([this] { ButtonClick(); }); });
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
    ButtonWidth = qBound(MinButtonWidth, width, qMax(MinButtonWidth, this->width()));
    // The layout sets the text's right margin from the new width.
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
    const int b = FButton->isVisible() ? ButtonWidth : 0;
    const int w = width();
    const int h = height();
    FButton->setGeometry(w - b - 4, 0, b, h - 4);
    const QMargins m = textMargins();
    setTextMargins(m.left(), m.top(), b + 4, m.bottom());
}

void TKEdit::resizeEvent(QResizeEvent *event)
{
    toolkit::EditBase::resizeEvent(event);
    UpdateButtonLayout();
}

void TKEdit::ButtonClick()
{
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

void TKEdit::DoExit()
{
    if (ColorOnFocusActive)
        setColor(FColorNormal);
    toolkit::EditBase::DoExit();
}
