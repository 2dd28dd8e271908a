// Implements accessiblenames.h: labels and names of a form's input controls for screen
// readers.

#include "toolkit/forms/accessiblenames.h"

#include "toolkit/forms/formstore.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <algorithm>

namespace toolkit::formreading {

namespace {

// How far a label may stand above its control, and how far left of the control's left
// edge it may start, for the label to be the control's by standing above it.
constexpr int kAboveDistance = 24;
constexpr int kAboveIndent = 8;

// Only these classes are named; labels, buttons and other widgets are never given a buddy here.
bool isInputControl(const QWidget *widget)
{
    return qobject_cast<const QLineEdit *>(widget) ||
           qobject_cast<const QAbstractItemView *>(widget) ||
           qobject_cast<const QComboBox *>(widget) ||
           qobject_cast<const QAbstractSpinBox *>(widget) ||
           qobject_cast<const QTextEdit *>(widget) || qobject_cast<const QPlainTextEdit *>(widget);
}

// The label's vertical middle must lie within the control's top..bottom, inclusive: a label
// spanning y 10..26 (middle 18) is on the row of a control spanning 8..30.
bool onSameRow(const QRect &label, const QRect &control)
{
    const int middle = label.center().y();
    return middle >= control.top() && middle <= control.bottom();
}

// Some other input control stands between the label and the control on their row.
bool inputBetween(const QWidget *label, const QWidget *control)
{
    const QRect l = label->geometry();
    const QRect c = control->geometry();
    // Only the control's siblings are checked, and top-level windows among them are ignored.
    for (QObject *child : control->parentWidget()->children()) {
        auto *other = qobject_cast<QWidget *>(child);
        if (!other || other == control || !isInputControl(other) || other->isWindow())
            continue;
        const QRect o = other->geometry();
        // The other control must lie wholly between the label's right edge and the control's left
        // edge.
        if (onSameRow(o, c) && o.left() >= l.right() && o.right() <= c.left())
            return true;
    }
    return false;
}

QLabel *labelOnTheLeft(const QWidget *control, const QList<QLabel *> &labels)
{
    const QRect c = control->geometry();
    QLabel *best = nullptr;
    for (QLabel *label : labels) {
        const QRect l = label->geometry();
        if (l.left() >= c.left() || !onSameRow(l, c) || inputBetween(label, control))
            continue;
        // The largest left edge wins, which is the label nearest the control.
        if (!best || l.left() > best->geometry().left())
            best = label;
    }
    return best;
}

QLabel *labelAbove(const QWidget *control, const QList<QLabel *> &labels)
{
    const QRect c = control->geometry();
    QLabel *best = nullptr;
    for (QLabel *label : labels) {
        const QRect l = label->geometry();
        // For a control with top 100 and left 50, a label with bottom 80 and left 45 qualifies
        // (gap 20, 45 ≥ 42). A label with bottom 70 does not (gap 30 > 24).
        if (l.bottom() >= c.top() || c.top() - l.bottom() > kAboveDistance ||
            l.left() < c.left() - kAboveIndent || l.left() > c.right())
            continue;
        // The lowest bottom wins, which is the label closest above the control.
        if (!best || l.bottom() > best->geometry().bottom())
            best = label;
    }
    return best;
}

QLabel *labelOf(QWidget *control, const QHash<QWidget *, QLabel *> &named)
{
    // The form's FocusControl label wins even where the geometry would pick another label.
    if (QLabel *label = named.value(control))
        return label;
    // A label that the form gives to a control is that control's alone.
    QList<QLabel *> labels;
    for (QObject *child : control->parentWidget()->children()) {
        auto *label = qobject_cast<QLabel *>(child);
        // Labels with blank text, labels the form names for some control, and labels explicitly
        // hidden are left out. The attribute test limits the exclusion to a hidden state that was
        // set by a call.
        if (label && !label->text().trimmed().isEmpty() && !named.values().contains(label) &&
            !(label->testAttribute(Qt::WA_WState_ExplicitShowHide) && label->isHidden()))
            labels.append(label);
    }
    // A label on the left is preferred over one above.
    if (QLabel *label = labelOnTheLeft(control, labels))
        return label;
    return labelAbove(control, labels);
}

// The labels that the form names for a control by their FocusControl.
QHash<QWidget *, QLabel *> labelsNamedByForm(QWidget *root, const QList<QObject *> &created)
{
    QHash<QWidget *, QLabel *> named;
    for (QObject *object : created) {
        auto *label = qobject_cast<QLabel *>(object);
        if (!label)
            continue;
        // The kept text is an object name looked up under root. A name that is not found adds
        // nothing, and a later label naming the same control replaces an earlier one.
        const auto target = formstore::kept(label, "FocusControl");
        if (!target)
            continue;
        if (auto *control = root->findChild<QWidget *>(target->text))
            named.insert(control, label);
    }
    return named;
}

QString withoutColon(QString text)
{
    if (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text.trimmed();
}

} // namespace

QString labelTextAsName(const QString &text)
{
    QString name;
    name.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A lone "&" is dropped, and "&&" adds one "&" and skips the second: "&Ulice && číslo"
        // gives "Ulice & číslo".
        if (text.at(i) == QLatin1Char('&')) {
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('&'))
                name.append(QLatin1Char('&'));
            else
                continue;
            ++i;
            continue;
        }
        name.append(text.at(i));
    }
    return name.trimmed();
}

void nameControlsByLabels(QWidget *root, const QList<QObject *> &created)
{
    const QHash<QWidget *, QLabel *> named = labelsNamedByForm(root, created);
    struct Labelled {
        QWidget *control;
        QLabel *label;
        QString text;
        QPoint place; // in the window, for the order of rows
    };
    QList<Labelled> labelled;
    for (QObject *object : created) {
        auto *control = qobject_cast<QWidget *>(object);
        // The root and parentless controls are skipped, because labelOf reads the parent's
        // children.
        if (!control || control == root || !isInputControl(control) || !control->parentWidget())
            continue;
        QLabel *label = labelOf(control, named);
        if (!label)
            continue;
        if (!label->buddy())
            label->setBuddy(control);
        // The place is in root coordinates, so controls in different parents compare on one grid.
        labelled.append(
            {control, label, labelTextAsName(label->text()), control->mapTo(root, QPoint(0, 0))});
    }

    QHash<QString, int> uses;
    // The count covers controls that already have a name too, so those still take part in the
    // numbering.
    for (const Labelled &entry : std::as_const(labelled))
        ++uses[entry.text];
    // Sorted by row, then by column; equal places keep the order of creation.
    std::stable_sort(labelled.begin(), labelled.end(), [](const Labelled &a, const Labelled &b) {
        return std::pair(a.place.y(), a.place.x()) < std::pair(b.place.y(), b.place.x());
    });
    QHash<QString, int> ordinal;
    for (const Labelled &entry : std::as_const(labelled)) {
        const bool shared = uses.value(entry.text) > 1;
        const int n = shared ? ++ordinal[entry.text] : 0;
        // The ordinal is taken before this skip, so a control that keeps its own name still uses
        // up its number.
        if (!entry.control->accessibleName().isEmpty())
            continue;
        if (shared) {
            entry.control->setAccessibleName(
                QStringLiteral("%1 %2").arg(withoutColon(entry.text)).arg(n));
        } else {
            entry.control->setAccessibleName(entry.text);
        }
    }
}

} // namespace toolkit::formreading
