#include "k_edit_combo.h"

#include "engines/combo_items.h"
#include "engines/combo_list.h"
#include "k_edit.h"
#include "toolkit/forms/fonts.h"
#include "toolkit/widgets/form.h"
#include "toolkit/widgets/guard.h"

#include <QAccessible>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScopeGuard>
#include <QScreen>
#include <qdrawutil.h>

#include <limits>

using namespace K_Edit;

namespace {

// The shown list's window and the list, while ShowComboList runs.
toolkit::Form *ComboForm = nullptr;
TCombo *ComboListBox = nullptr;

// The window's frame: a raised dialog frame, two pixels of edge and one of face.
constexpr int DialogFrame = 3;
// The list's flat bevel: a one-pixel line and a one-pixel space inside it.
constexpr int BevelLine = 1;
constexpr int BevelSpace = 1;
// The list's font: the classic dialogs' 8-point font, 11 pixels high on the screens the
// forms were made for. Each row is its size in points plus 5 pixels high.
constexpr int ComboFontPointSize = 8;
constexpr int ComboFontPixels = 11;

// Ends the shown list with the result; nothing when no list is shown. A list that has
// already been closed keeps its result, as the first way to close it decides.
void closeShownList(int result)
{
    if (ComboForm && ComboForm->isShownModal())
        ComboForm->done(result);
}

// The drop-down window: a dialog without a title bar whose frame it draws itself (an X
// server without a window manager draws none), its one control filling the inside.
class ComboWindow final : public toolkit::Form {
public:
    explicit ComboWindow(QWidget *owner) : toolkit::Form(owner)
    {
        setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
        setWindowTitle(QString());
        setContentsMargins(DialogFrame, DialogFrame, DialogFrame, DialogFrame);
        QFont f = font();
        f.setFamilies(toolkit::fontFamilies(QStringLiteral("MS Sans Serif")));
        f.setPixelSize(ComboFontPixels);
        setFont(f);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        qDrawWinPanel(&painter, rect(), palette(), false);
    }

    void resizeEvent(QResizeEvent *event) override
    {
        toolkit::Form::resizeEvent(event);
        const auto children = findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        for (QWidget *child : children)
            child->setGeometry(contentsRect());
    }
};

} // namespace

// --- TCombo -----------------------------------------------------------------------------

TCombo::TCombo(QWidget *parent) : TKListBox(parent)
{
    // No border; a flat bevel of one line in the shadow colour with a space inside it.
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(BevelLine);
    setViewportMargins(BevelSpace, BevelSpace, BevelSpace, BevelSpace);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, toolkit::toQColor(toolkit::clBtnShadow));
    setPalette(p);
    // As a list box: rows wider than the list are cut, and only the rows scroll.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextElideMode(Qt::ElideNone);
}

void TCombo::ComboListBoxDblClick(QObject *)
{
    closeShownList(QDialog::Accepted);
}

void TCombo::ComboListBoxKeyPress(QObject *, QChar &Key)
{
    if (Key == QChar(13))
        closeShownList(QDialog::Accepted);
    else if (Key == QChar(27))
        closeShownList(QDialog::Rejected);
}

void TCombo::ComboListBoxMouseDown(QObject *, Qt::MouseButton Button, toolkit::ShiftState, int, int)
{
    if (Button == Qt::RightButton)
        closeShownList(QDialog::Rejected);
}

void TCombo::enterEvent(QEnterEvent *event)
{
    TKListBox::enterEvent(event);
    toolkit::Guard([this] { OnMouseEnter(this); });
    FMouseEntered = true;
}

void TCombo::leaveEvent(QEvent *event)
{
    TKListBox::leaveEvent(event);
    toolkit::Guard([this] { OnMouseLeave(this); });
    if (FCloseOnLeave && FMouseEntered)
        closeShownList(QDialog::Rejected);
}

void TCombo::mousePressEvent(QMouseEvent *event)
{
    TKListBox::mousePressEvent(event);
    const QPoint at = mapFromGlobal(event->globalPosition().toPoint());
    toolkit::Guard([&] {
        OnMouseDown(this, event->button(), toolkit::shiftState(event->modifiers()), at.x(), at.y());
    });
}

// --- ShowComboList ----------------------------------------------------------------------

toolkit::Form *K_Edit::shownComboForm()
{
    return ComboForm;
}

TCombo *K_Edit::shownComboList()
{
    return ComboListBox;
}

