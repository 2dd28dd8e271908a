/*
 * Builds the offer page address from an account and the host, with the account escaped into one
 * path segment, and maps the branch box's text to the account it stands for.
 */
#include "offeraddress.h"

namespace Unit1 {

// Only %, /, \, ? and # are encoded, one character at a time; every other character passes
// through. For example "a/b?c" becomes "a%2Fb%3Fc", and "50%" becomes "50%25".
QString AccountSegment(const QString &account)
{
    // A name made only of dots would walk up the server's folders.
    if (account == QLatin1String("."))
        return QStringLiteral("%2E");
    if (account == QLatin1String(".."))
        return QStringLiteral("%2E%2E");
    QString segment;
    segment.reserve(account.size());
    for (const QChar c : account) {
        switch (c.unicode()) {
        case '%':
            segment += QLatin1String("%25");
            break;
        case '/':
            segment += QLatin1String("%2F");
            break;
        case '\\':
            segment += QLatin1String("%5C");
            break;
        case '?':
            segment += QLatin1String("%3F");
            break;
        case '#':
            segment += QLatin1String("%23");
            break;
        default:
            segment += c;
            break;
        }
    }
    return segment;
}

QString OfferAddress(const QString &currentUser, const QString &firstUser, const QString &host)
{
    // For all branches the first account is used as given, not cut. For example, host "h" and
    // first account "x" give "h/x/data/nabid_vse.php".
    if (currentUser == AllBranchesText)
        return host + QLatin1Char('/') + AccountSegment(firstUser) +
               QLatin1String("/data/nabid_vse.php");
    return host + QLatin1Char('/') + AccountSegment(currentUser) +
           QLatin1String("/data/nabidka.php");
}

QString ChooseCurrentUser(const QString &boxText, const QString &currentUser,
                          const Slots &userNames, const Slots &branchNames)
{
    QString chosen = currentUser;
    // The loop never stops early, so when two slots share a branch name the later slot overwrites
    // the earlier one's account.
    for (int i = 0; i < SlotCount; ++i) {
        if (boxText == branchNames[i])
            chosen = userNames[i].left(CurrentUserLength);
    }
    // This check runs after the loop, so the all-branches text wins even when a slot's branch name
    // equals it.
    if (boxText == AllBranchesText)
        chosen = AllBranchesText;
    return chosen;
}

} // namespace Unit1
