#include "k_edit.h"

#include "engines/combo_items.h"
#include "engines/date_revision.h"
#include "engines/mask_engine.h"
#include "engines/number_check.h"
#include "engines/number_text.h"
#include "k_edit_combo.h"
#include "toolkit/core/clock.h"
#include "toolkit/core/error.h"
#include "toolkit/core/locale.h"
#include "toolkit/core/numbers.h"
#include "toolkit/input/focus.h"
#include "toolkit/widgets/messageboxes.h"

#include <QRegularExpression>
#include <QToolButton>

using namespace K_Edit;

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
    // The character sets follow every later change of what they derive from; the form
    // reader's writes wait for the loading step, which rebuilds them once.
    const auto rebuild = [this] {
        if (!isLoading())
            rebuildEntrySets();
    };
    connect(Number, &TEntrySettings::changed, this, rebuild);
    connect(StringEdit, &TEntrySettings::changed, this, rebuild);
    connect(MaskEdit, &TEntrySettings::changed, this, rebuild);
}

TKEdit::~TKEdit()
{
    delete FButton;
    FButton = nullptr;
}

void TKEdit::Loaded()
{
    toolkit::EditBase::Loaded();
    rebuildEntrySets();
    FColorNormal = color();
    if (testAttribute(Qt::WA_ForceDisabled))
        setColor(ColorOnDisabled);
    if (EditType == teComboBox) {
        setButtonVisible(true);
        setReadOnly(true);
        setText(QString());
        if (ComboBox->getItemIndex() >= 0)
            setText(ComboItemValue(ComboBox->getItems(), ComboBox->getItemIndex()));
    }
    if (isNumberType(EditType))
        loadNumberText();
    describeForAssistiveTechnology();
}

void TKEdit::loadNumberText()
{
    const QChar separator = toolkit::Locale::decimalSeparator();
    // The other separator differs from the system's only in the bit of value 2.
    const QChar other(separator.unicode() ^ 2);
    setText(QString(text()).replace(other, separator));
    FAlignment = Number->getRightAlignment() ? Qt::AlignRight : Qt::AlignLeft;
    m_entry.decimalSeparator = separator;
    if (Number->getDecimal() > Number->getDecimalShow())
        Number->setDecimalShow(Number->getDecimal());

    QString t = text();
    // Without decimals the fraction goes before the separator can be dropped with the
    // other disallowed characters; otherwise a stored 12,7 would load as 127.
    if (EditType == teInteger || Number->getDecimal() == 0) {
        const int cut = t.indexOf(QRegularExpression(QStringLiteral("[,.]")));
        if (cut >= 0)
            t.truncate(cut);
    }
    t = KeepAllowedChars(t, m_entry.allowedChars);
    if (EditType != teInteger) {
        try {
            NormalizeNumberText(t, separator, Number->getDecimal(), Number->getDecimalShow());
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
    m_value = ClampValue(value, Number->getValueMin(), Number->getValueMax());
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
    FitToMask(fitted, MaskEdit->getMask(), MaskEdit->getMaskDelShift());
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
        Number->setValid(false);
        break;
    case teString:
        Number->setValid(false);
        if (m_entry.filterChars.isEmpty())
            StringEdit->setFiltrUse(false);
        break;
    case teCurrency:
    case teFloat:
    case teInteger:
        setText(CutFraction(text(), m_entry.decimalSeparator, Number->getDecimal()));
        break;
    case teComboBox:
        break;
    }
}

void TKEdit::rebuildEntrySets()
{
    m_entry.allowedChars = AllowedNumberChars(EditType, Number->getDecimal(), Number->getValueMin(),
                                              Number->getValueMax(), Number->getNumberArea());
    m_entry.filterChars.clear();
    if (EditType == teString) {
        const QString filter = StringEdit->getFiltr();
        m_entry.filterChars = CharSet(filter.begin(), filter.end());
    }
    m_entry.maskChars.clear();
    const QString mask = MaskEdit->getMask();
    if (EditType == teMask &&
        (mask.contains(QLatin1Char('9')) || mask.contains(QLatin1Char('!')))) {
        const QString digits = QStringLiteral("0123456789");
        m_entry.maskChars = CharSet(digits.begin(), digits.end());
    }
}

void TKEdit::setEditType(TTypeEdit type)
{
    EditType = type;
    if (!isLoading())
        rebuildEntrySets();
}

void TKEdit::CommitNumber()
{
    if (!isNumberType(EditType))
        return;
    const bool integer = EditType == teInteger;
    const NumberReading reading = ReadNumberOnExit(text(), toolkit::Locale::decimalSeparator(),
                                                   integer ? 0 : Number->getDecimal(),
                                                   integer ? 0 : Number->getDecimalShow());
    setText(reading.text);
    if (Number->getNumberTextToValue()) {
        if (reading.empty)
            setValue(toolkit::Currency());
        else if (reading.readable)
            setValue(reading.value);
        else
            setValue(Number->getValueMin());
    }

    if (!Number->getValid())
        return;
    const NumberRules rules{m_entry.allowedChars, Number->getNumberArea(), Number->getValueMin(),
                            Number->getValueMax()};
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

// --- the side button's action -----------------------------------------------------------

void TKEdit::ButtonClick()
{
    // The screen point of (Left, Top) taken in the field's own client coordinates.
    const QPoint pos = mapToGlobal(QPoint(ClientInset, ClientInset) + this->pos());
    if (EditType == teComboBox && !ComboBox->getItems().isEmpty())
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

// --- entering and leaving ---------------------------------------------------------------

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
        FitToMask(maskText, MaskEdit->getMask(), MaskEdit->getMaskDelShift());
        ApplyMaskOn(maskText, MaskEdit->getMask(), MaskEdit->getMaskOnEnter(), moNone,
                    toolkit::Clock::now());
        setText(maskText);
    }
    if (EditType == teComboBox)
        CursorEndField = cfBegin;
    if (!ComboBox->getItems().isEmpty() && !(EditType == teComboBox && ButtonVisible))
        ComboBox->setItems(QString());
    if (ColorOnFocusActive)
        setColor(ColorOnFocus);
    FAlignment =
        isNumberType(EditType) && Number->getRightAlignment() ? Qt::AlignRight : Qt::AlignLeft;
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
    } else if (Number->getCursorZeroOver()) {
        setSelStart(0);
        setSelLength(length);
    }
}

void TKEdit::DoExit()
{
    if (StringEdit->getExitString() != esNormal && CursorEndField == cfPosition)
        FOldSelStart = SelStart();

    switch (EditType) {
    case teCurrency:
    case teFloat:
    case teInteger:
        if (Number->getNumberNoneDoZero() && text().isEmpty())
            setText(QStringLiteral("0"));
        break;
    case teString:
        if (!StringEdit->getAlignLeftChar().isEmpty() && !text().isEmpty() &&
            text().size() < MaxLength())
            setText(QString(MaxLength() - text().size(), StringEdit->getAlignLeftChar().at(0)) +
                    text());
        break;
    case teMask: {
        QString t = text();
        FitToMask(t, MaskEdit->getMask(), MaskEdit->getMaskDelShift());
        ApplyMaskOn(t, MaskEdit->getMask(), moNone, MaskEdit->getMaskOnExit(),
                    toolkit::Clock::now());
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
