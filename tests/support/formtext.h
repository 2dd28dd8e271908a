#pragma once
// A test's window as a form file holds it. The suite writes the window once as raw form
// text, the way bench/fields.cpp writes its form, and each case adds the stored properties
// that it is about; the toolkit's form reader then builds the window from the text, as it
// builds the program's windows from their form files.
//
//   testsupport::FormText(OneFieldForm).add("Edit1", "EditType = teCurrency").readInto(&form);
//
// The text is edited as lines of the notation: an object is found by its name, its own
// properties are the lines between its "object" line and its first child or its "end",
// written two spaces deeper than the "object" line.

#include <QString>
#include <QStringList>

class QWidget;

namespace testsupport {

class FormText {
public:
    // The form text, UTF-8 (a raw string literal).
    explicit FormText(const char *text);
    explicit FormText(const QString &text);

    // Adds stored properties, one a line, to the named object: after the properties it
    // has, but before its Version, which a stored form writes last. Empty lines are skipped.
    FormText &add(const QString &object, const QString &properties);
    // Gives a property that the named object has another value.
    FormText &set(const QString &object, const QString &property, const QString &value);
    // Adds a control of the window, its text from "object" to "end" as the form file
    // writes it, after the window's other controls.
    FormText &addObject(const char *text);

    QString text() const { return m_lines.join(QLatin1Char('\n')); }

    // Reads the window from the text, with the controls' classes known to the form reader.
    // Raises the reader's error when the text does not read.
    void readInto(QWidget *window) const;

private:
    // The index of the named object's "object" line; a fatal test error when there is none.
    qsizetype objectLine(const QString &object) const;
    QString indent(qsizetype line) const;

    QStringList m_lines;
};

} // namespace testsupport
