// The edit field's side button (its size, place, margin, font) and the field's own painting
// of an unfocused number: the text, where it stands, its colours, and the colour every
// paint of an unfocused or disabled field puts back.

#include "kedit_window.h"
#include "suitesetup.h"

#include "controls/k_edit.h"
#include "toolkit/forms/formreader.h"
#include "toolkit/widgets/form.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QToolButton>

using toolkit::Currency;
using namespace K_Edit;

namespace {

// A shown window with one field of the given stored properties and a second field that
// can take the focus away.
struct Window : KEditWindow {
    explicit Window(const QString &properties, int width = 100) : KEditWindow(properties, width) {}
};

// The columns and rows of an image that hold text: pixels darker than mid-grey, inside
// the rectangle.
QRect inkOf(const QImage &image, const QRect &inside)
{
    QRect ink;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 128)
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

QImage imageOf(QWidget *w)
{
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestKEditPainting : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { testsupport::initControlsSuite(); }
    void init() { testsupport::initCzechCase(); }
    void cleanup() { testsupport::cleanupCzechCase(); }

    void buttonLayout_data();
    void buttonLayout();
    void buttonFollowsTheField();
    void hidingFreesTheButton();
    void buttonFontColourStaysASystemColour();
    void wholeFontWithoutAButton();
    void paintedText_data();
    void paintedText();
    void textStaysAtItsHeightWhenFocused();
    void paintedPlaceFollowsTextAndFont_data();
    void paintedPlaceFollowsTextAndFont();
    void coloursPutBackOnPaint();
};

void TestKEditPainting::buttonLayout_data()
{
    QTest::addColumn<int>("fieldWidth");
    QTest::addColumn<int>("assigned");
    QTest::addColumn<QRect>("bounds"); // in the field's client area, inside its border
    QTest::addColumn<int>("margin");

    QTest::newRow("width 15 on a field 100 x 21") << 100 << 15 << QRect(81, 0, 15, 17) << 17;
    QTest::newRow("width 5 is raised to 15") << 100 << 5 << QRect(81, 0, 15, 17) << 17;
    QTest::newRow("width 500 is lowered to the field's")
        << 120 << 500 << QRect(-4, 0, 120, 17) << 122;
    QTest::newRow("width 30") << 100 << 30 << QRect(66, 0, 30, 17) << 32;
}

void TestKEditPainting::buttonLayout()
{
    QFETCH(int, fieldWidth);
    QFETCH(int, assigned);
    QFETCH(QRect, bounds);
    QFETCH(int, margin);

    Window w(QStringLiteral("ButtonVisible = True"), fieldWidth);
    QVERIFY(w.edit->sideButton());
    QVERIFY(w.edit->setProperty("ButtonWidth", assigned));
    QCOMPARE(w.edit->getButtonWidth(), bounds.width());
    const QPoint client(TKEdit::ClientInset, TKEdit::ClientInset);
    QCOMPARE(w.edit->sideButton()->geometry().translated(-client), bounds);
    QCOMPARE(w.edit->textMargins().right(), margin);
    QCOMPARE(w.edit->sideButton()->focusPolicy(), Qt::NoFocus);
    QCOMPARE(w.edit->sideButton()->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(w.edit->sideButton()->text(), QStringLiteral("\u00B7\u00B7"));
}

void TestKEditPainting::buttonFollowsTheField()
{
    Window w(QStringLiteral("ButtonVisible = True\nButtonCaption = 'x'"));
    QVERIFY(w.show());
    QCOMPARE(w.edit->sideButton()->text(), QStringLiteral("x"));
    w.edit->resize(150, 25);
    QCOMPARE(w.edit->sideButton()->geometry(), QRect(2 + 150 - 15 - 4, 2, 15, 21));
    w.edit->setButtonCaption(QStringLiteral("…"));
    QCOMPARE(w.edit->sideButton()->text(), QStringLiteral("…"));

    // A click runs the field's handler and never takes the focus itself.
    int clicks = 0;
    w.edit->setOnClickButton(toolkit::NotifyEvent([&](QObject *) { ++clicks; }));
    QTest::mouseClick(w.edit->sideButton(), Qt::LeftButton);
    QCOMPARE(clicks, 1);
    QTRY_VERIFY(w.edit->hasFocus());

    // Without a button a width is not taken over, and no margin is set.
    TKEdit plain;
    plain.resize(100, 21);
    plain.setButtonWidth(40);
    QCOMPARE(plain.getButtonWidth(), 15);
    QCOMPARE(plain.textMargins().right(), 0);
}

void TestKEditPainting::hidingFreesTheButton()
{
    Window w(QStringLiteral("Font.Name = 'Arial'\nFont.Height = -13\nButtonVisible = True\n"
                            "ButtonFont.Height = -9"));
    QPointer<QToolButton> button = w.edit->sideButton();
    QVERIFY(button);
    QCOMPARE(w.edit->getButtonFont()->height(), -9); // the button's own font
    QCOMPARE(w.edit->font().pixelSize(), 13);

    w.edit->setButtonVisible(false);
    QVERIFY(!button);
    QVERIFY(!w.edit->sideButton());
    QVERIFY(!w.edit->getButtonVisible());
    QCOMPARE(w.edit->getButtonFont()->height(), -13); // the field's font again
    QCOMPARE(w.edit->getButtonFont()->name(), w.edit->font().family());
}

void TestKEditPainting::buttonFontColourStaysASystemColour()
{
    TKEdit fresh;
    QCOMPARE(fresh.getButtonFont()->color(), toolkit::clWindowText);

    Window w(QStringLiteral("ButtonVisible = True"));
    QCOMPARE(w.edit->getButtonFont()->color(), toolkit::clWindowText); // the field's, taken over
    Window plain(QString{});
    const QString written = toolkit::writeForm(&plain.form);
    QVERIFY2(written.contains(QLatin1String("ButtonFont.Color = clWindowText")),
             qPrintable(written));
    QVERIFY(toolkit::writeForm(&w.form).contains(QLatin1String("ButtonFont.Color = clWindowText")));

    // A colour of its own is the button's; plain RGB colours stay what they are.
    w.edit->getButtonFont()->setColor(toolkit::clRed);
    QCOMPARE(w.edit->getButtonFont()->color(), toolkit::clRed);
    QCOMPARE(w.edit->sideButton()->palette().color(QPalette::ButtonText), QColor(Qt::red));
    QVERIFY(toolkit::writeForm(&w.form).contains(QLatin1String("ButtonFont.Color = clRed")));
    w.edit->getButtonFont()->setColor(toolkit::clGrayText);
    QCOMPARE(w.edit->getButtonFont()->color(), toolkit::clGrayText);

    // Read back from a stored form, the system colour is still one.
    Window again(QStringLiteral("ButtonVisible = True\nButtonFont.Color = clBtnText"));
    QCOMPARE(again.edit->getButtonFont()->color(), toolkit::clBtnText);
}

void TestKEditPainting::wholeFontWithoutAButton()
{
    TKEdit edit;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(17);
    edit.getButtonFont()->assign(font);
    QCOMPARE(edit.font().pixelSize(), 17); // the field's own font, as the getter hands it out

    edit.setButtonVisible(true);
    font.setPixelSize(9);
    edit.getButtonFont()->assign(font);
    QCOMPARE(edit.sideButton()->font().pixelSize(), 9);
    QCOMPARE(edit.font().pixelSize(), 17);
}

void TestKEditPainting::paintedText_data()
{
    QTest::addColumn<QString>("properties");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("painted");
    QTest::addColumn<int>("alignment");

    const QString currency = QStringLiteral("EditType = teCurrency\nNumber.Decimal = 2\n");
    QTest::newRow("currency, text right") << currency << "1234567,5"
                                          << "1 234 567,5 Kč" << int(Qt::AlignRight);
    QTest::newRow("currency, text left without a space")
        << currency + "Number.CurrPosition = ncCurrLeft"
        << "1234567,5"
        << "Kč1 234 567,5" << int(Qt::AlignRight);
    QTest::newRow("currency without currency text") << currency + "Number.CurrTextShow = False"
                                                    << "1234567,5"
                                                    << "1 234 567,5" << int(Qt::AlignRight);
    QTest::newRow("float") << "EditType = teFloat"
                           << "1234567,5"
                           << "1 234 567,5" << int(Qt::AlignRight);
    QTest::newRow("integer -123456") << "EditType = teInteger"
                                     << "-123456"
                                     << "-123 456" << int(Qt::AlignRight);
    QTest::newRow("integer -123") << "EditType = teInteger"
                                  << "-123"
                                  << "-123" << int(Qt::AlignRight);
    QTest::newRow("NumberCount 0")
        << "EditType = teFloat\nNumber.NumberCount = 0\nNumber.Decimal = 3"
        << "1234567,555"
        << "1234567,555" << int(Qt::AlignRight);
    QTest::newRow("DecimalShow 0")
        << "EditType = teFloat\nNumber.Decimal = 0\nNumber.DecimalShow = 0"
        << "1234"
        << "1 234" << int(Qt::AlignRight);
    QTest::newRow("left-aligned number") << "EditType = teFloat\nNumber.RightAlignment = False"
                                         << "1234,5"
                                         << "1 234,5" << int(Qt::AlignLeft);
}

void TestKEditPainting::paintedText()
{
    QFETCH(QString, properties);
    QFETCH(QString, text);
    QFETCH(QString, painted);
    QFETCH(int, alignment);

    Window w(properties, 150);
    QVERIFY(w.show());
    w.edit->setText(text);
    const TKEdit::OwnPaint paint = w.edit->ownPainting();
    QVERIFY(paint.own);
    QCOMPARE(paint.text, painted);

    // The left edge in the client area: the text offset (1) for left alignment; one pixel
    // and the offset from the right edge for right alignment.
    const int width = w.edit->fontMetrics().horizontalAdvance(painted);
    const QRect client(2, 2, 146, 17);
    QCOMPARE(paint.clip, client);
    const int left = alignment == Qt::AlignRight ? client.width() - width - 1 - 1 : 1;
    QCOMPARE(paint.origin.x(), client.x() + left);

    // And that is where the ink is.
    const QRect ink = inkOf(imageOf(w.edit), client);
    QVERIFY2(qAbs(ink.left() - paint.origin.x()) <= 2, qPrintable(QString::number(ink.left())));
    QVERIFY2(qAbs(ink.right() - (paint.origin.x() + width)) <= 2,
             qPrintable(QString::number(ink.right())));

    // Focused, the edit paints its own text.
    w.edit->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(w.edit->hasFocus());
    QVERIFY(!w.edit->ownPainting().own);
    QCOMPARE(w.edit->text(), text);

    // A password character stands for every painted character.
    w.other->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(!w.edit->hasFocus());
    w.edit->setEchoMode(QLineEdit::Password);
    const QString hidden = w.edit->ownPainting().text;
    QCOMPARE(hidden.size(), painted.size());
    QVERIFY(!hidden.contains(painted.at(painted.size() - 1)));
}

void TestKEditPainting::textStaysAtItsHeightWhenFocused()
{
    // The same text painted by the field and by the edit stands on the same rows.
    Window w(
        QStringLiteral("EditType = teFloat\nNumber.NumberCount = 0\nNumber.RightAlignment = False"),
        150);
    QVERIFY(w.show());
    w.edit->setText(QStringLiteral("1234"));
    w.edit->setReadOnly(true); // no caret in the picture
    const QRect inside(2, 2, 146, 17);
    QVERIFY(w.edit->ownPainting().own);
    const QRect unfocused = inkOf(imageOf(w.edit), inside);
    w.edit->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(w.edit->hasFocus());
    w.edit->deselect();
    const QRect focused = inkOf(imageOf(w.edit), inside);
    QVERIFY(!unfocused.isEmpty());
    QCOMPARE(unfocused.top(), focused.top());
    QCOMPARE(unfocused.bottom(), focused.bottom());
    QCOMPARE(unfocused.left(), focused.left());
}

void TestKEditPainting::paintedPlaceFollowsTextAndFont_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pixelSize"); // 0: the form's font

    QTest::newRow("longer text") << "1234567,5" << 0;
    QTest::newRow("larger font") << "12" << 16;
    QTest::newRow("both") << "-98765,25" << 15;
}

void TestKEditPainting::paintedPlaceFollowsTextAndFont()
{
    // A field painted before its text or font changed paints the new text where a field
    // that was never painted puts it.
    QFETCH(QString, text);
    QFETCH(int, pixelSize);
    const QString properties = QStringLiteral("EditType = teCurrency");
    Window painted(properties, 150);
    QVERIFY(painted.show());
    painted.edit->setText(QStringLiteral("12"));
    const QRect client(2, 2, 146, 17);
    QVERIFY(!inkOf(imageOf(painted.edit), client).isEmpty());

    Window fresh(properties, 150);
    QVERIFY(fresh.show());
    for (TKEdit *edit : {painted.edit, fresh.edit}) {
        edit->setText(text);
        if (pixelSize > 0) {
            QFont font = edit->font();
            font.setPixelSize(pixelSize);
            edit->setFont(font);
        }
    }
    const TKEdit::OwnPaint expected = fresh.edit->ownPainting();
    const TKEdit::OwnPaint paint = painted.edit->ownPainting();
    QCOMPARE(paint.text, expected.text);
    QCOMPARE(paint.origin, expected.origin);
    const int width = fresh.edit->fontMetrics().horizontalAdvance(expected.text);
    QCOMPARE(paint.origin.x(), client.x() + client.width() - width - 2);
    QCOMPARE(inkOf(imageOf(painted.edit), client), inkOf(imageOf(fresh.edit), client));
}

void TestKEditPainting::coloursPutBackOnPaint()
{
    Window w(QStringLiteral("EditType = teCurrency\nColor = clWhite"), 150);
    QVERIFY(w.show());
    w.edit->setText(QStringLiteral("12"));

    // A colour given at run time lasts until the next paint of the unfocused field.
    w.edit->setColor(toolkit::clRed);
    imageOf(w.edit);
    QCOMPARE(w.edit->color(), toolkit::clWhite);
    QCOMPARE(imageOf(w.edit).pixelColor(20, 10), QColor(Qt::white)); // flat, inside the frame

    // Disabled: its disabled colour and grey text.
    w.edit->setEnabled(false);
    const QImage disabled = imageOf(w.edit);
    QCOMPARE(w.edit->color(), w.edit->getColorOnDisabled());
    QCOMPARE(disabled.pixelColor(20, 10), toolkit::toQColor(toolkit::clBtnFace));
    const QRect ink = inkOf(disabled, QRect(2, 2, 146, 17));
    QVERIFY(!ink.isEmpty());
    bool grey = false;
    for (int x = ink.left(); x <= ink.right(); ++x) {
        for (int y = ink.top(); y <= ink.bottom(); ++y)
            grey |= disabled.pixelColor(x, y) == toolkit::toQColor(toolkit::clGrayText);
    }
    QVERIFY(grey);

    // Enabled again and unfocused: its normal colour.
    w.edit->setEnabled(true);
    imageOf(w.edit);
    QCOMPARE(w.edit->color(), toolkit::clWhite);

    // Focused, the focus colour is left alone by the paint.
    w.edit->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(w.edit->hasFocus());
    imageOf(w.edit);
    QCOMPARE(w.edit->color(), w.edit->getColorOnFocus());
    QCOMPARE(imageOf(w.edit).pixelColor(100, 10), QColor(255, 255, 153));
}

QTEST_MAIN(TestKEditPainting)
#include "tst_k_edit_painting.moc"
