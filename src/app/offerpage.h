#pragma once
// The page of the offer view. The view is a display that nobody may be watching, so what a
// page can ask of the program is answered once and for all, here:
//   - A new window or tab (a link to "_blank", window.open, a middle click) for an http or
//     https address is handed to the desktop's web browser, and the view keeps its page; any
//     other address is refused. Pop-ups that no user action opened stay blocked, as in any
//     browser.
//   - Every feature a page asks for (location, notifications, camera, microphone, screen
//     capture, mouse lock) is denied at once; a page needs none to show an offer.
//   - A certificate error is never accepted.
//   - Navigating to anything but web content (webcontent.h) is refused, in every frame.
//   - The page's own boxes (alert, confirm, prompt, the leave-page confirmation) are shown
//     in Czech, one at a time: a box asked for while another is shown is answered Cancel at
//     once. closeBoxes() closes the box shown as Cancel.
//   - Console messages go to the logging category "js", which is off unless turned on
//     (QT_LOGGING_RULES="js=true").

#include <QPointer>
#include <QWebEnginePage>

class QDialog;
class QMessageBox;

class OfferPage final : public QWebEnginePage {
    Q_OBJECT
public:
    explicit OfferPage(QWebEngineProfile *profile, QObject *parent = nullptr);

    // Closes the page's box that is shown, as Cancel; it goes once the events at hand are
    // handled. False when none is shown.
    bool closeBoxes();
    // A box of the page is shown: the page's renderer waits for its answer.
    bool boxShown() const { return !box_.isNull(); }
    // The program itself leaves the page (a Navigate, Refresh, back or forward): a leave-page
    // confirmation that the page asks for before its next load ends is answered "leave"
    // without a box, so that an unwatched display never waits on it.
    void leaveWithoutAsking() { leavingByProgram_ = true; }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    void javaScriptAlert(const QUrl &securityOrigin, const QString &msg) override;
    bool javaScriptConfirm(const QUrl &securityOrigin, const QString &msg) override;
    bool javaScriptPrompt(const QUrl &securityOrigin, const QString &msg,
                          const QString &defaultValue, QString *result) override;

private:
    // Shows the box modally unless another box is shown; false when it was not shown.
    bool showBox(QDialog &box);
    // True when the box was shown and its OK button pressed.
    bool askWithBox(QMessageBox &box);

    QPointer<QDialog> box_;
    bool leavingByProgram_ = false;
};
