#include "webbrowser.h"

#include "loadfailure.h"
#include "offerpage.h"
#include "refreshperiod.h"
#include "webengine_setup.h"

#include "toolkit/core/clock.h"
#include "toolkit/input/focus.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QFocusEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMenu>
#include <QNetworkInformation>
#include <QPalette>
#include <QVBoxLayout>
#include <QWebEngineContextMenuRequest>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEngineScript>
#include <QWebEngineView>

#include <csignal>
#include <sys/types.h>

WebBrowser::WebBrowser(QWidget *parent)
    : QWidget(parent), view_(new QWebEngineView(this)), page_(new OfferPage(offerProfile(), view_))
{
    // The page is given before the view makes its own, which would use the default,
    // off-the-record profile.
    view_->setPage(page_);
    // The engine sets a page up (its web contents and its renderer process) on the first
    // request that needs them, which would otherwise be the first Navigate, once the window
    // has been shown. Asking for the empty page's text now sets it up while the window is
    // built and shown; nothing is loaded, and the history stays empty.
    page_->toPlainText([](const QString &) {});

    // Between a renderer's end and the first paint of a fresh one the view shows its own
    // background: the white of a page, not the window's grey.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    setAutoFillBackground(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(view_);

    // The browser is the tab stop, at the place the form gives it; see focusInEvent.
    setFocusPolicy(Qt::TabFocus);
    view_->installEventFilter(this);
    keepViewWidgetsOffTabChain();

    view_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view_, &QWidget::customContextMenuRequested, this, [this](const QPoint &point) {
        QMenu *menu = createPageMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(view_->mapToGlobal(point));
    });

    clock_.start();
    watch_.setInterval(ProbeIntervalMs);
    connect(&watch_, &QTimer::timeout, this, &WebBrowser::watchRenderer);
    connect(page_, &QWebEnginePage::loadStarted, this, [this] {
        stopped_ = false;
        markAtStart_ = commitMark();
        watch_.start();
    });
    connect(page_, &QWebEnginePage::loadFinished, this, &WebBrowser::stopWatching);
    connect(page_, &QWebEnginePage::loadFinished, this, [this] {
        // The page had the focus when its heavy renderer was ended: the fresh one gets it.
        if (refocusView_ && !QApplication::focusWidget())
            view_->setFocus(Qt::OtherFocusReason);
        refocusView_ = false;
    });
    connect(page_, &QWebEnginePage::loadingChanged, this, &WebBrowser::loadingChanged);
    retry_.setSingleShot(true);
    connect(&retry_, &QTimer::timeout, this, &WebBrowser::retryNow);
    connect(page_, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status, int) {
                rendererEnded(status);
            });
    connect(qApp, &QApplication::focusChanged, this, &WebBrowser::keepFocusOutside);
}

WebBrowser::~WebBrowser()
{
    // The view and its page go while the browser is whole: they (and the application, whose
    // focus moves as they go) may still signal on their way.
    disconnect(qApp, nullptr, this, nullptr);
    page_->disconnect(this);
    watch_.stop();
    retry_.stop();
    delete view_;
}

// --- The five operations ---------------------------------------------------------------

namespace {

// The web engine drops a path segment "." or ".." (percent-encoded dots as well) and would
// ask the server for another page than the one named: such an address cannot be opened.
bool hasDotSegment(const QUrl &url)
{
    const QStringList segments = url.path(QUrl::FullyDecoded).split(QLatin1Char('/'));
    return segments.contains(QStringLiteral(".")) || segments.contains(QStringLiteral(".."));
}

} // namespace

bool WebBrowser::Navigate(const QString &address)
{
    const QUrl url = QUrl::fromUserInput(address);
    if (!url.isValid() || hasDotSegment(url))
        return false;
    beginLoad();
    if (loadInFreshRenderer([this, url] { view_->load(url); })) {
        asked_ = url;
        endTries();
        return true;
    }
    // The engine takes an address it accepts as the page's requested one at once; one that
    // it refuses (a NUL character, beyond its length limit) leaves the previous one.
    const QUrl before = page_->requestedUrl();
    view_->load(url);
    const QUrl after = page_->requestedUrl();
    QUrl asked = url; // the engine writes the host alone with a "/"
    if (asked.path().isEmpty())
        asked.setPath(QStringLiteral("/"));
    const bool taken =
        !after.isEmpty() && (after != before || after.matches(asked, QUrl::NormalizePathSegments));
    if (taken) {
        asked_ = url;
        endTries();
    } else if (!page_->isLoading())
        stopWatching(); // nothing was loaded after all
    return taken;
}

