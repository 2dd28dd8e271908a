#pragma once
// The window the edit field's painting and drop-down suites show: Edit1 at 10,10 with the
// case's stored properties and width, and Edit2 below it, which holds the focus first and
// can take it away.

#include "formtext.h"
#include "suitesetup.h"

#include "controls/k_edit.h"
#include "toolkit/widgets/form.h"

#include <QString>

class TFormTest : public toolkit::Form {
    Q_OBJECT
public:
    using toolkit::Form::Form;
};

inline const char *const KEditWindowForm = R"(object FormTest: TFormTest
  Width = 300
  Height = 120
  object Edit1: TKEdit
    Left = 10
    Top = 10
    Width = 100
    Height = 21
    TabOrder = 0
    Version = '2.67'
  end
  object Edit2: TKEdit
    Left = 10
    Top = 50
    Width = 100
    Height = 21
    TabOrder = 1
  end
end
)";

struct KEditWindow {
    TFormTest form;
    TKEdit *edit = nullptr;
    TKEdit *other = nullptr;

    explicit KEditWindow(const QString &properties, int width)
    {
        testsupport::FormText(KEditWindowForm)
            .set(QStringLiteral("Edit1"), QStringLiteral("Width"), QString::number(width))
            .add(QStringLiteral("Edit1"), properties)
            .readInto(&form);
        edit = form.findChild<TKEdit *>(QStringLiteral("Edit1"));
        other = form.findChild<TKEdit *>(QStringLiteral("Edit2"));
    }

    // Shows the window, activates it and gives Edit2 the focus.
    bool show() { return testsupport::showActive(&form) && testsupport::focusByTab(other); }
};
