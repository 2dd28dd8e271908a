#pragma once
// What the offer view lets web content reach: the web's own schemes, and nothing of the
// machine it runs on. The program's own resources (qrc:), the user's files (file:) and the
// engine's internal pages are never shown in the view, embedded in a page or fetched by one.

class QUrl;
class QWebEngineProfile;

// http and https addresses: what the desktop's web browser is given.
bool isHttpUrl(const QUrl &url);

// http, https, data and blob addresses, and the empty document (about:blank, and
// about:srcdoc, the document of a frame whose content the page writes inline).
bool isWebContentUrl(const QUrl &url);

// Makes every request of the profile's pages for another address fail before it is made,
// whether a page navigates to it, embeds it or fetches it.
void restrictToWebContent(QWebEngineProfile *profile);
