// The program's own pages: the texts land in the document as text, never as markup.

#include "app/programpage.h"

#include <QTest>

// The whole test needs no QApplication (QTEST_APPLESS_MAIN), because programPageHtml only builds a
// string and shows nothing.
class TestProgramPage : public QObject {
    Q_OBJECT

private slots:
    void textsAreEscaped();
};

void TestProgramPage::textsAreEscaped()
{
    // The checks below show where each part goes: the first part goes in the title, the second in
    // the h1 and each text in the list in its own paragraph. Each part holds characters that must
    // be escaped, such as angle brackets, an ampersand and a script tag.
    const QString html = programPageHtml(
        {QStringLiteral("Pobočka <Brno>"),
         QStringLiteral("Nabídku nelze načíst & zkusit"),
         {QStringLiteral("<script>alert(1)</script>"), QStringLiteral("Další pokus v 10:15.")}});
    QVERIFY(html.startsWith(QLatin1String("<!DOCTYPE html>")));
    QVERIFY(html.contains(QStringLiteral("<title>Pobočka &lt;Brno&gt;</title>")));
    QVERIFY(html.contains(QStringLiteral("<h1>Nabídku nelze načíst &amp; zkusit</h1>")));
    QVERIFY(html.contains(QLatin1String("<p>&lt;script&gt;alert(1)&lt;/script&gt;</p>")));
    QVERIFY(html.contains(QStringLiteral("<p>Další pokus v 10:15.</p>")));
    // This catches a raw script tag anywhere in the page, not only in the paragraph checked above.
    QVERIFY(!html.contains(QLatin1String("<script")));
}

QTEST_APPLESS_MAIN(TestProgramPage)
#include "tst_programpage.moc"
