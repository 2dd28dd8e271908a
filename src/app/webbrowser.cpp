#include "webbrowser.h"

#include "webengine_setup.h"

#include <QVBoxLayout>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineView>

WebBrowser::WebBrowser(QWidget *parent) : QWidget(parent), view_(new QWebEngineView(this))
{
    // The page is given before the view makes its own, which would use the default,
    // off-the-record profile.
    view_->setPage(new QWebEnginePage(offerProfile(), view_));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(view_);
}

bool WebBrowser::Navigate(const QString &address)
{
    const QUrl url = QUrl::fromUserInput(address);
    if (!url.isValid())
        return false;
    view_->load(url);
    return true;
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
