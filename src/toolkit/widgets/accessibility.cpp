/*
 * Installs, once, a factory that gives a toolkit Form a Window or Dialog role, and an update
 * handler that drops some text events. A text event is dropped when its removed and inserted text
 * are equal, or when its object carries a dynamic property that QuietTextChanges sets for its own
 * lifetime. Every other event goes to the handler that was installed before, which a
 * function-local static keeps, or else to the platform.
 */
#include "toolkit/widgets/accessibility.h"

#include "toolkit/widgets/form.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace toolkit {

namespace {

// QuietTextChanges writes this property and isQuietTextChange reads it, so both must use this one
// name.
constexpr char kQuiet[] = "toolkit_quietTextChanges";

QAccessible::UpdateHandler &previousHandler()
{
    static QAccessible::UpdateHandler handler = nullptr;
    return handler;
}

void filterUpdate(QAccessibleEvent *event)
{
    if (isEmptyTextChange(event) || isQuietTextChange(event))
        return;
    if (QAccessible::UpdateHandler previous = previousHandler()) {
        previous(event);
        return;
    }
    // Without a handler of its own, QAccessible passes the event to the platform.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    // The filter is put back at once, so the next event passes through it again.
    QAccessible::installUpdateHandler(filterUpdate);
}

QAccessibleInterface *formInterface(const QString &className, QObject *object)
{
    if (className != QLatin1String("toolkit::Form"))
        return nullptr;
    auto *form = qobject_cast<Form *>(object);
    if (!form)
        return nullptr;
    return new QAccessibleWidget(form, form == Form::mainForm() ? QAccessible::Window
                                                                : QAccessible::Dialog);
}

} // namespace

bool isEmptyTextChange(const QAccessibleEvent *event)
{
    if (event->type() != QAccessible::TextUpdated)
        return false;
    const auto *update = static_cast<const QAccessibleTextUpdateEvent *>(event);
    // Setting "12" over "12" gives equal removed and inserted text, so the event is dropped.
    return update->textRemoved() == update->textInserted();
}

bool isQuietTextChange(const QAccessibleEvent *event)
{
    switch (event->type()) {
    case QAccessible::TextInserted:
    case QAccessible::TextRemoved:
    case QAccessible::TextUpdated:
        return event->object() && event->object()->property(kQuiet).toBool();
    default:
        return false;
    }
}

QuietTextChanges::QuietTextChanges(QObject *object)
    : m_object(object), m_was(object->property(kQuiet).toBool())
{
    m_object->setProperty(kQuiet, true);
}

QuietTextChanges::~QuietTextChanges()
{
    // Restoring the saved value lets nested guards on one object keep it quiet until the outermost
    // guard ends.
    m_object->setProperty(kQuiet, m_was);
}

void installWindowAccessibility()
{
    // A second install would return filterUpdate itself as the previous handler, and forwarding to
    // it would recurse without end.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(formInterface);
    previousHandler() = QAccessible::installUpdateHandler(filterUpdate);
}

} // namespace toolkit
