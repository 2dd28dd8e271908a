/*
 * Sets up the controls' suites and cases: class registration and the Fusion style once, the Czech
 * locale and an optional fixed clock per case, undone in reverse order, and window and focus
 * helpers that wait until the change takes effect.
 */
#include "suitesetup.h"

#include "controls/registercontrols.h"
#include "toolkit/core/clock.h"
#include "toolkit/core/locale.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace testsupport {

void initControlsSuite()
{
    registerControlClasses();
    QApplication::setStyle(QStringLiteral("Fusion"));
}

void initCzechCase(const QDateTime &now)
{
    toolkit::Locale::setOverride(toolkit::Locale::czech());
    // A default, invalid instant leaves the clock running.
    if (now.isValid())
        toolkit::Clock::setFixed(now);
}

void cleanupCzechCase()
{
    toolkit::Clock::clearFixed();
    toolkit::Locale::clearOverride();
}

bool showActive(QWidget *window)
{
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

bool focusByTab(QWidget *control)
{
    control->setFocus(Qt::TabFocusReason);
    return QTest::qWaitFor([control] { return control->hasFocus(); });
}

} // namespace testsupport
