#include "toolkit/input/comboboxbase.h"

#include "toolkit/widgets/guard.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QStylePainter>

namespace toolkit {

ComboBoxBase::ComboBoxBase(QWidget *parent) : InputControl(parent)
{
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setStyle(csDropDown);
    connect(this, &QComboBox::activated, this, [this] { Guard([this] { Change(); }); });
}

void ComboBoxBase::setStyle(TComboBoxStyle style)
{
    m_style = style;
    setEditable(style == csDropDown || style == csSimple);
}

void ComboBoxBase::setItemHeight(int height)
{
    m_itemHeight = height;
    view()->setStyleSheet(QStringLiteral("QListView::item { height: %1px; }").arg(height));
}

QStringList ComboBoxBase::Items() const
{
    QStringList items;
    for (int i = 0; i < count(); ++i)
        items.append(itemText(i));
    return items;
}

void ComboBoxBase::setItems(const QStringList &items)
{
    clear();
    addItems(items);
    if (m_sorted)
        model()->sort(0);
    setCurrentIndex(-1);
}

void ComboBoxBase::setSorted(bool sorted)
{
    m_sorted = sorted;
    if (sorted)
        model()->sort(0);
}

void ComboBoxBase::setText(const QString &text)
{
    if (isEditable()) {
        setEditText(text);
        return;
    }
    setCurrentIndex(findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void ComboBoxBase::DefaultKeyDown(quint16 key, ShiftState shift)
{
    const bool alt = shift & ssAlt;
    if (key == vk::F4 || (alt && (key == vk::Down || key == vk::Up))) {
        showPopup();
        return;
    }
    switch (key) {
    case vk::Up:
    case vk::Down:
    case vk::Home:
    case vk::End:
    case vk::Prior:
    case vk::Next: {
        // Qt's combo box leaves Ctrl+Up and Ctrl+Down alone; the classic one moves.
        QKeyEvent move(QEvent::KeyPress, qtKey(key), Qt::NoModifier);
        QComboBox::keyPressEvent(&move);
        break;
    }
    default:
        if (isEditable() && (key == vk::Left || key == vk::Right || key == vk::Delete)) {
            QKeyEvent edit(QEvent::KeyPress, qtKey(key), qtModifiers(shift));
            QComboBox::keyPressEvent(&edit);
        }
        break;
    }
}

void ComboBoxBase::DefaultChar(QChar key, ShiftState)
{
    const ushort code = key.unicode();
    if (code < 0x20 && code != 8)
        return;
    QKeyEvent typed(QEvent::KeyPress, code == 8 ? int(Qt::Key_Backspace) : 0, Qt::NoModifier,
                    QString(key));
    QComboBox::keyPressEvent(&typed);
}

} // namespace toolkit

namespace toolkit {

void ComboBoxBase::paintEvent(QPaintEvent *event)
{
    // An editable box is an edit field with a button beside it, and its field is flat already.
    if (isEditable()) {
        QComboBox::paintEvent(event);
        return;
    }
    // The style draws a drop-down list as a button, shaded and lightened from the colour
    // given, so the box would never show its own colour. Its frame (with the focus ring) stays
    // the style's; inside it the field is filled flat, and the arrow and the text go on top.
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);

    painter.fillRect(option.rect.adjusted(1, 1, -1, -1), toQColor(color()));
    QStyleOption arrow = option;
    arrow.rect =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this);
    painter.drawPrimitive(QStyle::PE_IndicatorArrowDown, arrow);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

} // namespace toolkit
