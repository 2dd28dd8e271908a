/*
 * A single-selection QListWidget with uniform item sizes that runs the toolkit's key and focus
 * steps; a double-click on an item fires OnDblClick. Arrow, Home, End and page keys left to the
 * default step are replayed into QListWidget's own handling, and printable characters drive its
 * keyboard search.
 */
#include "toolkit/input/listboxbase.h"

#include "toolkit/input/accessibleinput.h"
#include "toolkit/widgets/guard.h"

#include <QKeyEvent>

namespace toolkit {

ListBoxBase::ListBoxBase(QWidget *parent) : InputControl(parent)
{
    installInputAccessibility();
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    connect(this, &QListWidget::itemDoubleClicked, this,
            [this] { Guard([this] { OnDblClick(this); }); });
}

QStringList ListBoxBase::Items() const
{
    QStringList items;
    for (int i = 0; i < count(); ++i)
        items.append(item(i)->text());
    return items;
}

void ListBoxBase::setItems(const QStringList &items)
{
    clear();
    addItems(items);
    // Only the height of the hint is set; each new item gets m_itemHeight.
    for (int i = 0; i < count(); ++i)
        item(i)->setSizeHint(QSize(0, m_itemHeight));
}

void ListBoxBase::setItemHeight(int height)
{
    m_itemHeight = height;
    for (int i = 0; i < count(); ++i)
        item(i)->setSizeHint(QSize(0, height));
}

void ListBoxBase::setItemIndex(int index)
{
    // An index out of range, e.g. -1 or count(), leaves no current row and no selection.
    if (index < 0 || index >= count()) {
        setCurrentRow(-1);
        clearSelection();
    } else {
        setCurrentRow(index);
    }
}

void ListBoxBase::setSorted(bool sorted)
{
    setSortingEnabled(sorted);
    if (sorted)
        sortItems();
}

void ListBoxBase::DefaultKeyDown(quint16 key, ShiftState shift)
{
    switch (key) {
    case vk::Up:
    case vk::Down:
    case vk::Left:
    case vk::Right:
    case vk::Home:
    case vk::End:
    case vk::Prior:
    case vk::Next: {
        // Only Shift is kept. The event goes straight to QListWidget's handler, because
        // InputControl's keyPressEvent would send it through the key steps again.
        QKeyEvent move(QEvent::KeyPress, qtKey(key), qtModifiers(shift & ssShift));
        QListWidget::keyPressEvent(&move);
        break;
    }
    default:
        break;
    }
}

void ListBoxBase::DefaultChar(QChar key, ShiftState)
{
    if (key.unicode() >= 0x20 && key.unicode() != 0x7F)
        keyboardSearch(QString(key));
}

} // namespace toolkit
