/*
 * Takes over the web engine's download requests. start asks for a place in a save dialog and
 * points the download at a hidden partial file beside it. finish then renames that file to the
 * chosen name once the download has completed, and removes it otherwise. The shared flag
 * dialogOpen cancels requests that arrive while the dialog's own event loop runs.
 */
#include "downloads.h"

#include "toolkit/widgets/form.h"
#include "toolkit/widgets/keepabove.h"
#include "toolkit/widgets/messageboxes.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>

namespace {

bool dialogOpen = false;

QString downloadFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    // The folder is created so the dialog can open in it even when it does not exist yet.
    QDir().mkpath(folder);
    return folder;
}

// The place the user chooses for the file; empty when the dialog is cancelled.
QString askForTarget(const QString &suggestedName)
{
    // Without an active window the main form owns the dialog, so it still has a window to stay
    // above.
    QWidget *owner = QApplication::activeWindow();
    if (!owner)
        owner = toolkit::Form::mainForm();
    QFileDialog dialog(owner, QStringLiteral("Uložit stažený soubor"),
                       QDir(downloadFolder()).filePath(suggestedName));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    const toolkit::KeepAboveOwner keepAbove(&dialog, owner);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

// After the engine's own signal is over.
void reportFailure(const QString &target)
{
    // Queued on the application object, the message box opens from the event loop, not inside the
    // engine's signal handler.
    QMetaObject::invokeMethod(
        qApp,
        [target] {
            toolkit::WarningBox(QStringLiteral("Soubor %1 se nepodařilo stáhnout.")
                                    .arg(QDir::toNativeSeparators(target)));
        },
        Qt::QueuedConnection);
}

// The whole file is there under its temporary name: it takes the name the user chose.
void finish(QWebEngineDownloadRequest *download, const QString &partial, const QString &target)
{
    // The state is read before deleteLater, which deletes the request only once control returns to
    // the event loop.
    const auto state = download->state();
    download->deleteLater();
    if (state == QWebEngineDownloadRequest::DownloadCompleted) {
        // The dialog has asked whether an existing file may be replaced.
        QFile::remove(target);
        // An old file at the target is removed first because QFile::rename does not overwrite. If
        // the rename still fails, the partial file is removed and the failure reported like any
        // other.
        if (QFile::rename(partial, target))
            return;
    }
    QFile::remove(partial);
    // A cancelled download is dropped without a message.
    if (state != QWebEngineDownloadRequest::DownloadCancelled)
        reportFailure(target);
}

void start(QWebEngineDownloadRequest *download)
{
    if (dialogOpen) {
        download->cancel();
        return;
    }
    dialogOpen = true;
    const QString target = askForTarget(download->downloadFileName());
    dialogOpen = false;
    if (target.isEmpty()) {
        download->cancel();
        return;
    }
    const QFileInfo place(target);
    // For example the target nabidka.pdf gives .nabidka.pdf.part in the same folder.
    const QString partialName = QLatin1Char('.') + place.fileName() + QStringLiteral(".part");
    const QString partial = place.dir().filePath(partialName);
    // A partial file left by an earlier attempt is removed before the download begins.
    QFile::remove(partial);
    download->setDownloadDirectory(place.absolutePath());
    download->setDownloadFileName(partialName);
    // With the download as context object, the connection ends with it; isFinished is tested
    // because the signal fires on every change of the flag.
    QObject::connect(download, &QWebEngineDownloadRequest::isFinishedChanged, download,
                     [download, partial, target] {
                         if (download->isFinished())
                             finish(download, partial, target);
                     });
    download->accept();
}

} // namespace

void handleDownloads(QWebEngineProfile *profile)
{
    QObject::connect(profile, &QWebEngineProfile::downloadRequested, profile, &start);
}
