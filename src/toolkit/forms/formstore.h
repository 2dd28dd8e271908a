#pragma once
// What the form reader keeps on each object it made, so that the form writer can write the
// object back as it was read: the class name of the form file, the place in the creation
// order, and the values of the properties that have no Qt property to be read back from
// (those of the standard controls' table), in the order they were read.

#include "toolkit/forms/formtext.h"

#include <QObject>
#include <optional>

namespace toolkit::formstore {

// The class name written in the form; empty for an object the reader did not make.
QByteArray className(const QObject *object);
void setClassName(QObject *object, const QByteArray &name);

// Position in the order of creation (the root is 0); -1 when the reader did not make it.
int creationIndex(const QObject *object);
void setCreationIndex(QObject *object, int index);

using Properties = QList<std::pair<QByteArray, FormValue>>;

// The values kept for the writer, in the order first read; a value read again replaces
// the earlier one in its place.
Properties properties(const QObject *object);
void keep(QObject *object, const QByteArray &name, const FormValue &value);
std::optional<FormValue> kept(const QObject *object, const QByteArray &name);

// A kept value read as a flag or a number, with a default when it was not read.
bool keptBool(const QObject *object, const QByteArray &name, bool defaultValue);
qint64 keptInteger(const QObject *object, const QByteArray &name, qint64 defaultValue);

} // namespace toolkit::formstore

Q_DECLARE_METATYPE(toolkit::formstore::Properties)
