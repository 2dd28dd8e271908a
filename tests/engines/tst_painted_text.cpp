// What an unfocused field paints: the grouped number text, the currency text beside it,
// the password character, and where the text starts in the field's client area.

#include "controls/engines/painted_text.h"

#include <QTest>

using namespace K_Edit;

// Each groupDigits row calls GroupDigits with a space between groups and a comma as the decimal
// separator, as groupDigits passes them.
class TestPaintedText : public QObject {
    Q_OBJECT

private slots:
    void groupDigits_data();
    void groupDigits();
    void paintedText_data();
    void paintedText();
    void leftEdge_data();
    void leftEdge();
};

void TestPaintedText::groupDigits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("groupSize");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("grouped");

    QTest::newRow("groups of three with decimals") << "1234567,5" << 3 << 2 << "1 234 567,5";
    // The fraction is cut to two digits, not rounded: 5678 becomes 56, where rounding would give
    // 57. A shorter fraction, such as the ,5 in the row above, gets no zeros added.
    QTest::newRow("decimals cut, never padded") << "1234,5678" << 3 << 2 << "1 234,56";
    // Groups are counted from the right of the integer part, and the minus is not a digit. So
    // -123456 splits as 123 456, and -123 gets no space after its minus.
    QTest::newRow("a minus stays before the first group") << "-123456" << 3 << 0 << "-123 456";
    QTest::newRow("a minus before a full group") << "-123" << 3 << 0 << "-123";
    // Groups of two counted from the right leave a single leading digit: 12345 gives 1, 23 and 45.
    QTest::newRow("groups of two") << "12345" << 2 << 0 << "1 23 45";
    // A group size of zero returns the text as it is, even when its three decimals exceed the two
    // allowed.
    QTest::newRow("no grouping leaves the text whole") << "1234567,555" << 0 << 2 << "1234567,555";
    QTest::newRow("no decimals drops the fraction") << "1234,5" << 3 << 0 << "1 234";
    QTest::newRow("no decimals drops ten characters from the separator")
        << "12,3456789012" << 0 << 0 << "122";
    // A trailing comma is kept even though no digit follows it.
    QTest::newRow("a separator without digits after it") << "12," << 3 << 2 << "12,";
    QTest::newRow("no separator") << "1000" << 3 << 2 << "1 000";
    QTest::newRow("empty") << "" << 3 << 2 << "";
}

void TestPaintedText::groupDigits()
{
    QFETCH(QString, text);
    QFETCH(int, groupSize);
    QFETCH(int, decimals);
    QFETCH(QString, grouped);
    QCOMPARE(GroupDigits(text, QLatin1Char(' '), QLatin1Char(','), groupSize, decimals), grouped);
}

