// Implements formreader.h: writeForm, a form written back in the layout it is read in.

#include "toolkit/forms/formreader.h"

#include "toolkit/forms/formreader_p.h"
#include "toolkit/forms/formstore.h"

#include <QWidget>
#include <algorithm>

namespace toolkit {

namespace {

// Written first, in this order, whatever order they were read in.
constexpr const char *kPlacement[] = {"Left",        "Top",          "Width",   "Height",
                                      "ClientWidth", "ClientHeight", "TabOrder"};

// The class name formstore holds for the object is used when it has one; otherwise the Qt class
// name is used without its namespace, so "toolkit::Panel" is written as "Panel".
QByteArray formClassName(const QObject *object)
{
    QByteArray name = formstore::className(object);
    if (!name.isEmpty())
        return name;
    name = object->metaObject()->className();
    const qsizetype colons = name.lastIndexOf("::");
    return colons < 0 ? name : name.mid(colons + 2);
}

QList<std::pair<QByteArray, FormValue>> propertiesToWrite(const QObject *object)
{
    // The kept list is walked twice, so each property is written exactly once, and the placement
    // ones always come first.
    const formstore::Properties kept = formstore::properties(object);
    QList<std::pair<QByteArray, FormValue>> out;
    // Placement properties are taken in kPlacement order, whatever order they sit in within kept.
    for (const char *name : kPlacement) {
        for (const auto &entry : kept) {
            if (entry.first == name)
                out.append(entry);
        }
    }
    // The rest keep the order they have within kept; the any_of test skips the placement names
    // already written above.
    for (const auto &entry : kept) {
        const bool placement = std::any_of(std::begin(kPlacement), std::end(kPlacement),
                                           [&](const char *name) { return entry.first == name; });
        if (!placement)
            out.append(entry);
    }
    // Only objects that have a class of our own somewhere in their meta-object chain add their
    // stored Qt properties, and these come after all the kept ones.
    if (formreading::isOwnClass(object))
        out.append(formreading::storedQtProperties(object));
    return out;
}

QList<const QObject *> childrenToWrite(const QObject *object)
{
    QList<const QObject *> children;
    for (const QObject *child : object->children()) {
        // Children whose creation index is zero or below are not written at all; the sort then
        // puts the rest in the order they were created.
        if (formstore::creationIndex(child) > 0)
            children.append(child);
    }
    std::sort(children.begin(), children.end(), [](const QObject *a, const QObject *b) {
        return formstore::creationIndex(a) < formstore::creationIndex(b);
    });
    return children;
}

void writeObject(const QObject *object, int level, QString &out)
{
    // Two spaces per level. Properties sit one level deeper, at inner, and toText continues a list
    // one level deeper still.
    const QString indent(level * 2, QLatin1Char(' '));
    const QString inner = indent + QStringLiteral("  ");
    out += indent + QStringLiteral("object ");
    // An object without a name is written as "object TClass", with no name and no colon.
    if (!object->objectName().isEmpty())
        out += object->objectName() + QStringLiteral(": ");
    out += QString::fromLatin1(formClassName(object)) + QLatin1Char('\n');
    for (const auto &[name, value] : propertiesToWrite(object))
        out += inner + QString::fromLatin1(name) + QStringLiteral(" = ") + value.toText(inner) +
               QLatin1Char('\n');
    // Children are written recursively, each one level deeper, before this object's "end".
    for (const QObject *child : childrenToWrite(object))
        writeObject(child, level + 1, out);
    out += indent + QStringLiteral("end\n");
}

} // namespace

QString writeForm(const QWidget *root)
{
    QString out;
    writeObject(root, 0, out);
    return out;
}

} // namespace toolkit
