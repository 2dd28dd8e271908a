/*
 * Sets up a program installation in the directory m_dir and points the program at it through a
 * folder override, QStandardPaths test mode, the Czech locale, a fixed clock, reset program state
 * and the given offer host. The destructor deletes the main window and clears the clock, locale
 * and folder overrides.
 */
#include "installation.h"

#include "app/mainwindow.h"
#include "app/settingsdialog.h"
#include "app/viewerstate.h"
#include "toolkit/core/clock.h"
#include "toolkit/core/locale.h"
#include "toolkit/core/paths.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace testsupport {

TemporaryInstallation::TemporaryInstallation(const QString &programFolder, const QString &offerHost,
                                             const QDateTime &now)
    : m_programFolder(programFolder)
{
    // The installation is valid only when m_dir is valid and the program folder could be made; an
    // empty folder means m_dir itself.
    m_valid =
        m_dir.isValid() && (programFolder.isEmpty() || QDir(m_dir.path()).mkpath(programFolder));
    QString folder = path(programFolder);
    // path("") already ends in a slash, and path("prog") gets one added.
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    toolkit::setProgramFolderOverride(folder);
    // What the program stores for the user goes to QStandardPaths' test folders, never to
    // the user's own.
    QStandardPaths::setTestModeEnabled(true);
    toolkit::Locale::setOverride(toolkit::Locale::czech());
    toolkit::Clock::setFixed(now);
    Unit1::resetProgramState();
    // OfferHost is set after the reset, so the case's host replaces whatever the reset leaves
    // there.
    Unit1::OfferHost = offerHost;
}

TemporaryInstallation::~TemporaryInstallation()
{
    delete FormLemvary; // the settings dialog goes with it
    FormLemvary = nullptr;
    // The pointer is cleared so no later case reaches the deleted dialog.
    FormNastaveni = nullptr;
    toolkit::Clock::clearFixed();
    toolkit::Locale::clearOverride();
    toolkit::setProgramFolderOverride(QString());
    // A case may have taken the write permission of the program's folder away.
    QFile::setPermissions(path(m_programFolder),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QString TemporaryInstallation::path(const QString &relative) const
{
    return m_dir.path() + QLatin1Char('/') + relative;
}

bool TemporaryInstallation::write(const QString &relative, const QByteArray &bytes) const
{
    QFile file(path(relative));
    // QFile's WriteOnly truncates an existing file; a failed open or a short write gives false.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray TemporaryInstallation::read(const QString &relative) const
{
    QFile file(path(relative));
    // A file that cannot be opened reads as "(none)", which a failed comparison tells apart from
    // an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

} // namespace testsupport
