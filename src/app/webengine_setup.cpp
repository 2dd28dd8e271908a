#include "webengine_setup.h"

#include "downloads.h"
#include "webcontent.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDir>
#include <QLoggingCategory>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

#include <cstdio>
#include <unistd.h>

namespace {

// A switch counts as given whatever its value ("--lang=de" gives "--lang").
bool hasSwitch(const QList<QByteArray> &words, const QByteArray &name)
{
    for (const QByteArray &word : words) {
        if (word == name || word.startsWith(name + '='))
            return true;
    }
    return false;
}

bool offscreenPlatform()
{
    // The platform may also come as "-platform offscreen" on the command line, but this
    // program takes no arguments; the environment is what decides it.
    return qEnvironmentVariable("QT_QPA_PLATFORM").startsWith(QLatin1String("offscreen"));
}

bool gpuDevicePresent()
{
    const QDir dri(QStringLiteral("/dev/dri"));
    return !dri.entryList({QStringLiteral("card*"), QStringLiteral("renderD*")},
                          QDir::System | QDir::Files | QDir::Readable)
                .isEmpty();
}

} // namespace

QByteArray engineFlags(const QByteArray &given, const EngineConditions &conditions)
{
    QList<QByteArray> words = given.simplified().split(' ');
    words.removeAll(QByteArray());
    const auto add = [&words](const QByteArray &name, const QByteArray &value = {}) {
        if (!hasSwitch(words, name))
            words.append(value.isEmpty() ? name : name + '=' + value);
    };
    if (conditions.root && !conditions.sandboxDisabled)
        add("--no-sandbox");
    if (conditions.withoutGpu)
        add("--disable-gpu");
    add("--lang", "cs");
    add("--log-level", "3");
    return words.join(' ');
}

void prepareWebEngine()
{
    static bool done = false;
    if (done)
        return;
    done = true;

    const QByteArray given = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    EngineConditions conditions;
    conditions.root = ::geteuid() == 0;
    conditions.sandboxDisabled = qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX");
    conditions.withoutGpu = offscreenPlatform() || !gpuDevicePresent();
    const QByteArray flags = engineFlags(given, conditions);
    // The switch rather than QTWEBENGINE_DISABLE_SANDBOX, with which the engine would add a
    // line of its own saying that the user turned the sandbox off.
    if (flags.split(' ').contains("--no-sandbox") && !given.split(' ').contains("--no-sandbox"))
        std::fputs("offer-viewer: running as root, the web engine's sandbox is turned off\n",
                   stderr);
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);

    // The engine's settings at start (GL type, surface, switches) are of no use to the user,
    // nor are what pages write to their consoles.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false\njs=false"));
}

namespace {

// A property of the desktop's accessibility bus service, false when it does not answer in
// a second.
bool accessibilityStatus(const QDBusConnection &bus, const QString &property)
{
    QDBusMessage get = QDBusMessage::createMethodCall(
        QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << QStringLiteral("org.a11y.Status") << property;
    const QDBusMessage reply = bus.call(get, QDBus::Block, 1000);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return false;
    return reply.arguments().constFirst().value<QDBusVariant>().variant().toBool();
}

} // namespace

QByteArray withRendererAccessibility(const QByteArray &given, bool asked)
{
    QList<QByteArray> words = given.simplified().split(' ');
    words.removeAll(QByteArray());
    if (asked && !hasSwitch(words, "--force-renderer-accessibility"))
        words.append("--force-renderer-accessibility");
    return words.join(' ');
}

bool assistiveTechnologyAsked()
{
    if (QAccessible::isActive() || qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"))
        return true;
    const QDBusConnection bus = QDBusConnection::sessionBus();
    // Asking a service that does not run would start it: only one that runs is asked.
    if (!bus.isConnected() || !bus.interface() ||
        !bus.interface()->isServiceRegistered(QStringLiteral("org.a11y.Bus")))
        return false;
    return accessibilityStatus(bus, QStringLiteral("ScreenReaderEnabled")) ||
           accessibilityStatus(bus, QStringLiteral("IsEnabled"));
}

void prepareWebEngineAccessibility()
{
    const QByteArray given = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    const QByteArray flags = withRendererAccessibility(given, assistiveTechnologyAsked());
    if (flags != given.simplified())
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
}

QWebEngineProfile *offerProfile()
{
    static QWebEngineProfile *profile = nullptr;
    if (!profile) {
        profile = new QWebEngineProfile(QStringLiteral("OfferViewer"), qApp);
        profile->setHttpCacheType(QWebEngineProfile::DiskHttpCache);
        profile->setPersistentCookiesPolicy(QWebEngineProfile::AllowPersistentCookies);
        profile->setHttpAcceptLanguage(QStringLiteral("cs"));
        QWebEngineSettings *settings = profile->settings();
        settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
        settings->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
        settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
        settings->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
        settings->setAttribute(QWebEngineSettings::JavascriptCanPaste, false);
        settings->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, false);
        settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
        restrictToWebContent(profile);
        handleDownloads(profile);
        QObject::connect(profile, &QObject::destroyed, [] { profile = nullptr; });
    }
    return profile;
}
