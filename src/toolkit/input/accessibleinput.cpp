/*
 * Gives the toolkit's edit and list box controls accessible interfaces through a QAccessible
 * factory. AccessibleEdit presents an EditBase as editable text whose text is accessibleText(). It
 * forwards caret and selection calls to the edit only while that text equals displayText();
 * otherwise it answers 0 or -1. AccessibleList presents a ListBoxBase and creates
 * AccessibleListItem children lazily, one per requested row. It registers each child with
 * QAccessible, caches the id by row, rechecks the cache on lookup and deletes the ids when the
 * list interface goes. installInputAccessibility registers the factory once, after the window
 * part.
 */
#include "toolkit/input/accessibleinput.h"

#include "toolkit/input/editbase.h"
#include "toolkit/input/listboxbase.h"
#include "toolkit/widgets/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QPersistentModelIndex>
#include <QPointer>

namespace toolkit {

namespace {

// --- edit -------------------------------------------------------------------------------

class AccessibleEdit final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit AccessibleEdit(EditBase *edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

    EditBase *edit() const { return static_cast<EditBase *>(widget()); }

    // Answering TextInterface with itself is what lets clients reach the caret, selection and
    // character methods below.
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = !edit()->isReadOnly();
        s.readOnly = edit()->isReadOnly();
        s.selectableText = true;
        // Any echo mode but Normal counts as a password edit, so NoEcho and PasswordEchoOnEdit are
        // reported as one too.
        s.passwordEdit = edit()->echoMode() != QLineEdit::Normal;
        return s;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return edit()->accessibleText();
        return QAccessibleWidget::text(t);
    }

    // --- QAccessibleTextInterface ----------------------------------------------------------
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        // Only selection 0 exists, and start and end stay 0 when the shown text is not the edited
        // text or nothing is selected.
        if (selectionIndex != 0 || !editing() || !edit()->hasSelectedText())
            return;
        *startOffset = edit()->selectionStart();
        *endOffset = *startOffset + edit()->selectionLength();
    }
    int selectionCount() const override { return editing() && edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override
    {
        // An added selection replaces the single one the edit can hold.
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0 && editing())
            edit()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        // The edit takes a start and a length, so offsets 2 to 5 select 3 characters.
        if (selectionIndex == 0 && editing())
            edit()->setSelection(startOffset, endOffset - startOffset);
    }
    int cursorPosition() const override { return editing() ? edit()->cursorPosition() : 0; }
    void setCursorPosition(int position) override
    {
        if (editing())
            edit()->setCursorPosition(position);
    }
    QString text(int startOffset, int endOffset) const override
    {
        const QString shown = edit()->accessibleText();
        // An end past the text is accepted because mid() clips it: for "abc", offsets 1 to 10 give
        // "bc".
        if (startOffset < 0 || endOffset < startOffset || startOffset > shown.size())
            return QString();
        return shown.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(edit()->accessibleText().size()); }
    QRect characterRect(int offset) const override
    {
        const QString shown = edit()->accessibleText();
        if (offset < 0 || offset >= shown.size())
            return QRect();
        // Where the edit's contents start and the advance of the characters before it:
        // near enough for a magnifier to follow, without the edit's private layout.
        const QFontMetrics fm = edit()->fontMetrics();
        const QRect contents = edit()->contentsRect().marginsRemoved(edit()->textMargins());
        const int left = contents.left() + 2;
        const int top = contents.top() + (contents.height() - fm.height()) / 2;
        // x is the advance of all characters before the offset, and the width is the advance of
        // that character alone.
        const QRect rect(left + fm.horizontalAdvance(shown.left(offset)), top,
                         fm.horizontalAdvance(shown.at(offset)), fm.height());
        // The rect so far is in the edit's coordinates, while assistive tools expect screen
        // coordinates.
        return QRect(edit()->mapToGlobal(rect.topLeft()), rect.size());
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        // When another text is shown, the edit's positions would not match offsets into the shown
        // text, so no offset is reported.
        if (!editing())
            return -1;
        return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
    }
    void scrollToSubstring(int, int) override {}
    // No attributes are reported, as a single run spanning the whole text.
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        Q_UNUSED(offset);
        *startOffset = 0;
        *endOffset = characterCount();
        return QString();
    }

private:
    // The text shown is the text being edited: offsets are the edit's own.
    bool editing() const { return edit()->accessibleText() == edit()->displayText(); }
};

// --- list -------------------------------------------------------------------------------

