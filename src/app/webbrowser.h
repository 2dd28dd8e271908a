#pragma once
// The main window's browser: one QWebEngineView filling the widget, with the five
// operations the window uses. Each says whether it succeeded; the callers decide whether
// a failure is an error. Loading is never waited for.
//
// The browser is a display that nobody may be watching, so it looks after its page itself,
// without ever holding up the window:
// - It keeps the address last asked for beside the one shown: Refresh loads the page shown
//   again or, while nothing has been shown yet (the first answer never came, or its load was
//   stopped), the address asked for.
// - While a load waits, it asks the page's renderer a trivial script every second. A
//   renderer that leaves one unanswered for HungRendererMs runs a script that never yields:
//   its process is ended, and the page is loaded again as after any other abnormal end. A
//   renderer that answers while the load waits on the network is left alone.
// - When the renderer ends abnormally (a crash, out of memory, killed), the page shown (or
//   the address asked for) is loaded again at once, at most RecoveriesPerMinute times within
//   a minute; after that the next Refresh tries again.
// - The widget the engine makes for a new renderer never takes the keyboard focus from
//   the control that has it.
// - A box the page shows (offerpage.h) is closed as Cancel by any of the operations that
//   load, which then go on; a leave-page confirmation never holds them.
// - Its context menu holds Czech items: back, forward, reload, copy, select all, and the
//   link's address to copy.
//
// In the window's tab order the browser is one stop, at its own place: Tab or Shift+Tab
// into it goes on into the page (to its first or last element), and Tab out of the page's
// last element or Shift+Tab out of its first goes on from the browser's place. The widget
// that the web engine makes to show the page (on the first page load, and again whenever
// it likes) is never a tab stop of the window itself: it would join the window's focus
// chain at its end, behind the window's last control.

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QWebEnginePage>
#include <QWidget>

#include <deque>

class OfferPage;
class QMenu;
class QWebEngineView;

class WebBrowser final : public QWidget {
    Q_OBJECT
public:
    explicit WebBrowser(QWidget *parent = nullptr);
    ~WebBrowser() override;

    static constexpr int HungRendererMs = 5000;
    static constexpr int ProbeIntervalMs = 1000;
    static constexpr int RecoveriesPerMinute = 3;

    // Starts loading the address. An address without a scheme ("host/account/data/…")
    // opens as http. False, with nothing loaded, when the address gives no valid URL, when
    // its path holds a "." or ".." segment (the engine would load another page than the one
    // named), or when the engine refuses it (a NUL character, an address beyond its limit).
    bool Navigate(const QString &address);
    // Loads the page shown now again, or the address last asked for while no page has been
    // shown. False when no page was ever asked for.
    bool Refresh();
    // One step back or forward in the view's own history. False, with the page left as it
    // is, when there is no earlier (later) page.
    bool GoBack();
    bool GoForward();
    // Stops loading; stopping when nothing loads is no failure.
    bool Stop();
    // Shows a page of the program's own (programpage.h) as a data: address: no request
    // leaves the program. It stands for the address asked for, so Refresh shows it again.
    void showProgramPage(const QString &html);

    // The address of the page shown (or being loaded); empty before the first Navigate.
    QUrl url() const;
    QWebEngineView *view() const { return view_; }
    OfferPage *page() const { return page_; }

    // The context menu for a point of the page; the caller owns it.
    QMenu *createPageMenu();

protected:
    void focusInEvent(QFocusEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Every operation that loads: the page's box goes, and the load is watched.
    void beginLoad();
    void watchRenderer();
    void stopWatching();
    void rendererEnded(QWebEnginePage::RenderProcessTerminationStatus status);
    void keepViewWidgetsOffTabChain();
    void keepFocusOutside(QWidget *old, QWidget *now);

    QWebEngineView *view_;
    OfferPage *page_;
    QUrl asked_;

    // The watch of a waiting load (it runs while a load waits): the probe sent and not yet
    // answered, if any.
    QTimer watch_;
    quint64 probe_ = 0;      // the number of the last probe sent
    bool probeOpen_ = false; // it has not been answered
    qint64 probePid_ = 0;    // the renderer it was sent to
    QElapsedTimer probeSent_;
    QElapsedTimer clock_;
    std::deque<qint64> recoveries_; // when the page was last loaded again after an end

    // The browser is handing its own focus on to the view.
    bool handingFocusOn_ = false;
};
