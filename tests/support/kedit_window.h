#pragma once
// The window the edit field's suites show: a field of the given stored properties, Edit1 at
// 10,10, and a second field, Edit2, that holds the focus first and can take it away.

#include "controls/k_edit.h"
#include "toolkit/forms/formreader.h"
#include "toolkit/widgets/form.h"

#include <QString>
#include <QTest>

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
        QString text = QStringLiteral("object FormTest: TFormTest\n  Width = 300\n  Height = 120\n"
                                      "  object Edit1: TKEdit\n    Left = 10\n    Top = 10\n"
                                      "    Width = %1\n    Height = 21\n    TabOrder = 0\n")
                           .arg(width);
        for (const QString &line : properties.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            text += QStringLiteral("    ") + line + QLatin1Char('\n');
        text +=
            QStringLiteral("    Version = '2.67'\n  end\n  object Edit2: TKEdit\n    Left = 10\n"
                           "    Top = 50\n    Width = 100\n    Height = 21\n    TabOrder = 1\n"
                           "  end\nend\n");
        toolkit::readForm(&form, text);
        edit = form.findChild<TKEdit *>(QStringLiteral("Edit1"));
        other = form.findChild<TKEdit *>(QStringLiteral("Edit2"));
    }

    // Shows the window, activates it and gives Edit2 the focus.
    bool show()
    {
        form.show();
        form.activateWindow();
        if (!QTest::qWaitForWindowActive(&form))
            return false;
        other->setFocus(Qt::TabFocusReason);
        return QTest::qWaitFor([&] { return other->hasFocus(); });
    }
};
