#pragma once
// The parts of the form reader and writer that work together behind formreader.h.

#include "toolkit/core/component.h"
#include "toolkit/forms/formtext.h"

#include <QHash>
#include <QList>
#include <QMetaProperty>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace toolkit::formreading {

struct Context {
    QWidget *root = nullptr;

    // A reference to another object of the form that is not made yet when it is read.
    struct Reference {
        QPointer<QObject> object;
        QMetaProperty property;
        QString target;
    };
    QList<Reference> references;
};

// Sets a property through the object's Qt property of that name; a dotted name goes through
// a property holding a settings object (Number.Decimal) or a string list (Items.Strings).
// False when the object has no Qt property of that (first) name.
bool setQtProperty(QObject *object, const QByteArray &name, const FormValue &value,
                   Context &context);
// Points the references that waited for objects made later.
void resolveReferences(Context &context);
// The Qt properties of the object (those declared by our own classes, not Qt's) that the
// form writes, dotted through settings objects, in the order declared.
QList<std::pair<QByteArray, FormValue>> storedQtProperties(const QObject *object);
// True when some class of the object is ours (its class name does not start with "Q").
bool isOwnClass(const QObject *object);

// Sets a property of the standard controls' table. False when the name is not in it;
// raises Error when the name is there but not for this kind of object.
bool setStandardProperty(QObject *object, const QByteArray &name, const FormValue &value,
                         Context &context);
// What can only be done once every property is read: tooltips of hints, sizes of labels.
void finishStandardControls(const QList<QObject *> &created);
// True while the form reader sets the stored properties of the window's form.
bool isFormLoading(const QWidget *root);
void setFormLoading(QWidget *root, bool loading);

// A handler bound by name: calls the slot of that name of the root. Raises Error when the
// root has no such slot with fitting parameters.
NotifyEvent bindNotifyEvent(QObject *root, const QString &slot);
ErrorEvent bindErrorEvent(QObject *root, const QString &slot);

// Reading a value as the kind a property needs; a value of another kind raises Error.
bool toBool(const FormValue &value);
qint64 toInteger(const FormValue &value);
QString toText(const QString &propertyName, const FormValue &value);
QString toIdentifier(const FormValue &value);
[[noreturn]] void badValue(const QByteArray &name, const FormValue &value);

// The object as an error message names it.
QString describeObject(const QObject *object);

} // namespace toolkit::formreading

namespace toolkit::formreading {

// The standard controls' classes, by their names in the form file.
QHash<QByteArray, std::function<QObject *(QWidget *)>> standardClasses();

} // namespace toolkit::formreading
