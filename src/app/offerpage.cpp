/*
 * Gives every request a page makes of the program a fixed answer. The constructor's connections
 * handle new windows, feature permissions, certificates, quotas, protocol handlers and file
 * access. The overrides filter navigation and show the page's boxes. All boxes go through showBox,
 * which keeps at most one open through the guarded pointer box_. leavingByProgram_ is set by
 * leaveWithoutAsking and cleared by the first leave-page question or by loadFinished.
 */
#include "offerpage.h"

#include "webcontent.h"

#include "toolkit/widgets/keepabove.h"
#include "toolkit/widgets/messageboxes.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QWebEngineCertificateError>
#include <QWebEngineFileSystemAccessRequest>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineQuotaRequest>
#include <QWebEngineRegisterProtocolHandlerRequest>
#include <QWebEngineView>

#include <memory>

namespace {

// The engine asks for the leave-page confirmation through javaScriptConfirm with a text of
// its own, in its own translation context.
bool isLeavePageQuestion(const QString &text)
{
    // The text is passed through the same translate call the engine uses, so it matches whichever
    // translation of that context is installed.
    return text == QCoreApplication::translate(
                       "QWebEnginePage", "Are you sure you want to leave this page? Changes that "
                                         "you made may not be saved.");
}

QWidget *boxOwner(const QWebEnginePage *page)
{
    // forPage gives null for a page that is in no view; the box is then made without an owner.
    QWidget *view = QWebEngineView::forPage(page);
    return view ? view->window() : nullptr;
}

std::unique_ptr<QMessageBox> messageBox(const QWebEnginePage *page, const QString &text,
                                        bool withCancel)
{
    auto box = std::make_unique<QMessageBox>(QMessageBox::Information, toolkit::applicationTitle(),
                                             text, QMessageBox::Ok, boxOwner(page));
    box->button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    if (withCancel) {
        box->addButton(QMessageBox::Cancel)->setText(QStringLiteral("Zrušit"));
        // Escape is tied to Cancel, so a box dismissed by key reads as Cancel, not OK.
        box->setEscapeButton(QMessageBox::Cancel);
    }
    return box;
}

} // namespace

OfferPage::OfferPage(QWebEngineProfile *profile, QObject *parent) : QWebEnginePage(profile, parent)
{
    connect(this, &QWebEnginePage::newWindowRequested, this,
            [](QWebEngineNewWindowRequest &request) {
                const QUrl url = request.requestedUrl();
                // Addresses other than http or https are not opened anywhere.
                if (!isHttpUrl(url))
                    return;
                // The engine is in the middle of its request; the desktop is asked after it.
                QMetaObject::invokeMethod(
                    qApp,
                    [url] {
                        // A failed hand-over to the desktop is reported in a warning box, and the
                        // view keeps its page.
                        if (!QDesktopServices::openUrl(url))
                            toolkit::WarningBox(
                                QStringLiteral("Adresu %1 nelze otevřít ve webovém prohlížeči.")
                                    .arg(url.toDisplayString()));
                    },
                    Qt::QueuedConnection);
            });
    connect(this, &QWebEnginePage::featurePermissionRequested, this,
            [this](const QUrl &origin, Feature feature) {
                setFeaturePermission(origin, feature, PermissionDeniedByUser);
            });
    connect(this, &QWebEnginePage::certificateError, this,
            [](QWebEngineCertificateError error) { error.rejectCertificate(); });
    connect(this, &QWebEnginePage::quotaRequested, this,
            [](QWebEngineQuotaRequest request) { request.reject(); });
    connect(this, &QWebEnginePage::registerProtocolHandlerRequested, this,
            [](QWebEngineRegisterProtocolHandlerRequest request) { request.reject(); });
    connect(this, &QWebEnginePage::fileSystemAccessRequested, this,
            [](QWebEngineFileSystemAccessRequest request) { request.reject(); });
    // Clearing the flag when the load ends means a leave-page question asked later gets a box
    // again.
    connect(this, &QWebEnginePage::loadFinished, this, [this] { leavingByProgram_ = false; });
}

// The navigation type and the main-frame flag are ignored, so the address alone decides, in every
// frame.
bool OfferPage::acceptNavigationRequest(const QUrl &url, NavigationType, bool)
{
    return isWebContentUrl(url);
}

bool OfferPage::closeBoxes()
{
    // box_ is a QPointer, so it reads null once the dialog is destroyed.
    if (!box_)
        return false;
    // reject() ends the box's exec with Rejected, which askWithBox and javaScriptPrompt read as
    // Cancel.
    box_->reject();
    return true;
}

bool OfferPage::showBox(QDialog &box)
{
    // A second box while one is open is refused at once, and callers read that as Cancel.
    if (box_)
        return false;
    box_ = &box;
    const toolkit::KeepAboveOwner keepAbove(&box, box.parentWidget());
    box.exec();
    // exec runs a nested event loop; clearing box_ after it returns lets the next box be shown.
    box_ = nullptr;
    return true;
}

bool OfferPage::askWithBox(QMessageBox &box)
{
    // When showBox refuses, the clicked button is never read and the answer is false.
    return showBox(box) && box.clickedButton() == box.button(QMessageBox::Ok);
}

void OfferPage::javaScriptAlert(const QUrl &, const QString &msg)
{
    // The temporary box lives until the end of the full expression, so it outlives exec.
    showBox(*messageBox(this, msg, false));
}

bool OfferPage::javaScriptConfirm(const QUrl &, const QString &msg)
{
    if (isLeavePageQuestion(msg)) {
        if (leavingByProgram_) {
            // The flag is spent on its first leave-page question, so a later question in the same
            // load gets a box.
            leavingByProgram_ = false;
            return true;
        }
        const auto box = messageBox(
            this,
            QStringLiteral("Opravdu chcete stránku opustit? Provedené změny nemusí být uloženy."),
            true);
        // The OK button is relabelled so that the leave answer is the one that leaves.
        box->button(QMessageBox::Ok)->setText(QStringLiteral("Opustit"));
        return askWithBox(*box);
    }
    return askWithBox(*messageBox(this, msg, true));
}

bool OfferPage::javaScriptPrompt(const QUrl &, const QString &msg, const QString &defaultValue,
                                 QString *result)
{
    QInputDialog box(boxOwner(this));
    box.setWindowTitle(toolkit::applicationTitle());
    box.setLabelText(msg);
    box.setTextValue(defaultValue);
    box.setOkButtonText(QStringLiteral("OK"));
    box.setCancelButtonText(QStringLiteral("Zrušit"));
    const bool accepted = showBox(box) && box.result() == QDialog::Accepted;
    // result may be null; the text is written only when the box was accepted.
    if (accepted && result)
        *result = box.textValue();
    return accepted;
}