void TestPaintedText::paintedText_data()
{
    // Type and position are int columns and are cast back to TTypeEdit and TCurrencyPos when the
    // settings are filled in.
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("currText");
    QTest::addColumn<bool>("currTextShow");
    QTest::addColumn<int>("numberCount");
    QTest::addColumn<int>("decimalShow");
    QTest::addColumn<QChar>("password");
    QTest::addColumn<QString>("painted");

    // A default QChar is null, which these rows use for no password character.
    const QChar none;
    // The underscored positions put a space between the number and the currency text, and the
    // plain ones do not. The left positions put the text before the number.
    QTest::newRow("currency, text right after a space")
        << int(teCurrency) << "1234567,5" << int(ncCurr_Right) << "Kč" << true << 3 << 2 << none
        << "1 234 567,5 Kč";
    QTest::newRow("currency, text left before a space")
        << int(teCurrency) << "1234567,5" << int(ncCurr_Left) << "Kč" << true << 3 << 2 << none
        << "Kč 1 234 567,5";
    QTest::newRow("currency, text right without a space")
        << int(teCurrency) << "1234567,5" << int(ncCurrRight) << "Kč" << true << 3 << 2 << none
        << "1 234 567,5Kč";
    QTest::newRow("currency, text left without a space")
        << int(teCurrency) << "1234567,5" << int(ncCurrLeft) << "Kč" << true << 3 << 2 << none
        << "Kč1 234 567,5";
    // The currency text needs a currency field, a non-empty number, currTextShow and a non-empty
    // currText. Each of the next four rows lacks one of them and paints only the number.
    QTest::newRow("currency text switched off")
        << int(teCurrency) << "1234567,5" << int(ncCurr_Right) << "Kč" << false << 3 << 2 << none
        << "1 234 567,5";
    QTest::newRow("no currency text") << int(teCurrency) << "1234567,5" << int(ncCurr_Right) << ""
                                      << true << 3 << 2 << none << "1 234 567,5";
    QTest::newRow("an empty field gets no currency text")
        << int(teCurrency) << "" << int(ncCurr_Right) << "Kč" << true << 3 << 2 << none << "";
    QTest::newRow("a float field never gets one")
        << int(teFloat) << "1234567,5" << int(ncCurr_Right) << "Kč" << true << 3 << 2 << none
        << "1 234 567,5";
    // An integer field is grouped like the others and gets no currency text either.
    QTest::newRow("integer -123456") << int(teInteger) << "-123456" << int(ncCurr_Right) << "Kč"
                                     << true << 3 << 2 << none << "-123 456";
    QTest::newRow("integer -123") << int(teInteger) << "-123" << int(ncCurr_Right) << "Kč" << true
                                  << 3 << 2 << none << "-123";
    // These two rows give the same results as the matching GroupDigits rows, with NumberCount as
    // the group size and DecimalShow as the decimals.
    QTest::newRow("NumberCount 0 paints the text unchanged")
        << int(teFloat) << "1234567,555" << int(ncCurr_Right) << "Kč" << true << 0 << 2 << none
        << "1234567,555";
    QTest::newRow("DecimalShow 0 paints no fraction")
        << int(teFloat) << "1234,5" << int(ncCurr_Right) << "Kč" << true << 3 << 0 << none
        << "1 234";
    // The mask covers the whole painted text, spaces and currency text included: "1 234,5 Kč" has
    // ten characters, so ten asterisks.
    QTest::newRow("a password character for every painted character")
        << int(teCurrency) << "1234,5" << int(ncCurr_Right) << "Kč" << true << 3 << 2 << QChar(u'*')
        << "**********";
}

void TestPaintedText::paintedText()
{
    QFETCH(int, type);
    QFETCH(QString, text);
    QFETCH(int, position);
    QFETCH(QString, currText);
    QFETCH(bool, currTextShow);
    QFETCH(int, numberCount);
    QFETCH(int, decimalShow);
    QFETCH(QChar, password);
    QFETCH(QString, painted);

    PaintedNumber settings;
    settings.type = TTypeEdit(type);
    settings.currPosition = TCurrencyPos(position);
    settings.currText = currText;
    settings.currTextShow = currTextShow;
    settings.numberCount = numberCount;
    settings.decimalShow = decimalShow;
    settings.passwordChar = password;
    QCOMPARE(PaintedText(text, settings), painted);
}

void TestPaintedText::leftEdge_data()
{
    QTest::addColumn<int>("alignment");
    QTest::addColumn<int>("textWidth");
    QTest::addColumn<int>("left");

    // A client area 96 wide, the text offset 1.
    QTest::newRow("left") << int(Qt::AlignLeft) << 40 << 1;
    // Right alignment takes the text width, one pixel and the offset off the area: 96 - 40 - 1 - 1
    // = 54.
    QTest::newRow("right: one pixel and the offset from the right edge")
        << int(Qt::AlignRight) << 40 << 54;
    // Centring halves the free space and adds no offset: (96 - 40) / 2 = 28.
    QTest::newRow("centred") << int(Qt::AlignHCenter) << 40 << 28;
    // (96 - 41) / 2 = 27.5 is cut to 27 by integer division.
    QTest::newRow("centred, rounded toward zero") << int(Qt::AlignHCenter) << 41 << 27;
    // A text wider than the field gives a negative edge: (96 - 101) / 2 = -2.5 becomes -2, toward
    // zero, not -3.
    QTest::newRow("centred, wider than the field") << int(Qt::AlignHCenter) << 101 << -2;
    // 96 - 120 - 1 - 1 = -26; the edge is not clamped to the area.
    QTest::newRow("right, wider than the field") << int(Qt::AlignRight) << 120 << -26;
}

void TestPaintedText::leftEdge()
{
    QFETCH(int, alignment);
    QFETCH(int, textWidth);
    QFETCH(int, left);
    QCOMPARE(PaintedTextLeft(Qt::Alignment(alignment), 96, textWidth, 1), left);
}

// QTEST_APPLESS_MAIN runs the suite without creating a QApplication.
QTEST_APPLESS_MAIN(TestPaintedText)
#include "tst_painted_text.moc"