void K_Edit::ShowComboList(QPoint pos, TKEdit *edit)
{
    if (!edit || ComboForm)
        return; // one list at a time

    // The field and the window can go while the list is shown (the field's window closed
    // by a timer): what is gone is neither touched nor freed twice.
    const QPointer<TKEdit> field(edit);
    edit->setFocus(Qt::OtherFocusReason);
    edit->setColor(edit->getComboBox()->getColorEditOnFocus());

    auto *window = new ComboWindow(edit);
    const QPointer<toolkit::Form> windowAlive(window);
    auto *list = new TCombo(window);
    const QPointer<TCombo> listAlive(list);
    // A screen reader names the list and its window after the field they belong to.
    QString fieldName = edit->accessibleName();
    if (fieldName.isEmpty()) {
        if (QAccessibleInterface *field = QAccessible::queryAccessibleInterface(edit))
            fieldName = field->text(QAccessible::Name);
    }
    window->setAccessibleName(fieldName);
    list->setAccessibleName(fieldName);
    ComboForm = window;
    ComboListBox = list;
    const auto freeList = qScopeGuard([&] {
        if (field)
            field->setColor(field->getColorOnFocus());
        delete listAlive.data();
        delete windowAlive.data();
        ComboListBox = nullptr;
        ComboForm = nullptr;
        // The field's window is the active one again, as a dialog's owner is on Windows; an
        // X server without a window manager would leave no window active.
        if (field && field->window()->isVisible())
            field->window()->activateWindow();
    });

    const QPoint clientOrigin(pos.x() - edit->x(), pos.y() - edit->y());
    TComboBoxEdit *settings = edit->getComboBox();
    list->setKeyLikeTab({}); // neither Enter nor the arrows leave the list
    list->setCloseOnLeave(settings->getCloseIfMouseLeave());

    // The rows are the entries whole, marks included, and a sorted list sorts them so. It
    // sorts them once, as a sorted list box sorts a row when it is added: the rows stay
    // where they are when their marks go, so that each keeps its value.
    list->setItems(ComboEntries(settings->getItems()));
    if (settings->getSorted())
        list->sortItems(Qt::AscendingOrder);
    QStringList rows;
    QStringList values;
    int widest = 0;
    const QFontMetrics metrics = list->fontMetrics();
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem *row = list->item(i);
        const QString entry = row->text();
        values.append(ComboEntryValue(entry));
        row->setText(ComboEntryText(entry));
        rows.append(row->text());
        widest = qMax(widest, metrics.horizontalAdvance(row->text()));
    }
    list->setValues(values);

    settings->setDropDownCount(ComboDropDownCount(settings->getDropDownCount()));
    ComboListLayout layout;
    layout.clientOrigin = clientOrigin;
    layout.field = edit->size();
    layout.widestRow = widest;
    layout.rowCount = list->count();
    layout.dropDownCount = settings->getDropDownCount();
    layout.fontPointSize = ComboFontPointSize;
    const QScreen *screen = edit->screen();
    layout.workAreaBottom =
        screen ? screen->availableGeometry().y() + screen->availableGeometry().height()
               : std::numeric_limits<int>::max();
    window->setGeometry(ComboListBounds(layout));

    list->setItemIndex(-1);
    list->setItemIndex(ComboPreselectedRow(rows, values, edit->text()));

    list->OnDblClick =
        toolkit::NotifyEvent([list](QObject *sender) { list->ComboListBoxDblClick(sender); },
                             QStringLiteral("ComboListBoxDblClick"));
    list->OnMouseDown = TMouseEvent(
        [list](QObject *sender, Qt::MouseButton button, toolkit::ShiftState shift, int x, int y) {
            list->ComboListBoxMouseDown(sender, button, shift, x, y);
        },
        QStringLiteral("ComboListBoxMouseDown"));
    window->KeyPreview = true; // the window sees every character before the list
    window->OnKeyPress = toolkit::KeyPressEvent(
        [list](QObject *sender, QChar &key) { list->ComboListBoxKeyPress(sender, key); },
        QStringLiteral("ComboListBoxKeyPress"));
    list->show();
    list->setFocus(Qt::OtherFocusReason);

    const int result = window->exec();
    if (result == QDialog::Accepted && field && listAlive) {
        const QList<QListWidgetItem *> selected = list->selectedItems();
        const int chosen = selected.isEmpty() ? -1 : list->row(selected.first());
        if (chosen >= 0 && chosen < values.size())
            field->setText(values.at(chosen));
    }
}
