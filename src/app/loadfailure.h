#pragma once
// What the browser makes of a load that failed (QWebEngineLoadingInfo's error domain and
// code): whether the view shows the program's own page about it, whether the load is tried
// again soon, and the Czech words for what failed. And the program's page itself.

#include "programpage.h"

#include <QDateTime>
#include <QString>
#include <QWebEngineLoadingInfo>

#include <optional>

struct LoadFailure {
    enum class Handling {
        AsItCame, // the engine's or the server's own page stays: a 4xx answer, a stop, a refusal
        ShownAndTried,  // the program's page, and tries again with growing pauses
        ShownUntilTick, // the program's page; the refresh timer tries again (certificates)
    };
    Handling handling = Handling::AsItCame;
    QString what; // one sentence for the user; empty when the page stays as it came
};

// The network errors and codes are the web engine's (its net error list: -7 a time-out,
// -21 a changed network, -100 to -199 connections and TLS, -200 to -299 certificates, -300 to
// -399 HTTP, -800 to -899 name resolution), and HTTP status codes in their own domain.
LoadFailure classifyLoadFailure(QWebEngineLoadingInfo::ErrorDomain domain, int code);

// The program's page about a failed load: what failed, the branch (when named), the address,
// the time of the failure and when the next try comes (none: at the next regular refresh).
ProgramPage failedLoadPage(const QString &what, const QString &branch, const QString &address,
                           const QDateTime &at, const std::optional<QDateTime> &nextTry);