bool WebBrowser::Refresh()
{
    // A try that waits is this load; should it fail too, the next pause follows.
    cancelWaitingTry();
    return loadAgain();
}

bool WebBrowser::loadAgain()
{
    const QUrl shown = view_->url();
    if (!shown.isEmpty()) {
        // A redirect brought the page: the address that redirected is asked again. A page the
        // user reached by a link is its history item's own address.
        const QWebEngineHistoryItem item = view_->history()->currentItem();
        const QUrl original = item.isValid() ? item.originalUrl() : QUrl();
        beginLoad();
        const bool redirected = original.isValid() && !original.isEmpty() &&
                                original != item.url() && item.url() == shown;
        const auto load = [this, redirected, original] {
            if (redirected)
                view_->load(original);
            else
                view_->reload();
        };
        if (!loadInFreshRenderer(load))
            load();
        return true;
    }
    if (asked_.isEmpty())
        return false;
    beginLoad();
    const auto load = [this, url = asked_] { view_->load(url); };
    if (!loadInFreshRenderer(load))
        load();
    return true;
}

bool WebBrowser::GoBack()
{
    QWebEngineHistory *history = view_->history();
    if (!history->canGoBack())
        return false;
    beginLoad();
    endTries();
    asked_ = history->backItem().url();
    if (!loadInFreshRenderer([history, item = history->backItem()] { history->goToItem(item); }))
        history->back();
    return true;
}

bool WebBrowser::GoForward()
{
    QWebEngineHistory *history = view_->history();
    if (!history->canGoForward())
        return false;
    beginLoad();
    endTries();
    asked_ = history->forwardItem().url();
    if (!loadInFreshRenderer([history, item = history->forwardItem()] { history->goToItem(item); }))
        history->forward();
    return true;
}

void WebBrowser::showProgramPage(const QString &html)
{
    QUrl url(QStringLiteral("data:text/html;charset=utf-8;base64,") +
             QString::fromLatin1(html.toUtf8().toBase64()));
    beginLoad();
    asked_ = url;
    view_->load(url);
}

bool WebBrowser::Stop()
{
    endTries();
    // The load under way may still end in a failure (its answer has come): that starts no
    // tries.
    stopped_ = true;
    view_->stop();
    return true;
}

QUrl WebBrowser::url() const
{
    return view_->url();
}

// --- Looking after the page ------------------------------------------------------------

void WebBrowser::beginLoad()
{
    page_->closeBoxes();
    page_->leaveWithoutAsking();
    stopped_ = false;
    markAtStart_ = commitMark();
    // The engine may not even say that the load has started when the renderer is stuck.
    if (!watch_.isActive())
        watch_.start();
}

WebBrowser::CommitMark WebBrowser::commitMark() const
{
    const QWebEngineHistory *history = view_->history();
    CommitMark mark;
    mark.index = history->currentItemIndex();
    mark.count = history->count();
    const QWebEngineHistoryItem item = history->currentItem();
    if (item.isValid())
        mark.visited = item.lastVisited();
    return mark;
}

void WebBrowser::stopWatching()
{
    watch_.stop();
    probeOpen_ = false;
}

void WebBrowser::watchRenderer()
{
    // A renderer whose page shows a box waits for the box's answer, and answers no probe.
    if (page_->boxShown()) {
        probeOpen_ = false;
        return;
    }
    const qint64 pid = page_->renderProcessPid();
    if (probeOpen_ && probePid_ == pid && pid > 0) {
        // Once the new page has committed, a renderer that does not answer is working on the
        // page it was asked for (parsing, laying out a large document).
        const int allowance = commitMark() == markAtStart_ ? HungRendererMs : BusyPageMs;
        if (probeSent_.elapsed() < allowance)
            return;
        // The renderer has not run a one-line script for all that time: the page's script
        // never yields, and nothing but ending its process ends it.
        probeOpen_ = false;
        ::kill(pid_t(pid), SIGKILL);
        return;
    }
    // No renderer yet, or another one since the probe was sent: the next probe asks it.
    probeOpen_ = false;
    if (pid <= 0)
        return;
    const quint64 number = ++probe_;
    probeOpen_ = true;
    probePid_ = pid;
    probeSent_.start();
    QPointer<WebBrowser> self(this);
    page_->runJavaScript(QStringLiteral("0"), QWebEngineScript::ApplicationWorld,
                         [self, number](const QVariant &) {
                             if (self && self->probe_ == number)
                                 self->probeOpen_ = false;
                         });
}

