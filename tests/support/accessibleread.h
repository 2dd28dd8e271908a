#pragma once
// What a screen reader reads of a widget, for the accessibility suites: its interface and
// the names of the labels that label it.

#include <QAccessible>
#include <QLatin1Char>
#include <QObject>
#include <QStringList>

inline QAccessibleInterface *iface(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// The names of the labels in its labelled-by relation, joined by "|".
inline QString labelledBy(QObject *object)
{
    QStringList labels;
    const auto relations = iface(object)->relations(QAccessible::Label);
    for (const auto &relation : relations)
        labels << relation.first->text(QAccessible::Name);
    return labels.join(QLatin1Char('|'));
}
