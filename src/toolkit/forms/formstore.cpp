/*
 * Stores the reader's bookkeeping on each object as Qt dynamic properties: a form class name, a
 * creation index, and an ordered list of kept name-value pairs. The typed getters return defaults
 * when nothing matching was stored.
 */
#include "toolkit/forms/formstore.h"

#include <QVariant>

namespace toolkit::formstore {

namespace {
// Dynamic property names; the prefix keeps them apart from the controls' own properties.
constexpr char kClassName[] = "toolkit_formClass";
constexpr char kCreationIndex[] = "toolkit_formIndex";
constexpr char kProperties[] = "toolkit_formProperties";
} // namespace

QByteArray className(const QObject *object)
{
    return object->property(kClassName).toByteArray();
}

void setClassName(QObject *object, const QByteArray &name)
{
    object->setProperty(kClassName, name);
}

int creationIndex(const QObject *object)
{
    const QVariant index = object->property(kCreationIndex);
    // An absent property gives -1, which marks an object the reader did not make and stays
    // distinct from the root's stored 0.
    return index.isValid() ? index.toInt() : -1;
}

void setCreationIndex(QObject *object, int index)
{
    object->setProperty(kCreationIndex, index);
}

Properties properties(const QObject *object)
{
    return object->property(kProperties).value<Properties>();
}

void keep(QObject *object, const QByteArray &name, const FormValue &value)
{
    // The list is copied out, changed and stored back whole; a name already kept keeps its
    // position, so the order stays the order first read.
    Properties list = properties(object);
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const auto &entry) { return entry.first == name; });
    if (it != list.end())
        it->second = value;
    else
        list.append({name, value});
    object->setProperty(kProperties, QVariant::fromValue(list));
}

std::optional<FormValue> kept(const QObject *object, const QByteArray &name)
{
    for (const auto &entry : properties(object)) {
        if (entry.first == name)
            return entry.second;
    }
    return std::nullopt;
}

bool keptBool(const QObject *object, const QByteArray &name, bool defaultValue)
{
    const auto value = kept(object, name);
    // Only an identifier counts: "True" in any letter case gives true, any other identifier false,
    // and a value of another kind the default.
    if (!value || value->kind != FormValue::Kind::Identifier)
        return defaultValue;
    return value->text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

qint64 keptInteger(const QObject *object, const QByteArray &name, qint64 defaultValue)
{
    const auto value = kept(object, name);
    return value && value->kind == FormValue::Kind::Integer ? value->integer : defaultValue;
}

} // namespace toolkit::formstore
