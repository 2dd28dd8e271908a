/*
 * Finds a window's default or cancel button by scanning its QPushButton descendants for the
 * boolean dynamic property that is named after the role.
 */
#include "toolkit/widgets/dialogbuttons.h"

#include <QPushButton>
#include <QWidget>

namespace toolkit {

QPushButton *dialogButton(const QWidget *window, DialogButton role, ButtonSearch search)
{
    const char *property = role == DialogButton::Default ? "Default" : "Cancel";
    const auto buttons = window->findChildren<QPushButton *>();
    for (QPushButton *button : buttons) {
        // A button inside a nested window reports that window, so it is skipped.
        if (button->window() != window)
            continue;
        if (search == ButtonSearch::UsableOnly && (!button->isVisible() || !button->isEnabled()))
            continue;
        if (button->property(property).toBool())
            return button;
    }
    return nullptr;
}

} // namespace toolkit
