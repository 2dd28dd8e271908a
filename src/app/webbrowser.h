#pragma once
// The main window's browser: one QWebEngineView filling the widget, with the five
// operations the window uses. Each says whether it succeeded; the callers decide whether
// a failure is an error. Loading is never waited for.
//
// The browser is a display that nobody may be watching, so it looks after its page itself,
// without ever holding up the window:
// - It keeps the address last asked for beside the one shown: Refresh loads the page shown
//   again or, while nothing has been shown yet (the first answer never came, or its load was
//   stopped), the address asked for. A page that a redirect brought is loaded again from the
//   address that redirected (its history item's original address), so that a notice or a
//   moved page gives way to the offer once the server answers that address again.
// - While a load waits, it asks the page's renderer a trivial script every second. A
//   renderer that leaves one unanswered for HungRendererMs, while the new page has not
//   committed, runs a script that never yields (the old page loops and cannot be left): its
//   process is ended, and the page is loaded again as after any other abnormal end. Once the
//   new page has committed (its history item is in place), a renderer busy parsing or laying
//   it out gets BusyPageMs. A renderer that answers while the load waits is left alone.
// - A load that fails on the network (refused, reset, a name that does not resolve, a
//   time-out, TLS) or that the server answers with a 5xx status shows the program's own Czech
//   page (loadfailure.h) in place of the engine's or the server's, and is tried again by
//   itself after RetryPausesSeconds (in the program's minutes, refreshperiod.h; never longer
//   than the ceiling the window gives, its refresh period), and at once when the system says
//   the network is back. The page stays the failed address's: Refresh loads that address.
//   A success, another Navigate, GoBack, GoForward and Stop end the tries; Refresh does
//   not. A certificate failure gets the page but no tries before the next Refresh. 4xx
//   answers are the page's own and stay as they come.
// - A page that left its renderer holding more than HeavyRendererKb of private memory (a
//   table of hundreds of thousands of rows, a page's own script) is not left in it: the next
//   load that the program starts (any of the operations, a try, a recovery) ends that
//   renderer first and loads in a fresh one, which gives the memory back at once, where the
//   engine alone keeps it for a minute or more. The view keeps showing the old page until
//   the new one paints, and the focus stays where it was.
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

#include <QDateTime>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QWebEnginePage>
#include <QWidget>

#include <array>
#include <deque>
#include <functional>

class OfferPage;
class QMenu;
class QWebEngineLoadingInfo;
class QWebEngineView;

class WebBrowser final : public QWidget {
    Q_OBJECT
public:
    explicit WebBrowser(QWidget *parent = nullptr);
    ~WebBrowser() override;

    static constexpr int HungRendererMs = 5000;
    // The allowance of a renderer busy with a page that has committed: browsers give a busy
    // page tens of seconds before they offer to end it.
    static constexpr int BusyPageMs = 60000;
    // The pauses before the tries of a failed load, in seconds of the program's minutes; the
    // last one repeats.
    static constexpr std::array<int, 5> RetryPausesSeconds = {15, 30, 60, 120, 300};
    static constexpr int ProbeIntervalMs = 1000;
    static constexpr int RecoveriesPerMinute = 3;
    // The renderer's private memory beyond which the next load starts in a fresh renderer:
    // about 1 GB, several times what the largest offer page takes (some tens of MB).
    static constexpr qint64 HeavyRendererKb = 1024 * 1024;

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

    // The longest pause before a try of a failed load, in milliseconds, asked at each try
    // (the window's refresh period: its tick tries anyway). None by default.
    void setRetryCeiling(std::function<int()> ceiling) { retryCeiling_ = std::move(ceiling); }
    // The branch whose offer is shown, for the page of a failed load.
    void setBranchName(const QString &name) { branch_ = name; }
    // When the next try of a failed load comes; invalid when none waits.
    QDateTime nextRetry() const;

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
    // Loads the page shown (or the address it was asked by) again; false with nothing asked.
    bool loadAgain();
    void loadingChanged(const QWebEngineLoadingInfo &info);
    // Drops the try that waits, if any; the count of tries goes on.
    void cancelWaitingTry();
    // Drops the waiting try and the count: the next failure starts with the first pause.
    void endTries();
    void retryNow();
    void networkReachabilityChanged();
    // Where the page's history item stands: it changes when a load commits its document.
    struct CommitMark {
        int index = -1;
        int count = 0;
        QDateTime visited;
        bool operator==(const CommitMark &) const = default;
    };
    CommitMark commitMark() const;
    // When the renderer holds more than HeavyRendererKb, ends it and runs the load once it
    // has gone (true); else false, and the caller loads at once.
    bool loadInFreshRenderer(std::function<void()> load);
    // Runs the load held back for a heavy renderer's end, once.
    void runHeldLoad();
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
    std::deque<qint64> recoveries_;      // when the page was last loaded again after an end
    CommitMark markAtStart_;             // the history item when the waiting load started
    std::function<void()> loadAfterEnd_; // the load that waits for a heavy renderer to end
    bool refocusView_ = false;           // the page had the focus before its renderer ended

    // The tries of a failed load.
    QTimer retry_;
    int tries_ = 0;        // pauses taken since the last success
    bool stopped_ = false; // Stop since the last load began: a failure now starts no tries
    QDateTime retryAt_;
    std::function<int()> retryCeiling_;
    QString branch_;

    // The browser is handing its own focus on to the view.
    bool handingFocusOn_ = false;
};
