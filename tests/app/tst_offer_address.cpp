// The offer address and the account that a branch name chooses.

#include "app/offeraddress.h"

#include <QTest>

using Unit1::Slots;
Q_DECLARE_METATYPE(Unit1::Slots)

class TestOfferAddress : public QObject {
    Q_OBJECT

private slots:
    void offerAddress_data();
    void offerAddress();
    void chooseCurrentUser_data();
    void chooseCurrentUser();
};

void TestOfferAddress::offerAddress_data()
{
    QTest::addColumn<QString>("currentUser");
    QTest::addColumn<QString>("firstUser");
    QTest::addColumn<QString>("expected");

    const QString all = Unit1::AllBranchesText;
    // Thirty-one characters, one more than the 30 that ChooseCurrentUser keeps in its "cut to 30"
    // row; here the expectation shows OfferAddress puts the first account into the all-branches
    // address whole.
    const QString long31 = QStringLiteral("abcdefghijklmnopqrstuvwxyz01234"); // 31 characters
    QTest::newRow("single branch") << "brno02"
                                   << "praha01"
                                   << "h:1/brno02/data/nabidka.php";
    QTest::newRow("all branches from the first account") << all << "praha01"
                                                         << "h:1/praha01/data/nabid_vse.php";
    // An empty current account is not replaced by the first account: the segment stays empty,
    // which gives the double slash in "h:1//data".
    QTest::newRow("empty account gives two slashes") << ""
                                                     << "praha01"
                                                     << "h:1//data/nabidka.php";
    QTest::newRow("all branches with an empty first account") << all << ""
                                                              << "h:1//data/nabid_vse.php";
    QTest::newRow("first account stands whole in the all-branches address")
        << all << long31 << "h:1/" + long31 + "/data/nabid_vse.php";
    // The current user is the all-branches text with one trailing space, so it is not taken for
    // all branches; it is used as an ordinary account on the single-branch page, and the space and
    // non-ASCII letters stay unencoded.
    QTest::newRow("an account named like the all-branches text with another length")
        << all + " "
        << "praha01"
        << "h:1/všechny pobočky /data/nabidka.php";
    // Each of slash, backslash, question mark and hash is percent-encoded, so the whole name stays
    // one path segment: "a/b\\c?d#e" becomes "a%2Fb%5Cc%3Fd%23e".
    QTest::newRow("slash, backslash, query and fragment stay in the segment")
        << "a/b\\c?d#e"
        << ""
        << "h:1/a%2Fb%5Cc%3Fd%23e/data/nabidka.php";
    // If the percent sign were encoded after the others, the percent sign of an already made "%2F"
    // would itself become "%252F".
    QTest::newRow("percent is encoded first") << "50%"
                                              << ""
                                              << "h:1/50%25/data/nabidka.php";
    // A segment of exactly "." or ".." is encoded in full, so it cannot be read as a current or
    // parent directory step; the "a..b" row shows that dots inside a longer name are kept.
    QTest::newRow("dot") << "."
                         << ""
                         << "h:1/%2E/data/nabidka.php";
    QTest::newRow("dot dot") << ".."
                             << ""
                             << "h:1/%2E%2E/data/nabidka.php";
    QTest::newRow("dots inside a name stay") << "a..b"
                                             << ""
                                             << "h:1/a..b/data/nabidka.php";
    QTest::newRow("first account of dots for all branches") << all << ".."
                                                            << "h:1/%2E%2E/data/nabid_vse.php";
}

void TestOfferAddress::offerAddress()
{
    QFETCH(QString, currentUser);
    QFETCH(QString, firstUser);
    QFETCH(QString, expected);
    // Every row passes the same host part "h:1", so the expected addresses differ only in their
    // segment and their page.
    QCOMPARE(Unit1::OfferAddress(currentUser, firstUser, QStringLiteral("h:1")), expected);
}

void TestOfferAddress::chooseCurrentUser_data()
{
    QTest::addColumn<QString>("boxText");
    QTest::addColumn<QString>("current");
    QTest::addColumn<Slots>("users");
    QTest::addColumn<Slots>("branches");
    QTest::addColumn<QString>("expected");

    // Users and branches pair up by index, so the branch "Brno" at index 1 chooses users[1],
    // "brno02"; branch slots 3 to 5 are empty.
    const Slots users{"praha01", "brno02", "plzen03", "centrala", "", ""};
    const Slots branches{"Praha", "Brno", "Plzeň", "", "", ""};
    QTest::newRow("a branch chooses its account") << "Brno"
                                                  << "x" << users << branches << "brno02";
    // Matching is case-sensitive: "brno" matches no branch, so the current user "x" comes back
    // unchanged.
    QTest::newRow("case counts") << "brno"
                                 << "x" << users << branches << "x";
    QTest::newRow("no match keeps the current user") << "Ostrava"
                                                     << "praha01" << users << branches << "praha01";
    // The all-branches text comes back as it is and is not mapped to any account.
    QTest::newRow("all branches") << Unit1::AllBranchesText << "x" << users << branches
                                  << Unit1::AllBranchesText;

    Slots twice = branches;
    // "Brno" now sits at indexes 1 and 3; the expected "centrala" is users[3], so the later slot
    // wins.
    twice[3] = QStringLiteral("Brno");
    QTest::newRow("the same name in two slots: the later wins")
        << "Brno"
        << "x" << users << twice << "centrala";

    Slots named = branches;
    // Slot 1 now holds the all-branches text, yet that text still returns itself rather than
    // users[1], "brno02".
    named[1] = Unit1::AllBranchesText;
    QTest::newRow("a branch named like all branches shows all branches")
        << Unit1::AllBranchesText << "x" << users << named << Unit1::AllBranchesText;

    Slots longUsers = users;
    // "Praha" chooses slot 0, and its 31-character account comes back as its first 30 characters,
    // without the final "4".
    longUsers[0] = QStringLiteral("abcdefghijklmnopqrstuvwxyz01234");
    QTest::newRow("an account of 31 characters is cut to 30")
        << "Praha"
        << "x" << longUsers << branches << "abcdefghijklmnopqrstuvwxyz0123";

    Slots emptyAccount = users;
    // Slot 2 keeps its branch "Plzeň" but loses its account, so the result is empty rather than
    // the current user.
    emptyAccount[2].clear();
    QTest::newRow("a branch of an empty slot chooses the empty account")
        << "Plzeň"
        << "x" << emptyAccount << branches << "";
}

void TestOfferAddress::chooseCurrentUser()
{
    QFETCH(QString, boxText);
    QFETCH(QString, current);
    QFETCH(Slots, users);
    QFETCH(Slots, branches);
    QFETCH(QString, expected);
    QCOMPARE(Unit1::ChooseCurrentUser(boxText, current, users, branches), expected);
}

QTEST_APPLESS_MAIN(TestOfferAddress)
#include "tst_offer_address.moc"
