#pragma once
// Finding the controls that a form file made, by their names.

#include "toolkit/core/error.h"

#include <QObject>

template <class T> T *formPart(QObject *form, const QString &name)
{
    T *found = form->findChild<T *>(name);
    if (!found)
        throw toolkit::Error(
            QStringLiteral("Okno %1 nemá prvek %2.").arg(form->objectName(), name));
    return found;
}
