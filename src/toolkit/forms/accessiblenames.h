#pragma once
// The names that a screen reader speaks for the input controls of a window read from a form.
//
// Each input control (an edit, a list, a combo box, a spin box) gets the label that
// describes it as its buddy, so that the label's text is its accessible name and the
// control is labelled by the label:
//   - the label whose FocusControl names the control, where the form names one;
//   - otherwise the nearest label on the left on the same row, in the same parent, with no
//     other input control between them (the text a reader of the classic platform takes as
//     the preceding label);
//   - otherwise the nearest label right above it, in the same parent, that starts no
//     further left than a few pixels before the control and no further right than its
//     right edge.
// Where one label text stands for several controls of the window, each of those controls
// gets its own name: the text without its closing colon and the control's ordinal among
// them, row by row from the top and left to right ("Název pobočky 1" ... "6").
// A control that has an accessible name already (set by its class or before the form was
// read) keeps it; a label that is another control's buddy already stays so.

#include <QList>
#include <QString>

class QObject;
class QWidget;

namespace toolkit::formreading {

// Run once by the form reader when every object of the window is read and placed.
void nameControlsByLabels(QWidget *root, const QList<QObject *> &created);

// The label's text as a name: the accelerator marks ("&") taken out, "&&" kept as "&",
// spaces at the ends trimmed.
QString labelTextAsName(const QString &text);

} // namespace toolkit::formreading
