#pragma once
// The edit suites' windows: edit fields stacked one under another, written as a form file
// holds them, which each case completes with the stored properties it is about. Every edit
// suite builds its window here, given the fields (kedit_window.h, tst_k_edit,
// tst_k_edit_leaving, tst_k_edit_keys).
//
//   testsupport::FieldStack({"Edit1", "Edit2"}).size({300, 120}).text().add("Edit1", ...)

#include "formtext.h"

#include <QSize>
#include <QString>
#include <QStringList>

namespace testsupport {

// A window of edit fields at Left 10, each 21 high, the first at Top 10 and each next one
// `step` lower, in tab order from the top.
class FieldStack {
public:
    // The fields' names, top first.
    explicit FieldStack(const QStringList &fields) : m_fields(fields) {}

    // The window's name (FormTest); its class is T and the name.
    FieldStack &form(const QString &name)
    {
        m_form = name;
        return *this;
    }
    // The window's size; without one, the form's own.
    FieldStack &size(QSize size)
    {
        m_size = size;
        return *this;
    }
    // Each field's width (100).
    FieldStack &width(int width)
    {
        m_width = width;
        return *this;
    }
    // From one field's top to the next (30).
    FieldStack &step(int step)
    {
        m_step = step;
        return *this;
    }
    // Without each field's TabOrder and its Version = '2.67', which a stored form writes
    // last: the case writes Version itself where it needs it.
    FieldStack &unnumbered()
    {
        m_numbered = false;
        return *this;
    }

    FormText text() const
    {
        QString text = QStringLiteral("object %1: T%1\n").arg(m_form);
        if (!m_size.isEmpty()) {
            text += QStringLiteral("  Width = %1\n  Height = %2\n")
                        .arg(m_size.width())
                        .arg(m_size.height());
        }
        for (int i = 0; i < m_fields.size(); ++i) {
            text += QStringLiteral("  object %1: TKEdit\n"
                                   "    Left = 10\n"
                                   "    Top = %2\n"
                                   "    Width = %3\n"
                                   "    Height = 21\n")
                        .arg(m_fields.at(i))
                        .arg(10 + i * m_step)
                        .arg(m_width);
            if (m_numbered)
                text += QStringLiteral("    TabOrder = %1\n    Version = '2.67'\n").arg(i);
            text += QStringLiteral("  end\n");
        }
        text += QStringLiteral("end\n");
        return FormText(text);
    }

private:
    QStringList m_fields;
    QString m_form = QStringLiteral("FormTest");
    QSize m_size;
    int m_width = 100;
    int m_step = 30;
    bool m_numbered = true;
};

} // namespace testsupport