void WebBrowser::rendererEnded(QWebEnginePage::RenderProcessTerminationStatus status)
{
    probeOpen_ = false;
    if (loadAfterEnd_) {
        // The heavy renderer has gone as asked: the load it held back starts a fresh one.
        QMetaObject::invokeMethod(this, &WebBrowser::runHeldLoad, Qt::QueuedConnection);
        return;
    }
    if (status == QWebEnginePage::NormalTerminationStatus)
        return;
    const qint64 now = clock_.elapsed();
    while (!recoveries_.empty() && now - recoveries_.front() >= 60000)
        recoveries_.pop_front();
    if (int(recoveries_.size()) >= RecoveriesPerMinute)
        return;
    recoveries_.push_back(now);
    // After the engine's own signal is over.
    QMetaObject::invokeMethod(this, &WebBrowser::Refresh, Qt::QueuedConnection);
}

// --- A heavy renderer -------------------------------------------------------------------

namespace {

// The private memory of a process (what ending it gives back), in kB; 0 when it cannot be
// read.
qint64 privateMemoryKb(qint64 pid)
{
    QFile rollup(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
    if (!rollup.open(QIODevice::ReadOnly))
        return 0;
    qint64 kb = 0;
    for (const QByteArray &line : rollup.readAll().split('\n')) {
        if (line.startsWith("Private_Clean:") || line.startsWith("Private_Dirty:"))
            kb += line.mid(line.indexOf(':') + 1).trimmed().split(' ').value(0).toLongLong();
    }
    return kb;
}

} // namespace

bool WebBrowser::loadInFreshRenderer(std::function<void()> load)
{
    if (loadAfterEnd_) {
        // A heavy renderer is being ended: the newest load is the one to start.
        loadAfterEnd_ = std::move(load);
        return true;
    }
    const qint64 pid = page_->renderProcessPid();
    if (pid <= 0 || privateMemoryKb(pid) < HeavyRendererKb)
        return false;
    loadAfterEnd_ = std::move(load);
    const QWidget *focus = QApplication::focusWidget();
    refocusView_ = focus && view_->isAncestorOf(focus);
    ::kill(pid_t(pid), SIGKILL);
    // Should the engine not report the end, the load starts all the same.
    QTimer::singleShot(3000, this, &WebBrowser::runHeldLoad);
    return true;
}

void WebBrowser::runHeldLoad()
{
    if (!loadAfterEnd_)
        return;
    const std::function<void()> load = std::move(loadAfterEnd_);
    loadAfterEnd_ = nullptr;
    load();
}

// --- A failed load -----------------------------------------------------------------------

void WebBrowser::loadingChanged(const QWebEngineLoadingInfo &info)
{
    if (info.status() == QWebEngineLoadingInfo::LoadSucceededStatus) {
        endTries();
        return;
    }
    if (info.status() != QWebEngineLoadingInfo::LoadFailedStatus)
        return;
    const LoadFailure failure = classifyLoadFailure(info.errorDomain(), info.errorCode());
    if (failure.handling == LoadFailure::Handling::AsItCame) {
        // An answer of the server's own (4xx) ends the tries; a stop or a refused address
        // leaves them to what comes next.
        if (info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain)
            endTries();
        return;
    }
    const QDateTime now = toolkit::Clock::now();
    std::optional<QDateTime> next;
    if (failure.handling == LoadFailure::Handling::ShownAndTried && !stopped_) {
        const int step = std::min<int>(tries_, int(RetryPausesSeconds.size()) - 1);
        int pause = Unit1::InProgramMinutes(qint64(RetryPausesSeconds[size_t(step)]) * 1000);
        if (retryCeiling_)
            pause = std::max(1, std::min(pause, retryCeiling_()));
        ++tries_;
        retry_.start(pause);
        retryAt_ = QDateTime::currentDateTime().addMSecs(pause);
        next = now.addMSecs(pause);
        // The system may learn before the pause is over that the network is back.
        static const bool networkWatched =
            QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
        if (networkWatched) {
            connect(QNetworkInformation::instance(), &QNetworkInformation::reachabilityChanged,
                    this, &WebBrowser::networkReachabilityChanged, Qt::UniqueConnection);
        }
    } else {
        endTries();
    }
    const QString address = info.url().toDisplayString();
    const QString html = programPageHtml(failedLoadPage(failure.what, branch_, address, now, next));
    // The failed load has left its page (the engine's or the server's) at the failed address,
    // as the history's item: the program's page takes that page's place, so that the history
    // and Refresh keep the address.
    const QByteArray json = QJsonDocument(QJsonArray{html}).toJson(QJsonDocument::Compact);
    page_->runJavaScript(
        QStringLiteral("(function(h){var d=new DOMParser().parseFromString(h,'text/html');"
                       "document.replaceChild(document.adoptNode(d.documentElement),"
                       "document.documentElement);})(%1[0]);")
            .arg(QString::fromUtf8(json)),
        QWebEngineScript::ApplicationWorld);
}

void WebBrowser::cancelWaitingTry()
{
    retry_.stop();
    retryAt_ = QDateTime();
}

void WebBrowser::endTries()
{
    cancelWaitingTry();
    tries_ = 0;
}

void WebBrowser::retryNow()
{
    cancelWaitingTry();
    loadAgain();
}

void WebBrowser::networkReachabilityChanged()
{
    const QNetworkInformation *information = QNetworkInformation::instance();
    if (retry_.isActive() && information &&
        information->reachability() == QNetworkInformation::Reachability::Online)
        retryNow();
}

QDateTime WebBrowser::nextRetry() const
{
    return retryAt_;
}

// --- Focus -----------------------------------------------------------------------------

void WebBrowser::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    // The page takes the focus on; by Tab it starts at its first element, by Shift+Tab at
    // its last.
    // The application reports the whole change, from the control left to the page, only once
    // this handler is over.
    handingFocusOn_ = true;
    view_->setFocus(event->reason());
    QMetaObject::invokeMethod(
        this, [this] { handingFocusOn_ = false; }, Qt::QueuedConnection);
}

