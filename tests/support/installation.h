#pragma once
// The program in a temporary installation, for the suites of the main window's unit: a
// temporary folder stands for the installation, one folder of it for the program's own
// folder, and for the time of one case the program sees the Czech locale, a clock standing
// at the case's instant, a recorder in place of its message boxes, and its program-wide
// state as at its start, with the offer host of the test's server; what it stores for the
// user goes to QStandardPaths' test folders. A suite makes one in init() and drops it in
// cleanup(); dropping it closes the windows the case made and puts everything back.

#include "toolkit/widgets/messageboxes.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace testsupport {

class TemporaryInstallation {
public:
    // `programFolder` is the program's folder, relative to the installation ("" for the
    // installation's own folder); it is made when it does not exist.
    TemporaryInstallation(const QString &programFolder, const QString &offerHost,
                          const QDateTime &now);
    ~TemporaryInstallation();
    TemporaryInstallation(const TemporaryInstallation &) = delete;
    TemporaryInstallation &operator=(const TemporaryInstallation &) = delete;

    // False when the folders could not be made.
    bool isValid() const { return m_valid; }
    // The path of a file or folder of the installation.
    QString path(const QString &relative) const;
    // Writes a file of the installation; false when it cannot be written.
    bool write(const QString &relative, const QByteArray &bytes) const;
    // The bytes of a file of the installation; "(none)" when it cannot be read.
    QByteArray read(const QString &relative) const;
    // The texts of the message boxes the program showed, in order.
    const QStringList &messages() const { return m_messages.messages; }

private:
    QTemporaryDir m_dir;
    QString m_programFolder;
    bool m_valid = false;
    toolkit::MessageLog m_messages;
};

} // namespace testsupport