class AccessibleListItem final : public QAccessibleInterface {
public:
    // The guarded pointer and the persistent index let the item notice that its list is gone or
    // that its row moved or was removed.
    AccessibleListItem(ListBoxBase *list, const QModelIndex &index) : m_list(list), m_index(index)
    {
    }

    // This follows the persistent index, so it changes when rows move above it and becomes -1 once
    // the row is removed.
    int row() const { return m_index.isValid() ? m_index.row() : -1; }

    bool isValid() const override { return m_list && m_index.isValid(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override
    {
        // An item has no widget of its own, so its window is the list's.
        return m_list ? QAccessible::queryAccessibleInterface(m_list.data())->window() : nullptr;
    }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override
    {
        return m_list ? QAccessible::queryAccessibleInterface(m_list.data()) : nullptr;
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        // Name and value are both the row's display text.
        if (!isValid() || (t != QAccessible::Name && t != QAccessible::Value))
            return QString();
        return m_index.data(Qt::DisplayRole).toString();
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override
    {
        if (!isValid())
            return QRect();
        // visualRect() is in viewport coordinates, so the viewport, not the list, maps it to the
        // screen.
        const QRect item = m_list->visualRect(m_index);
        return QRect(m_list->viewport()->mapToGlobal(item.topLeft()), item.size());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid())
            return s;
        s.selectable = true;
        s.focusable = true;
        s.selected = m_list->selectionModel()->isSelected(m_index);
        // Focus needs both the list to have focus and this row to be the current one.
        s.focused = m_list->hasFocus() && m_list->currentIndex() == m_index;
        s.invisible = !m_list->isVisible();
        return s;
    }

private:
    QPointer<ListBoxBase> m_list;
    QPersistentModelIndex m_index;
};

class AccessibleList final : public QAccessibleWidget {
public:
    explicit AccessibleList(ListBoxBase *list) : QAccessibleWidget(list, QAccessible::List) {}
    // Each item this list registered is deleted with it, since registered interfaces live until
    // deleteAccessibleInterface.
    ~AccessibleList() override
    {
        for (QAccessible::Id id : std::as_const(m_items))
            QAccessible::deleteAccessibleInterface(id);
    }

    ListBoxBase *list() const { return static_cast<ListBoxBase *>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value) {
            const QListWidgetItem *current = list()->currentItem();
            return current ? current->text() : QString();
        }
        return QAccessibleWidget::text(t);
    }

    int childCount() const override { return list()->count(); }
    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= list()->count())
            return nullptr;
        // A cached item is reused only if its persistent index still points at the asked row.
        // After a row is inserted above, the item cached under 3 reports 4, so it is dropped and a
        // new one made for row 3.
        if (const auto id = m_items.constFind(index); id != m_items.constEnd()) {
            auto *item = static_cast<AccessibleListItem *>(QAccessible::accessibleInterface(*id));
            if (item && item->row() == index)
                return item;
            // The rows moved since: that item stands for another row now.
            QAccessible::deleteAccessibleInterface(*id);
            m_items.remove(index);
        }
        // Items are always made for column 0 of the list's model.
        auto *item = new AccessibleListItem(list(), list()->model()->index(index, 0));
        m_items.insert(index, QAccessible::registerAccessibleInterface(item));
        return item;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // These checks make sure the static_cast below only ever applies to a list item whose
        // parent is this list.
        if (!child || child->role() != QAccessible::ListItem || child->parent() != this)
            return -1;
        return static_cast<const AccessibleListItem *>(child)->row();
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        // The point comes in screen coordinates, while indexAt() takes viewport coordinates.
        const QPoint point = list()->viewport()->mapFromGlobal(QPoint(x, y));
        const QModelIndex index = list()->indexAt(point);
        return index.isValid() ? child(index.row()) : nullptr;
    }

private:
    // Mutable because the const child() fills it; it maps a row to the registered id of its item.
    mutable QHash<int, QAccessible::Id> m_items;
};

// Qt calls factories with each class name up an object's class chain, so classes derived from the
// two bases reach these branches too.
QAccessibleInterface *inputInterface(const QString &className, QObject *object)
{
    if (className == QLatin1String("toolkit::EditBase")) {
        if (auto *edit = qobject_cast<EditBase *>(object))
            return new AccessibleEdit(edit);
    } else if (className == QLatin1String("toolkit::ListBoxBase")) {
        if (auto *list = qobject_cast<ListBoxBase *>(object))
            return new AccessibleList(list);
    }
    return nullptr;
}

} // namespace

void installInputAccessibility()
{
    // The static flag makes every later call return at once, so the factory is installed only
    // once.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    installWindowAccessibility();
    QAccessible::installFactory(inputInterface);
}

} // namespace toolkit
