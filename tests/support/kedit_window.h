#pragma once
// The window the edit field's painting and drop-down suites show: Edit1 at 10,10 with the
// case's stored properties and width, and Edit2 below it, which holds the focus first and
// can take it away.

#include "fieldstack.h"
#include "suitesetup.h"

#include "controls/k_edit.h"
#include "toolkit/widgets/form.h"

#include <QString>

class TFormTest : public toolkit::Form {
    Q_OBJECT
public:
    using toolkit::Form::Form;
};

struct KEditWindow {
    TFormTest form;
    TKEdit *edit = nullptr;
    TKEdit *other = nullptr;

    explicit KEditWindow(const QString &properties, int width)
    {
        testsupport::FieldStack({"Edit1", "Edit2"})
            .size({300, 120})
            .step(40)
            .text()
            .set(QStringLiteral("Edit1"), QStringLiteral("Width"), QString::number(width))
            .add(QStringLiteral("Edit1"), properties)
            .readInto(&form);
        edit = form.findChild<TKEdit *>(QStringLiteral("Edit1"));
        other = form.findChild<TKEdit *>(QStringLiteral("Edit2"));
    }

    // Shows the window, activates it and gives Edit2 the focus.
    bool show() { return testsupport::showActive(&form) && testsupport::focusByTab(other); }
};
