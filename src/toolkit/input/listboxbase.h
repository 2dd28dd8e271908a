#pragma once
// The toolkit's list box: a QListWidget whose keys go through the key steps (keys.h).
// Its own key-down action moves the selection (arrows, Home, End, Page Up, Page Down).

#include "toolkit/input/inputcontrol.h"

#include <QListWidget>

namespace toolkit {

class ListBoxBase : public InputControl<QListWidget> {
    Q_OBJECT
    Q_PROPERTY(qint32 Color READ color WRITE setColor)
    Q_PROPERTY(QStringList Items READ Items WRITE setItems)
    Q_PROPERTY(int ItemHeight READ ItemHeight WRITE setItemHeight)
    Q_PROPERTY(int ItemIndex READ ItemIndex WRITE setItemIndex)
    Q_PROPERTY(bool Sorted READ Sorted WRITE setSorted)
    Q_PROPERTY(toolkit::NotifyEvent OnDblClick READ onDblClick WRITE setOnDblClick)

public:
    explicit ListBoxBase(QWidget *parent = nullptr);

    QStringList Items() const;
    void setItems(const QStringList &items);
    int ItemHeight() const { return m_itemHeight; }
    void setItemHeight(int height);
    // The selected row, -1 for none.
    int ItemIndex() const { return currentRow(); }
    void setItemIndex(int index);
    bool Sorted() const { return isSortingEnabled(); }
    void setSorted(bool sorted);

    NotifyEvent OnDblClick;
    NotifyEvent onDblClick() const { return OnDblClick; }
    void setOnDblClick(const NotifyEvent &e) { OnDblClick = e; }

protected:
    void DefaultKeyDown(quint16 key, ShiftState shift) override;
    void DefaultChar(QChar key, ShiftState shift) override;

private:
    int m_itemHeight = 13;
};

} // namespace toolkit
