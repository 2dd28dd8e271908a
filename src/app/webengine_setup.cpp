#include "webengine_setup.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QWebEngineProfile>

#include <cstdio>
#include <unistd.h>

namespace {

bool chromiumFlagsContain(const QByteArray &flags, const QByteArray &flag)
{
    const QList<QByteArray> words = flags.simplified().split(' ');
    return words.contains(flag);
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

    if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX")) {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        std::fputs("offer-viewer: running as root, the web engine's sandbox is turned off\n",
                   stderr);
    }

    if (offscreenPlatform() || !gpuDevicePresent()) {
        QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
        if (!chromiumFlagsContain(flags, "--disable-gpu")) {
            flags = flags.trimmed();
            if (!flags.isEmpty())
                flags += ' ';
            qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags + "--disable-gpu");
        }
    }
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
