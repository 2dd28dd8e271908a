#include "webengine_setup.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QLoggingCategory>
#include <QWebEngineProfile>

#include <cstdio>
#include <unistd.h>

namespace {

bool chromiumFlagsContain(const QByteArray &flags, const QByteArray &flag)
{
    const QList<QByteArray> words = flags.simplified().split(' ');
    return words.contains(flag);
}

void addChromiumFlag(QByteArray &flags, const QByteArray &flag)
{
    flags = flags.trimmed();
    if (!flags.isEmpty())
        flags += ' ';
    flags += flag;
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

void prepareWebEngine()
{
    static bool done = false;
    if (done)
        return;
    done = true;

    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    const QByteArray givenFlags = flags;
    // The switch rather than QTWEBENGINE_DISABLE_SANDBOX, with which the engine would add a
    // line of its own saying that the user turned the sandbox off.
    if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX") &&
        !chromiumFlagsContain(flags, "--no-sandbox")) {
        addChromiumFlag(flags, "--no-sandbox");
        std::fputs("offer-viewer: running as root, the web engine's sandbox is turned off\n",
                   stderr);
    }
    if ((offscreenPlatform() || !gpuDevicePresent()) &&
        !chromiumFlagsContain(flags, "--disable-gpu"))
        addChromiumFlag(flags, "--disable-gpu");
    if (flags != givenFlags)
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);

    // The engine's settings at start (GL type, surface, switches) are of no use to the user.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));
}

QWebEngineProfile *offerProfile()
{
    static QWebEngineProfile *profile = nullptr;
    if (!profile) {
        profile = new QWebEngineProfile(QStringLiteral("OfferViewer"), qApp);
        profile->setHttpCacheType(QWebEngineProfile::DiskHttpCache);
        profile->setPersistentCookiesPolicy(QWebEngineProfile::AllowPersistentCookies);
        QObject::connect(profile, &QObject::destroyed, [] { profile = nullptr; });
    }
    return profile;
}
