/*
 * Turns a failed load's error domain and code into a LoadFailure, and builds the page shown about
 * it. classifyLoadFailure decides for each domain whether the program's page is shown and whether
 * a retry follows. It uses connectionWords for the sentence about connection codes. failedLoadPage
 * then puts that sentence, the time of the failure and the next try into a page, using the current
 * locale's date and time formats.
 */
#include "loadfailure.h"

#include "toolkit/core/locale.h"

namespace {

using Handling = LoadFailure::Handling;

// The codes named in the switch get their own sentences; any other code falls to the range test
// below.
QString connectionWords(int code)
{
    switch (code) {
    case -102: // refused
        return QStringLiteral("Server nabídky odmítl spojení.");
    case -100: // closed
    case -101: // reset
    case -103: // aborted
        return QStringLiteral("Spojení se serverem nabídky bylo přerušeno.");
    case -105: // name not resolved
    case -137: // name resolution failed
        return QStringLiteral("Název serveru nabídky nelze přeložit na adresu (DNS).");
    case -118: // connection timed out
        return QStringLiteral("Server nabídky neodpověděl včas.");
    case -104: // connection failed
    case -106: // internet disconnected
    case -109: // address unreachable
        return QStringLiteral(
            "Počítač není připojen k síti, nebo server nabídky není dosažitelný.");
    default:
        break;
    }
    // The rest of the connection range are TLS failures of the secured connection (protocol,
    // version, handshake, client certificate).
    if (code <= -107 && code >= -199)
        return QStringLiteral("Zabezpečené spojení se serverem nabídky se nepodařilo navázat.");
    // Because the switch runs first, -109 and -118 keep their own sentences. -110, for instance,
    // gets the TLS one, while -200 or any code outside the range gets this generic sentence.
    return QStringLiteral("Spojení se serverem nabídky se nezdařilo.");
}

} // namespace

LoadFailure classifyLoadFailure(QWebEngineLoadingInfo::ErrorDomain domain, int code)
{
    switch (domain) {
    case QWebEngineLoadingInfo::HttpStatusCodeDomain:
        // Only a 5xx answer counts as a temporary fault; a 4xx answer returns the default, so the
        // server's own page stays.
        if (code >= 500 && code <= 599)
            return {
                Handling::ShownAndTried,
                QStringLiteral("Server nabídky je dočasně mimo provoz (odpověď %1).").arg(code)};
        return {};
    case QWebEngineLoadingInfo::ConnectionErrorDomain:
        return {Handling::ShownAndTried, connectionWords(code)};
    case QWebEngineLoadingInfo::DnsErrorDomain:
        // Each code of this domain gets the same sentence as code -105.
        return {Handling::ShownAndTried, connectionWords(-105)};
    case QWebEngineLoadingInfo::HttpErrorDomain:
        // -301 and -302: a scheme the engine does not load; that will not mend itself.
        if (code == -301 || code == -302)
            return {};
        return {Handling::ShownAndTried,
                QStringLiteral("Server nabídky poslal neplatnou nebo prázdnou odpověď.")};
    case QWebEngineLoadingInfo::CertificateErrorDomain:
        // Certificate errors get no quick retries; only the refresh timer loads the page again.
        return {Handling::ShownUntilTick,
                QStringLiteral("Certifikát serveru nabídky není platný, proto se stránka "
                               "nezobrazí.")};
    case QWebEngineLoadingInfo::InternalErrorDomain:
        if (code == -7)
            return {Handling::ShownAndTried, QStringLiteral("Server nabídky neodpověděl včas.")};
        if (code == -21)
            return {Handling::ShownAndTried,
                    QStringLiteral("Připojení počítače k síti se během načítání změnilo.")};
        // A stop (-3), a load the program refused (-20, -27) and the like: nothing to try.
        return {};
    default:
        return {};
    }
}

ProgramPage failedLoadPage(const QString &what, const QString &branch, const QString &address,
                           const QDateTime &at, const std::optional<QDateTime> &nextTry)
{
    const auto &locale = toolkit::Locale::current();
    const auto stamp = [&locale](const QDateTime &time) {
        return QStringLiteral("%1 (%2)").arg(time.date().toString(locale.shortDateFormat),
                                             time.time().toString(locale.longTimeFormat));
    };
    ProgramPage page;
    page.title = QStringLiteral("Nabídku nelze načíst");
    // Without a branch name, the heading leaves the branch out.
    page.heading = branch.isEmpty()
                       ? QStringLiteral("Nabídku se nepodařilo načíst")
                       : QStringLiteral("Nabídku pobočky %1 se nepodařilo načíst").arg(branch);
    page.paragraphs << what;
    page.paragraphs << QStringLiteral("Čas: %1").arg(stamp(at));
    page.paragraphs << QStringLiteral("Adresa: %1").arg(address);
    if (nextTry) {
        // Seconds are rounded up and never negative. A next try 1500 ms ahead gives (1500 + 999) /
        // 1000 = 2 s, and one 2000 ms in the past gives -1, which is raised to 0.
        const qint64 seconds = qMax<qint64>(0, (at.msecsTo(*nextTry) + 999) / 1000);
        page.paragraphs << QStringLiteral("Další pokus: %1, za %2 s. Nabídka se zobrazí sama, "
                                          "jakmile server odpoví.")
                               .arg(nextTry->time().toString(locale.longTimeFormat))
                               .arg(seconds);
    } else {
        page.paragraphs << QStringLiteral("Stránka se zkusí načíst znovu při příští pravidelné "
                                          "aktualizaci nebo tlačítkem Aktualizuj.");
    }
    return page;
}
