/*
 * Sets the Base and Button palette roles to one colour in the active, inactive and disabled
 * groups, then repaints the control.
 */
#include "toolkit/input/controlcolor.h"

#include <QPalette>
#include <QWidget>

namespace toolkit {

void applyControlColor(QWidget *control, TColor color)
{
    const QColor c = toQColor(color);
    QPalette palette = control->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, c);
        palette.setColor(group, QPalette::Button, c);
    }
    control->setPalette(palette);
    control->update();
}

} // namespace toolkit
