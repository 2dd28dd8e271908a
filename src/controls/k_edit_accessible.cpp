// Implements k_edit.h: what a screen reader reads of the field and its side button.

#include "k_edit.h"

#include "engines/mask_engine.h"
#include "toolkit/forms/formstore.h"

#include <QToolButton>

using namespace K_Edit;

QString TKEdit::accessibleText() const
{
    // Checked before the focus, so a mask holding only blanks reads as empty whether or not the
    // field has the focus.
    if (EditType == teMask && MaskTextIsBlank(text(), MaskEdit->getMask()))
        return QString();
    if (!FFocused) {
        const OwnPaint paint = ownPainting();
        if (paint.own)
            return paint.text;
    }
    return toolkit::EditBase::accessibleText();
}

QString TKEdit::sideButtonName() const
{
    QString hint;
    // The Hint kept by the form store comes first; the tooltip is used only when none was kept.
    if (const auto kept = toolkit::formstore::kept(this, "Hint"))
        hint = kept->text;
    else
        hint = toolTip();
    // Only the part before the first '|' counts: "Customer|Pick from the list" gives "Customer".
    hint = hint.section(QLatin1Char('|'), 0, 0).trimmed();
    if (!hint.isEmpty())
        return hint;
    return EditType == teComboBox ? OpenListButtonName : ChooseButtonName;
}

void TKEdit::describeForAssistiveTechnology()
{
    if (FButton)
        FButton->setAccessibleName(sideButtonName());
    // A description already given is kept, so loading again does not overwrite it.
    if (EditType == teMask && accessibleDescription().isEmpty())
        setAccessibleDescription(MaskDescription(MaskEdit->getMask()));
}
