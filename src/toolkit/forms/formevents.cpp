// Implements formreader_p.h: events bound by the name of a slot of the form.

#include "toolkit/forms/formreader_p.h"

#include "toolkit/core/error.h"
#include "toolkit/forms/formstore.h"

#include <QMetaMethod>

namespace toolkit::formreading {

namespace {

// The parameter lists are tried in order, each against every method of the class, inherited ones
// included, with signals excluded; the first match wins. If nothing matches, an Error naming the
// form and the slot is thrown.
QMetaMethod findHandler(const QObject *root, const QString &slot,
                        const QList<QList<QByteArray>> &parameterLists)
{
    const QMetaObject *meta = root->metaObject();
    const QByteArray name = slot.toLatin1();
    for (const QList<QByteArray> &parameters : parameterLists) {
        for (int i = 0; i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            if (method.name() == name && method.methodType() != QMetaMethod::Signal &&
                method.parameterTypes() == parameters)
                return method;
        }
    }
    const QString form = describeObject(root);
    throw Error(QStringLiteral("Formulář %1 nemá obsluhu události %2.").arg(form, slot));
}

} // namespace

NotifyEvent bindNotifyEvent(QObject *root, const QString &slot)
{
    // A handler taking (QObject*) is preferred over a parameterless one of the same name.
    const QMetaMethod method = findHandler(root, slot, {{"QObject*"}, {}});
    // The guarded pointer makes a call after the form is destroyed do nothing.
    QPointer<QObject> target(root);
    // A parameterless handler is invoked without the sender.
    if (method.parameterCount() == 0) {
        return NotifyEvent(
            [target, method](QObject *) {
                if (target)
                    method.invoke(target, Qt::DirectConnection);
            },
            slot);
    }
    return NotifyEvent(
        [target, method](QObject *sender) {
            if (target)
                method.invoke(target, Qt::DirectConnection, Q_ARG(QObject *, sender));
        },
        slot);
}

ErrorEvent bindErrorEvent(QObject *root, const QString &slot)
{
    // Only the (QObject*, QString) signature is accepted here.
    const QMetaMethod method = findHandler(root, slot, {{"QObject*", "QString"}});
    QPointer<QObject> target(root);
    return ErrorEvent(
        [target, method](QObject *sender, const QString &message) {
            if (target)
                method.invoke(target, Qt::DirectConnection, Q_ARG(QObject *, sender),
                              Q_ARG(QString, message));
        },
        slot);
}

QString describeObject(const QObject *object)
{
    QString name = object->objectName();
    const QByteArray className = formstore::className(object);
    // The form's class name is preferred over the meta-object's. Name "ok" with class "X" gives
    // "ok (X)", and an empty name gives "X" alone.
    const QString cls = className.isEmpty() ? QString::fromLatin1(object->metaObject()->className())
                                            : QString::fromLatin1(className);
    return name.isEmpty() ? cls : QStringLiteral("%1 (%2)").arg(name, cls);
}

} // namespace toolkit::formreading
