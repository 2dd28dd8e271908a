/*
 * Helpers the display suites call around each case: installViewer lays out the program folder,
 * viewerEnvironment and startOfferViewer launch the viewer there with its arguments, and endViewer
 * destroys it, logging its standard error first when the case failed; pageHeaderStrip places a
 * rectangle inside the page header band.
 */
#include "viewerrun.h"

#include <QTest>

#include <unistd.h>

namespace displaytest {

QRect pageHeaderStrip(const QSize &window)
{
    // For an 800-pixel-wide window this is x 600, y 44, 150 by 8: four pixels below the top panel,
    // ending 50 pixels left of the right edge.
    return {window.width() - 200, 40 + 4, 150, 8};
}

QProcessEnvironment viewerEnvironment(const XServer &x)
{
    QProcessEnvironment env = x.environment();
    env.remove(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"));
    if (::geteuid() == 0)
        env.remove(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"));
    return env;
}

QString installViewer(ProgramFolder &folder, const QStringList &sampleFiles)
{
    const QString program = folder.installProgram(QStringLiteral(OFFER_VIEWER_FOR_TESTS),
                                                  QStringLiteral("offer-viewer"));
    // The || short-circuits, so no sample files are copied when installing the program failed.
    if (program.isEmpty() || !folder.copyFrom(QStringLiteral(SAMPLE_INSTALLATION_DIR), sampleFiles))
        return QString();
    return program;
}

bool startOfferViewer(Program &viewer, const QString &program, const QString &folder,
                      const QProcessEnvironment &environment, const QString &offerHost,
                      int minuteMs)
{
    QStringList arguments;
    if (!offerHost.isEmpty())
        arguments << QStringLiteral("--offer-host=") + offerHost;
    if (minuteMs > 0)
        arguments << QStringLiteral("--minute-ms=%1").arg(minuteMs);
    return viewer.start(program, arguments, environment, folder);
}

void endViewer(std::unique_ptr<Program> &viewer)
{
    if (QTest::currentTestFailed() && viewer)
        qInfo("The viewer's standard error:\n%s", viewer->standardError().constData());
    viewer.reset();
}

} // namespace displaytest
