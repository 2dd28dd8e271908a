// Implements formreader_p.h: our controls' stored properties, read and written through their
// Qt properties.

#include "toolkit/forms/formreader_p.h"

#include "toolkit/core/colors.h"
#include "toolkit/core/currency.h"
#include "toolkit/core/error.h"

#include <QLocale>
#include <QMetaEnum>

namespace toolkit::formreading {

namespace {

// The Qt integer types that take a form integer, or a colour identifier, in convert and
// valueToWrite. Bool and enumerations are tested before this in both places.
bool isInteger(QMetaType type)
{
    switch (type.id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

bool isObjectPointer(QMetaType type)
{
    // True for a property whose type is a pointer to a QObject or a subclass; objectIn reads such
    // a value.
    return type.flags() & QMetaType::PointerToQObject;
}

QObject *objectIn(const QVariant &value)
{
    return qvariant_cast<QObject *>(value);
}

// An object owned by the one that holds it is a settings object, written dotted; any other
// object is a reference to a control of the form, written by its name.
bool isSettingsObject(const QObject *holder, const QObject *held)
{
    // A null pointer is never a settings object, so collect writes a null reference through
    // valueToWrite, which leaves it out.
    return held && held->parent() == holder;
}

QObject *findInForm(QWidget *root, const QString &name)
{
    // The root is tested by name first because findChild searches only its descendants. That
    // search is recursive, so any object of the form with this name is found.
    if (root->objectName() == name)
        return root;
    return root->findChild<QObject *>(name);
}

// Turns a form value into a QVariant for the property, or throws Error when the kind does not fit
// the property's type. An invalid QVariant comes back only for an object reference that is not
// found yet.
QVariant convert(const QMetaProperty &property, const FormValue &value, QObject *object,
                 Context &context)
{
    const QByteArray name = property.name();
    const QMetaType type = property.metaType();
    if (property.isEnumType()) {
        const QMetaEnum meta = property.enumerator();
        qint64 number = 0;
        // An enumeration takes a plain integer, a set when it is a flag type, or a single
        // identifier when it is not; any other mix is a bad value.
        if (value.kind == FormValue::Kind::Integer) {
            number = value.integer;
        } else if (property.isFlagType() && value.kind == FormValue::Kind::Set) {
            // An empty set [] is 0 without calling keysToValue. Otherwise the members are joined
            // as "A|B", and keysToValue fails if any of them is not a key.
            bool ok = value.items.isEmpty();
            if (!ok)
                number = meta.keysToValue(value.items.join(QLatin1Char('|')).toLatin1(), &ok);
            if (!ok)
                badValue(name, value);
        } else if (!property.isFlagType() && value.kind == FormValue::Kind::Identifier) {
            bool ok = false;
            number = meta.keyToValue(value.text.toLatin1(), &ok);
            if (!ok)
                badValue(name, value);
        } else {
            badValue(name, value);
        }
        // Narrowed to int whatever the value's size, the form in which the enumeration is written.
        return QVariant(static_cast<int>(number));
    }
    if (type.id() == QMetaType::Bool)
        return QVariant(toBool(value));
    if (isInteger(type)) {
        // An identifier on an integer property is read as a colour name through colorFromText, so
        // colours declared as integers accept names.
        if (value.kind == FormValue::Kind::Identifier) {
            TColor color = 0;
            if (!colorFromText(value.text, &color))
                badValue(name, value);
            return QVariant(static_cast<qlonglong>(color));
        }
        // toInteger accepts only the Integer kind, so 12.5 or a string on an integer property
        // throws.
        return QVariant(static_cast<qlonglong>(toInteger(value)));
    }
    if (type.id() == QMetaType::Double || type.id() == QMetaType::Float) {
        if (!value.isNumber())
            badValue(name, value);
        return QVariant(value.toDouble());
    }
    if (type.id() == QMetaType::QString)
        return QVariant(toText(QString::fromLatin1(name), value));
    if (type.id() == QMetaType::QChar) {
        const QString text = toText(QString::fromLatin1(name), value);
        // An empty string gives a null QChar; a string of two or more characters is rejected.
        if (text.size() > 1)
            badValue(name, value);
        return QVariant::fromValue(text.isEmpty() ? QChar() : text.at(0));
    }
    if (type.id() == QMetaType::QStringList) {
        if (value.kind != FormValue::Kind::List)
            badValue(name, value);
        return QVariant(value.items);
    }
    if (type == QMetaType::fromType<Currency>()) {
        Currency amount;
        if (!value.isNumber())
            badValue(name, value);
        // An integer is formatted back to text so that both kinds try Currency::fromString first.
        // The double conversion is tried only when that text does not parse.
        const QString text =
            value.kind == FormValue::Kind::Integer ? QString::number(value.integer) : value.text;
        if (!Currency::fromString(text, &amount) &&
            !Currency::tryFromDouble(value.toDouble(), &amount))
            badValue(name, value);
        return QVariant::fromValue(amount);
    }
    // Event properties take the name of a handler, bound against the root; toIdentifier rejects
    // anything but an identifier.
    if (type == QMetaType::fromType<NotifyEvent>())
        return QVariant::fromValue(bindNotifyEvent(context.root, toIdentifier(value)));
    if (type == QMetaType::fromType<ErrorEvent>())
        return QVariant::fromValue(bindErrorEvent(context.root, toIdentifier(value)));
    if (isObjectPointer(type)) {
        const QString target = toIdentifier(value);
        // nil, in any letter case, clears the reference instead of being looked up.
        if (target.compare(QLatin1String("nil"), Qt::CaseInsensitive) == 0)
            return QVariant::fromValue<QObject *>(nullptr);
        QObject *found = findInForm(context.root, target);
        // A target not found yet, for example an object later in the form, is queued with its
        // object and property. The invalid QVariant returned here makes setQtProperty skip the
        // write, and resolveReferences writes it later.
        if (!found) {
            context.references.append({object, property, target});
            return {};
        }
        return QVariant::fromValue(found);
    }
    throw Error(QStringLiteral("Vlastnost %1 typu %2 nelze číst z formuláře.")
                    .arg(QString::fromLatin1(name), QString::fromLatin1(type.name())));
}

void write(QObject *object, const QMetaProperty &property, const QVariant &value)
{
    // A read-only property, or a write that QMetaProperty refuses, throws Error naming the
    // property and the object.
    if (!property.isWritable() || !property.write(object, value)) {
        throw Error(QStringLiteral("Vlastnost %1 objektu %2 nelze nastavit.")
                        .arg(QString::fromLatin1(property.name()), describeObject(object)));
    }
}

// Gives the form value for a property's current value, or nullopt when nothing is written. That
// happens for an empty string or list, a zero amount, an unbound or unnamed event, and a null or
// unnamed object.
std::optional<FormValue> valueToWrite(const QMetaProperty &property, const QVariant &value)
{
    const QMetaType type = property.metaType();
    if (property.isEnumType()) {
        const QMetaEnum meta = property.enumerator();
        const int number = value.toInt();
        if (!property.isFlagType()) {
            // A number with no key of its own is written as that number.
            const char *key = meta.valueToKey(number);
            return key ? FormValue::fromIdentifier(QString::fromLatin1(key))
                       : FormValue::fromInteger(number);
        }
        QStringList members;
        // Each key whose bits are all set in the number becomes a member, and keys of value 0 are
        // skipped since every number holds them. With A=1, B=2 and AB=3, the number 3 gives [A, B,
        // AB].
        for (int i = 0; i < meta.keyCount(); ++i) {
            const int bits = meta.value(i);
            if (bits != 0 && (number & bits) == bits)
                members.append(QString::fromLatin1(meta.key(i)));
        }
        return FormValue::fromSet(members);
    }
    if (type.id() == QMetaType::Bool)
        return FormValue::fromIdentifier(value.toBool() ? QStringLiteral("True")
                                                        : QStringLiteral("False"));
    if (isInteger(type)) {
        const qint64 number = value.toLongLong();
        // Only integer properties with "Color" in their name try a colour name. Text from
        // colorToText that begins with a digit or "-" is not an identifier, so the integer is
        // written instead.
        if (QByteArray(property.name()).contains("Color")) {
            const QString text = colorToText(static_cast<TColor>(number));
            if (!text.isEmpty() && !text.front().isDigit() && text.front() != QLatin1Char('-'))
                return FormValue::fromIdentifier(text);
        }
        return FormValue::fromInteger(number);
    }
    if (type.id() == QMetaType::Double || type.id() == QMetaType::Float) {
        // This is the shortest text that reads back as the same double. 3.0 gives "3", which
        // toLongLong accepts, so it is written as the integer 3. 12.5 and 1e+20 stay as decimal
        // text.
        const QString text = QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
        bool isWhole = false;
        const qint64 whole = text.toLongLong(&isWhole);
        return isWhole ? FormValue::fromInteger(whole) : FormValue::fromFloatText(text);
    }
    if (type.id() == QMetaType::QString) {
        const QString text = value.toString();
        return text.isEmpty() ? std::nullopt : std::optional(FormValue::fromString(text));
    }
    if (type.id() == QMetaType::QChar)
        return FormValue::fromString(QString(value.value<QChar>()));
    if (type.id() == QMetaType::QStringList) {
        const QStringList items = value.toStringList();
        return items.isEmpty() ? std::nullopt : std::optional(FormValue::fromList(items));
    }
    if (type == QMetaType::fromType<Currency>()) {
        const Currency amount = value.value<Currency>();
        if (amount.isZero())
            return std::nullopt;
        // A whole amount is written as an integer: a raw value of 25 × Scale is written as 25.
        if (amount.raw() % Currency::Scale == 0)
            return FormValue::fromInteger(amount.raw() / Currency::Scale);
        return FormValue::fromFloatText(amount.toString());
    }
    if (type == QMetaType::fromType<NotifyEvent>()) {
        const auto event = value.value<NotifyEvent>();
        return event && !event.name().isEmpty()
                   ? std::optional(FormValue::fromIdentifier(event.name()))
                   : std::nullopt;
    }
    if (type == QMetaType::fromType<ErrorEvent>()) {
        const auto event = value.value<ErrorEvent>();
        return event && !event.name().isEmpty()
                   ? std::optional(FormValue::fromIdentifier(event.name()))
                   : std::nullopt;
    }
    if (isObjectPointer(type)) {
        const QObject *target = objectIn(value);
        return target && !target->objectName().isEmpty()
                   ? std::optional(FormValue::fromIdentifier(target->objectName()))
                   : std::nullopt;
    }
    throw Error(QStringLiteral("Vlastnost %1 typu %2 nelze zapsat do formuláře.")
                    .arg(QString::fromLatin1(property.name()), QString::fromLatin1(type.name())));
}

void collect(const QObject *object, const QByteArray &prefix,
             QList<std::pair<QByteArray, FormValue>> &out)
{
    // Base classes first, each with its properties in the order declared; Qt's own classes
    // are left out: their properties are not the stored ones.
    QList<const QMetaObject *> chain;
    // prepend leaves the root class first, so base-class properties are written before those of
    // derived classes.
    for (const QMetaObject *meta = object->metaObject(); meta; meta = meta->superClass())
        chain.prepend(meta);
    for (const QMetaObject *meta : std::as_const(chain)) {
        // Classes whose name begins with Q are skipped. propertyOffset limits each step to the
        // properties that class declares itself, so no property is visited twice.
        if (meta->className()[0] == 'Q')
            continue;
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            if (!property.isStored())
                continue;
            const QByteArray name = prefix + property.name();
            const QVariant value = property.read(object);
            if (isObjectPointer(property.metaType())) {
                const QObject *held = objectIn(value);
                // A settings object is walked under a dotted prefix, so its Mode property, held by
                // Options, is written as "Options.Mode". This happens before the writable check,
                // so a read-only settings pointer is still walked.
                if (isSettingsObject(object, held)) {
                    collect(held, name + '.', out);
                    continue;
                }
            }
            // Other read-only properties are skipped, since setQtProperty could not write them
            // back.
            if (!property.isWritable())
                continue;
            if (auto written = valueToWrite(property, value)) {
                const bool list = written->kind == FormValue::Kind::List;
                // A string list is written under NAME.Strings, the dotted name setQtProperty
                // accepts for it.
                out.append({list ? name + ".Strings" : name, *written});
            }
        }
    }
}

} // namespace

// Returns false when no Qt property of the object answers the name. A value that does not fit a
// property that does exist throws instead.
bool setQtProperty(QObject *object, const QByteArray &name, const FormValue &value,
                   Context &context)
{
    const QMetaObject *meta = object->metaObject();
    const int exact = meta->indexOfProperty(name.constData());
    if (exact >= 0) {
        const QMetaProperty property = meta->property(exact);
        const QVariant converted = convert(property, value, object, context);
        // Only a deferred object reference converts to an invalid value. It is not written here;
        // resolveReferences writes it once every object exists.
        if (converted.isValid() || !isObjectPointer(property.metaType()))
            write(object, property, converted);
        return true;
    }
    // A dotted name is split at its first dot, so "A.B.C" gives head "A" and rest "B.C". The rest
    // is then set on the settings object recursively.
    const qsizetype dot = name.indexOf('.');
    if (dot < 0)
        return false;
    const QByteArray head = name.left(dot);
    const QByteArray rest = name.mid(dot + 1);
    const int index = meta->indexOfProperty(head.constData());
    if (index < 0)
        return false;
    const QMetaProperty property = meta->property(index);
    if (isObjectPointer(property.metaType())) {
        QObject *settings = objectIn(property.read(object));
        // Once head names an object property, a null object or an unknown rest is an error rather
        // than false.
        if (!settings || !setQtProperty(settings, rest, value, context))
            throw Error(QStringLiteral("Objekt %1 nemá vlastnost %2.")
                            .arg(describeObject(object), QString::fromLatin1(name)));
        return true;
    }
    // NAME.Strings on a string list property, the form collect writes it in.
    if (property.metaType().id() == QMetaType::QStringList && rest == "Strings") {
        write(object, property, convert(property, value, object, context));
        return true;
    }
    return false;
}

void resolveReferences(Context &context)
{
    for (const Context::Reference &reference : std::as_const(context.references)) {
        // References whose object is null are skipped.
        if (!reference.object)
            continue;
        QObject *found = findInForm(context.root, reference.target);
        if (!found)
            throw Error(QStringLiteral("Objekt %1 odkazuje na neznámý objekt %2.")
                            .arg(describeObject(reference.object), reference.target));
        write(reference.object, reference.property, QVariant::fromValue(found));
    }
    // The list is cleared only after every reference is written. An unknown target throws before
    // this point, and the list is left as it was.
    context.references.clear();
}

QList<std::pair<QByteArray, FormValue>> storedQtProperties(const QObject *object)
{
    QList<std::pair<QByteArray, FormValue>> out;
    collect(object, {}, out);
    return out;
}

bool isOwnClass(const QObject *object)
{
    // True as soon as any class in the chain has a name not beginning with Q. Plain Qt classes
    // such as QLabel give false.
    for (const QMetaObject *meta = object->metaObject(); meta; meta = meta->superClass()) {
        if (meta->className()[0] != 'Q')
            return true;
    }
    return false;
}

bool toBool(const FormValue &value)
{
    if (value.kind == FormValue::Kind::Identifier) {
        // Only the identifiers True and False, in any letter case, are accepted; an integer such
        // as 1 throws.
        if (value.text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (value.text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return false;
    }
    throw Error(
        QStringLiteral("Hodnota %1 není logická hodnota (True, False).").arg(value.describe()));
}

qint64 toInteger(const FormValue &value)
{
    if (value.kind != FormValue::Kind::Integer)
        throw Error(QStringLiteral("Hodnota %1 není celé číslo.").arg(value.describe()));
    return value.integer;
}

QString toText(const QString &propertyName, const FormValue &value)
{
    // Only the String kind is accepted; an identifier is rejected through badValue with the
    // property's name.
    if (value.kind != FormValue::Kind::String)
        badValue(propertyName.toLatin1(), value);
    return value.text;
}

QString toIdentifier(const FormValue &value)
{
    if (value.kind != FormValue::Kind::Identifier)
        throw Error(QStringLiteral("Hodnota %1 není jméno.").arg(value.describe()));
    return value.text;
}

// Always throws Error with the value as describe() gives it and the property name. Callers use it
// where no value could be returned.
void badValue(const QByteArray &name, const FormValue &value)
{
    throw Error(QStringLiteral("Chybná hodnota %1 vlastnosti %2.")
                    .arg(value.describe(), QString::fromLatin1(name)));
}

} // namespace toolkit::formreading
