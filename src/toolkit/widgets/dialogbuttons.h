#pragma once
// A window's default button (Enter) and its cancel button (Escape): its push buttons whose
// property "Default" or "Cancel" the form reader has set. Qt's own default button of a
// dialog follows the focus over the dialog's buttons and is not meant.

class QPushButton;
class QWidget;

namespace toolkit {

enum class DialogButton { Default, Cancel };

enum class ButtonSearch {
    Any,        // the first button of the role, whatever its state
    UsableOnly, // the first one of the role that is visible and enabled
};

// The first such button among the window's own controls (not those of a window inside it),
// nullptr when there is none.
QPushButton *dialogButton(const QWidget *window, DialogButton role,
                          ButtonSearch search = ButtonSearch::Any);

} // namespace toolkit
