/*
 * Edits a form's text as a list of lines, then hands the joined text to the toolkit's form reader.
 * Each edit finds its object's "object Name:" line, takes the lines up to the first child or "end"
 * as the object's own properties, and writes new lines two spaces deeper. All edits must come
 * before readInto, which reads the text as it stands. A name, property or end that is not found
 * stops the test with qFatal.
 */
#include "formtext.h"

#include "controls/registercontrols.h"
#include "toolkit/forms/formreader.h"

#include <QtGlobal>

namespace testsupport {

namespace {

// Lines are trimmed, so any indentation matches.
bool opensObject(const QString &line)
{
    return line.trimmed().startsWith(QLatin1String("object "));
}

bool closesObject(const QString &line)
{
    return line.trimmed() == QLatin1String("end");
}

// True when the line stands among the object's own properties: neither its first child nor
// its end.
bool ownProperty(const QString &line)
{
    return !opensObject(line) && !closesObject(line);
}

} // namespace

FormText::FormText(const char *text) : FormText(QString::fromUtf8(text)) {}

FormText::FormText(const QString &text) : m_lines(text.split(QLatin1Char('\n'))) {}

FormText &FormText::add(const QString &object, const QString &properties)
{
    const qsizetype first = objectLine(object);
    const QString own = indent(first) + QStringLiteral("  ");
    qsizetype at = first + 1;
    // The scan stops at the first child, the end or the Version line. In a FieldStack field the
    // new lines land after TabOrder and before Version, and with unnumbered() they land before
    // "end".
    while (at < m_lines.size() && ownProperty(m_lines.at(at)) &&
           !m_lines.at(at).trimmed().startsWith(QLatin1String("Version =")))
        ++at;
    for (const QString &line : properties.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        m_lines.insert(at++, own + line);
    return *this;
}

FormText &FormText::set(const QString &object, const QString &property, const QString &value)
{
    const qsizetype first = objectLine(object);
    const QString own = indent(first) + QStringLiteral("  ");
    const QString name = property + QStringLiteral(" =");
    // Only the object's own lines are searched, so a child's property of the same name is never
    // changed. The " =" in the name keeps "Top" from matching a "TopMargin =" line.
    for (qsizetype at = first + 1; at < m_lines.size() && ownProperty(m_lines.at(at)); ++at) {
        if (m_lines.at(at).trimmed().startsWith(name)) {
            m_lines[at] = own + name + QLatin1Char(' ') + value;
            return *this;
        }
    }
    qFatal("FormText: %s has no property %s", qPrintable(object), qPrintable(property));
}

FormText &FormText::addObject(const char *text)
{
    // Before the window's own "end": the last line that says "end".
    qsizetype at = m_lines.size() - 1;
    while (at >= 0 && !closesObject(m_lines.at(at)))
        --at;
    if (at < 0)
        qFatal("FormText: the form text has no end");
    // The lines are inserted with their own indentation, since none is added here.
    for (const QString &line : QString::fromUtf8(text).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        m_lines.insert(at++, line);
    return *this;
}

void FormText::readInto(QWidget *window) const
{
    // The classes are registered before reading, so the reader knows the control classes the text
    // names.
    registerControlClasses();
    toolkit::readForm(window, text());
}

qsizetype FormText::objectLine(const QString &object) const
{
    // The colon keeps Edit1 from matching an "Edit10:" line; the first match from the top wins.
    const QString start = QStringLiteral("object ") + object + QLatin1Char(':');
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        if (m_lines.at(i).trimmed().startsWith(start))
            return i;
    }
    qFatal("FormText: the form text has no object %s", qPrintable(object));
}

QString FormText::indent(qsizetype line) const
{
    const QString &text = m_lines.at(line);
    qsizetype spaces = 0;
    while (spaces < text.size() && text.at(spaces) == QLatin1Char(' '))
        ++spaces;
    return text.left(spaces);
}

} // namespace testsupport
