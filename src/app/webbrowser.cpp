#include "webbrowser.h"

#include "webengine_setup.h"

#include "toolkit/input/focus.h"

#include <QFocusEvent>
#include <QVBoxLayout>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineView>

WebBrowser::WebBrowser(QWidget *parent) : QWidget(parent), view_(new QWebEngineView(this))
{
    // The page is given before the view makes its own, which would use the default,
    // off-the-record profile.
    view_->setPage(new QWebEnginePage(offerProfile(), view_));
    // The engine sets a page up (its web contents and its renderer process) on the first
    // request that needs them, which would otherwise be the first Navigate, once the window
    // has been shown. Asking for the empty page's text now sets it up while the window is
    // built and shown; nothing is loaded, and the history stays empty.
    view_->page()->toPlainText([](const QString &) {});

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(view_);

    // The browser is the tab stop, at the place the form gives it; see focusInEvent.
    setFocusPolicy(Qt::TabFocus);
    view_->installEventFilter(this);
    keepViewWidgetsOffTabChain();
}

void WebBrowser::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    // The page takes the focus on; by Tab it starts at its first element, by Shift+Tab at
    // its last.
    view_->setFocus(event->reason());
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
    // The engine takes an address it accepts as the page's requested one at once; one that
    // it refuses (a NUL character, beyond its length limit) leaves the previous one.
    const QUrl before = view_->page()->requestedUrl();
    view_->load(url);
    const QUrl after = view_->page()->requestedUrl();
    QUrl asked = url; // the engine writes the host alone with a "/"
    if (asked.path().isEmpty())
        asked.setPath(QStringLiteral("/"));
    return !after.isEmpty() &&
           (after != before || after.matches(asked, QUrl::NormalizePathSegments));
}

bool WebBrowser::Refresh()
{
    if (view_->url().isEmpty())
        return false;
    view_->reload();
    return true;
}

bool WebBrowser::GoBack()
{
    QWebEngineHistory *history = view_->history();
    if (!history->canGoBack())
        return false;
    history->back();
    return true;
}

bool WebBrowser::GoForward()
{
    QWebEngineHistory *history = view_->history();
    if (!history->canGoForward())
        return false;
    history->forward();
    return true;
}

bool WebBrowser::Stop()
{
    view_->stop();
    return true;
}

QUrl WebBrowser::url() const
{
    return view_->url();
}