bool WebBrowser::focusNextPrevChild(bool next)
{
    // The page has passed the focus on (Tab out of its last element, Shift+Tab out of its
    // first): the next control is the one after the browser's own place.
    return toolkit::SelectNextControl(this, next) != nullptr;
}

bool WebBrowser::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == view_ &&
        (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildPolished)) {
        // The web engine sets its widget up after adding it.
        QMetaObject::invokeMethod(this, &WebBrowser::keepViewWidgetsOffTabChain,
                                  Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

// The engine's widget joins the window's focus chain at its end, behind the last control;
// as a tab stop there it would take Shift+Tab from the first control. It still takes the
// focus by a click, and from the browser (focusInEvent).
void WebBrowser::keepViewWidgetsOffTabChain()
{
    const auto widgets = view_->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        if (widget->focusPolicy() & Qt::TabFocus)
            widget->setFocusPolicy(Qt::FocusPolicy(widget->focusPolicy() & ~Qt::TabFocus));
    }
}

// The engine gives the focus to the widget of a new renderer by itself (after the renderer
// has ended and the page is loaded again); the user's control, say the button just pressed,
// keeps it. The focus comes into the page from a control of the window otherwise only by a
// click, or by Tab through the browser's own place (focusInEvent).
void WebBrowser::keepFocusOutside(QWidget *old, QWidget *now)
{
    if (!old || !now || handingFocusOn_ || old == this || !view_->isAncestorOf(now) ||
        view_->isAncestorOf(old) || old->window() != window() ||
        QApplication::mouseButtons() != Qt::NoButton)
        return;
    QPointer<QWidget> control(old);
    QMetaObject::invokeMethod(
        this,
        [this, control] {
            QWidget *holder = QApplication::focusWidget();
            if (control && control->isVisible() && control->isEnabled() && holder &&
                view_->isAncestorOf(holder))
                control->setFocus(Qt::OtherFocusReason);
        },
        Qt::QueuedConnection);
}

// --- Context menu ----------------------------------------------------------------------

QMenu *WebBrowser::createPageMenu()
{
    auto *menu = new QMenu(view_);
    QWebEngineHistory *history = view_->history();
    menu->addAction(QStringLiteral("Zpět"), this, &WebBrowser::GoBack)
        ->setEnabled(history->canGoBack());
    menu->addAction(QStringLiteral("Vpřed"), this, &WebBrowser::GoForward)
        ->setEnabled(history->canGoForward());
    menu->addAction(QStringLiteral("Znovu načíst"), this, &WebBrowser::Refresh);
    menu->addSeparator();
    menu->addAction(QStringLiteral("Kopírovat"), page_,
                    [this] { page_->triggerAction(QWebEnginePage::Copy); })
        ->setEnabled(page_->hasSelection());
    const QWebEngineContextMenuRequest *request = view_->lastContextMenuRequest();
    const QUrl link = request ? request->linkUrl() : QUrl();
    if (link.isValid()) {
        menu->addAction(QStringLiteral("Kopírovat adresu odkazu"), menu,
                        [link] { QApplication::clipboard()->setText(link.toString()); });
    }
    menu->addAction(QStringLiteral("Vybrat vše"), page_,
                    [this] { page_->triggerAction(QWebEnginePage::SelectAll); });
    return menu;
}
