/*
 * Keeps a profile's pages to web content: an interceptor installed on the profile checks each
 * request's address with isWebContentUrl and blocks the rest, and schemes are compared without
 * regard to case.
 */
#include "webcontent.h"

#include <QUrl>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInterceptor>

namespace {

// Sees every request of the profile's pages, subresources and frames included.
class WebContentOnly final : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        if (!isWebContentUrl(info.requestUrl()))
            info.block(true);
    }
};

} // namespace

bool isHttpUrl(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

bool isWebContentUrl(const QUrl &url)
{
    if (isHttpUrl(url))
        return true;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("data") || scheme == QLatin1String("blob"))
        return true;
    if (scheme == QLatin1String("about")) {
        const QString page = url.path().toLower();
        // about: addresses are judged by their path, so only about:blank and about:srcdoc pass;
        // every other about: page is blocked.
        return page == QLatin1String("blank") || page == QLatin1String("srcdoc");
    }
    return false;
}

void restrictToWebContent(QWebEngineProfile *profile)
{
    // The profile is the interceptor's parent, so the interceptor goes when the profile goes.
    profile->setUrlRequestInterceptor(new WebContentOnly(profile));
}
