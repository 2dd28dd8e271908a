// The controls gallery on a real X server, driven by keys and clicks sent through the server:
// how an edit field looks without and with the focus, a failed check on leaving, what typing
// does in the date, telephone, name and price fields, the branch field's drop-down list and
// the size box's, read back from the screen (the field that has the focus shows the focus colour),
// the message lines the gallery writes with --log-messages and the stored form it writes when its
// window is closed.

#include "displayharness.h"

#include "toolkit/forms/fonts.h"

#include <QDate>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTest>

#include <memory>

using namespace displaytest;

namespace {

const QString GalleryTitle = QStringLiteral("Ukázka ovládacích prvků");
const QString MessageTitle = QStringLiteral("Ovládací prvky");

constexpr QRgb White = 0xFFFFFF;
constexpr QRgb PaleYellow = 0xFFFF99; // the focus colour, 10092543
constexpr QRgb InfoBk = 0xFFFFE1;     // a choice field's colour while its list is shown
constexpr double FieldShare = 0.6;

// The branch field's list has no title; the system shows the program's name for it.
const QString ListTitle = QStringLiteral("controls-gallery");
// Rows 2 and 3 of the list, inside the window's 3-pixel frame and the list's 2-pixel bevel
// (row 1 is the selected one).
const QRect LowerRows(5, 5 + 13, 140, 2 * 13);

// The size box, a drop-down list (TKComboBox), below the colour list; and inside its frame.
const QRect Velikost(466, 282, 150, 24);
const QRect VelikostField = Velikost.adjusted(3, 3, -3, -3);
// A point of the window away from any control.
const QPoint NoControl(20, 320);

// The middle of the branch list's second row, in the list's window.
const QPoint BranchListRow2(40, 5 + 13 + 6);

// The ways a list is closed.
enum class Closing { Escape, Return, RowClicked, RowDoubleClicked, RightButton, ClickElsewhere };

// The fields of the form file, 150 x 21, in the window: the price and the rate.
const QRect Cena(150, 12, 150, 21);
const QRect Kurz(150, 48, 150, 21);

// Any edit field of the form, by its name: the same size, in two columns.
QRect field(const QString &name)
{
    static const QStringList left = {"KEditCena",        "KEditKurz",    "KEditPocet",
                                     "KEditJmeno",       "KEditKod",     "KEditDatum",
                                     "KEditDatumKratky", "KEditDenMesic"};
    static const QStringList right = {"KEditCas",     "KEditCasKratky", "KEditCtvrthodina",
                                      "KEditTelefon", "KEditPobocka",   "KEditPoznamka"};
    const bool first = left.contains(name);
    const int row = int(first ? left.indexOf(name) : right.indexOf(name));
    Q_ASSERT(row >= 0);
    return QRect(first ? 150 : 466, 12 + 36 * row, 150, 21);
}

// The texts of the fields in a stored form: "Text = '…'" of each object.
QHash<QString, QString> storedTexts(const QString &form)
{
    QHash<QString, QString> texts;
    static const QRegularExpression object(QStringLiteral("^\\s*object (\\w+): "));
    static const QRegularExpression text(QStringLiteral("^\\s*Text = '(.*)'$"));
    QString current;
    for (const QString &line : form.split(QLatin1Char('\n'))) {
        if (const auto m = object.match(line); m.hasMatch())
            current = m.captured(1);
        else if (const auto t = text.match(line); t.hasMatch())
            texts.insert(current, t.captured(1).replace(QStringLiteral("''"), QStringLiteral("'")));
    }
    return texts;
}

// Inside the frame of the line edit.
QRect inside(const QRect &field)
{
    return field.adjusted(2, 2, -2, -2);
}

// The middle of a field's side button: 15 wide, 4 pixels from the right of the client area.
QPoint sideButton(const QRect &field)
{
    return {field.right() - 2 - 4 - 7, field.top() + 2 + 8};
}

// The columns that hold text: pixels much darker than the field.
struct Ink {
    int left = -1;
    int right = -1;
    bool isEmpty() const { return left < 0; }
    int width() const { return right - left + 1; }
};

Ink inkOf(const QImage &image)
{
    Ink ink;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (qGray(image.pixel(x, y)) < 110) {
                if (ink.left < 0)
                    ink.left = x;
                ink.right = x;
                break;
            }
        }
    }
    return ink;
}

// The width of a text in the form's font ('MS Sans Serif', 11 pixels), as the gallery
// draws it.
int textWidth(const QString &text)
{
    QFont font;
    font.setFamilies(toolkit::fontFamilies(QStringLiteral("MS Sans Serif")));
    font.setPixelSize(11);
    return QFontMetrics(font).horizontalAdvance(text);
}

} // namespace

Q_DECLARE_METATYPE(Closing)

class TestControlsGallery : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void currencyFieldWithAndWithoutTheFocus();
    void failedCheckShowsOneBoxAndGivesTheFocusBack();
    void dateTypedAndLeftByTabIsRevised();
    void digitsFollowTheInsertMask();
    void nameInProperCaseAndEnterMovesOn();
    void priceBelowTheRangeIsRaisedToIt();
    void sideButtonOpensTheBranchListUnderTheField();
    void escapeAndCloseRequestLeaveTheBranch();
    void f4OpensTheBranchList();
    void listKeepsTheFocusColour_data();
    void listKeepsTheFocusColour();

private:
    bool startGallery();
    // Starts the gallery and waits until it is in front with the focus in the price.
    bool startGalleryInFront();
    // Tabs `count` times and waits until the field shows the focus.
    bool tabTo(const QString &name, int count);
    bool waitForFocusIn(const QString &name);
    // Closes the window and reads the texts of the stored form it writes.
    bool closeAndRead();
    // The message lines written so far, without their "message: ".
    QStringList messages();
    // The ink of a field's text, left and right in the field's own coordinates.
    Ink inkIn(const QRect &field);
    bool waitForField(const QRect &field, QRgb colour);
    // Clicks the branch field's side button and waits until its list has the keyboard.
    bool openBranchList();
    // Presses the keys in the list and waits until it has closed and the branch field has
    // the keyboard again.
    bool closeBranchList(const QStringList &keys);

    XServer x_;
    std::unique_ptr<ProgramFolder> folder_;
    std::unique_ptr<Program> gallery_;
    QHash<QString, QString> texts_;
    QString why_;
};

void TestControlsGallery::initTestCase()
{
    QVERIFY2(x_.start(), qPrintable(x_.failure()));
}

void TestControlsGallery::cleanup()
{
    if (QTest::currentTestFailed() && gallery_)
        qInfo("The gallery's standard error:\n%s", gallery_->standardError().constData());
    gallery_.reset();
    folder_.reset();
}

bool TestControlsGallery::startGallery()
{
    folder_ = std::make_unique<ProgramFolder>();
    const QString program = folder_->installProgram(QStringLiteral(CONTROLS_GALLERY),
                                                    QStringLiteral("controls-gallery"));
    if (program.isEmpty()) {
        why_ = QStringLiteral("cannot lay out the program folder");
        return false;
    }
    gallery_ = std::make_unique<Program>();
    if (!gallery_->start(program, {QStringLiteral("--log-messages")}, x_.environment(),
                         folder_->path())) {
        why_ = gallery_->error();
        return false;
    }
    return true;
}

bool TestControlsGallery::startGalleryInFront()
{
    if (!startGallery())
        return false;
    if (!x_.waitForWindow(GalleryTitle) || !x_.waitForFocus(GalleryTitle)) {
        why_ = x_.failure();
        return false;
    }
    return waitForFocusIn(QStringLiteral("KEditCena"));
}

bool TestControlsGallery::waitForFocusIn(const QString &name)
{
    if (waitForField(field(name), PaleYellow))
        return true;
    why_ = QStringLiteral("%1 has no focus colour: %2").arg(name, x_.failure());
    return false;
}

bool TestControlsGallery::tabTo(const QString &name, int count)
{
    for (int i = 0; i < count; ++i) {
        if (!x_.key(QStringLiteral("Tab"))) {
            why_ = x_.failure();
            return false;
        }
    }
    return waitForFocusIn(name);
}

bool TestControlsGallery::closeAndRead()
{
    if (!x_.requestClose(GalleryTitle) || !gallery_->waitForExit()) {
        why_ = QStringLiteral("the gallery did not close: %1").arg(x_.failure());
        return false;
    }
    texts_ = storedTexts(QString::fromUtf8(gallery_->standardOutput()));
    if (texts_.isEmpty()) {
        why_ = QStringLiteral("no stored form on standard output");
        return false;
    }
    return true;
}

QStringList TestControlsGallery::messages()
{
    QStringList lines;
    const QString written = QString::fromUtf8(gallery_->standardError());
    for (const QString &line : written.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("message: ")))
            lines << line.mid(9);
    }
    return lines;
}

Ink TestControlsGallery::inkIn(const QRect &field)
{
    const QRect area = inside(field);
    Ink ink = inkOf(x_.grabWindow(GalleryTitle, area));
    if (!ink.isEmpty()) {
        ink.left += area.left() - field.left();
        ink.right += area.left() - field.left();
    }
    return ink;
}

bool TestControlsGallery::waitForField(const QRect &field, QRgb colour)
{
    return x_.waitForColour(GalleryTitle, inside(field), colour, FieldShare);
}

// Without the focus the price shows its digits in groups with the currency text, at the
// right, on its flat normal colour; with the focus the edit shows the plain text at the
// left, on the focus colour. Both stand on the same rows.
void TestControlsGallery::currencyFieldWithAndWithoutTheFocus()
{
    QVERIFY2(startGallery(), qPrintable(why_));
    DISPLAY_VERIFY(x_, x_.waitForWindow(GalleryTitle) && x_.waitForFocus(GalleryTitle),
                   "the gallery in front");
    DISPLAY_VERIFY(x_, waitForField(Cena, PaleYellow), "the price has the focus at the start");

    // Leaving writes the value's text, 1500; the field paints it grouped.
    QVERIFY(x_.key(QStringLiteral("Tab")));
    DISPLAY_VERIFY(x_, waitForField(Kurz, PaleYellow), "Tab moves on to the rate");
    DISPLAY_VERIFY(x_, waitForField(Cena, White), "the price in its normal colour");
    for (const QPoint corner : {QPoint(3, 3), QPoint(146, 3), QPoint(3, 17), QPoint(146, 17)}) {
        const QColor found = x_.pixel(GalleryTitle, Cena.topLeft() + corner);
        DISPLAY_VERIFY(x_, found.rgb() == (White | 0xFF000000u),
                       QStringLiteral("the price's field is flat white, at %1,%2 %3")
                           .arg(corner.x())
                           .arg(corner.y())
                           .arg(colourName(found.rgb())));
    }
    const Ink grouped = inkIn(Cena);
    const int groupedWidth = textWidth(QStringLiteral("1 500 Kč"));
    DISPLAY_VERIFY(x_, !grouped.isEmpty() && qAbs(grouped.width() - groupedWidth) <= 3,
                   QStringLiteral("\"1 500 Kč\" is %1 pixels wide; the ink is %2")
                       .arg(groupedWidth)
                       .arg(grouped.width()));
    // Right-aligned: it ends two pixels inside the client area, which lies inside a border
    // of two pixels.
    DISPLAY_VERIFY(x_, qAbs(grouped.right - (Cena.width() - 4)) <= 2,
                   QStringLiteral("the grouped text ends at %1").arg(grouped.right));

    QVERIFY(x_.key(QStringLiteral("shift+Tab")));
    DISPLAY_VERIFY(x_, waitForField(Cena, PaleYellow), "Shift+Tab comes back to the price");
    DISPLAY_VERIFY(x_, waitForField(Kurz, White), "the rate left");
    const Ink plain = inkIn(Cena);
    const int plainWidth = textWidth(QStringLiteral("1500"));
    // The caret stands after the text: one pixel more at most.
    DISPLAY_VERIFY(x_,
                   !plain.isEmpty() && plain.left <= 5 && plain.width() >= plainWidth - 3 &&
                       plain.width() <= plainWidth + 4,
                   QStringLiteral("\"1500\" is %1 pixels wide at the left; the ink is %2 from %3")
                       .arg(plainWidth)
                       .arg(plain.width())
                       .arg(plain.left));
}

// A rate of 0 fails the rule that a rate is positive: one warning box with the message,
// and after OK the focus is back in the rate, where the next key goes.
void TestControlsGallery::failedCheckShowsOneBoxAndGivesTheFocusBack()
{
    QVERIFY2(startGallery(), qPrintable(why_));
    DISPLAY_VERIFY(x_, x_.waitForWindow(GalleryTitle) && x_.waitForFocus(GalleryTitle),
                   "the gallery in front");
    DISPLAY_VERIFY(x_, waitForField(Cena, PaleYellow), "the price has the focus at the start");
    QVERIFY(x_.key(QStringLiteral("Tab")));
    DISPLAY_VERIFY(x_, waitForField(Kurz, PaleYellow), "the rate has the focus");

    // The whole text selected, replaced by 0, and the field left.
    QVERIFY(x_.keys({QStringLiteral("shift+Home"), QStringLiteral("0"), QStringLiteral("Tab")}));
    DISPLAY_VERIFY(x_, x_.waitForWindow(MessageTitle), "the warning box");
    const QByteArray line = "message: Zadání je pouze pro kladná čísla.\\n0,00 nevyhovuje.\n";
    QVERIFY2(waitFor([&] { return gallery_->standardError().contains(line); }),
             gallery_->standardError().constData());
    DISPLAY_VERIFY(x_, x_.waitForFocus(MessageTitle), "the box has the focus");

    QVERIFY(x_.key(QStringLiteral("Return")));
    DISPLAY_VERIFY(x_, x_.waitForNoWindow(MessageTitle), "OK closes the box");
    DISPLAY_VERIFY(x_, x_.waitForFocus(GalleryTitle), "the gallery in front again");
    DISPLAY_VERIFY(x_, waitForField(Kurz, PaleYellow), "the focus is back in the rate");

    // The rate holds its text from before the 0 again, with the caret where the 0 went: a 5
    // typed now goes in front of it. Tab then leaves the rate without a message.
    QVERIFY(x_.keys({QStringLiteral("5"), QStringLiteral("Tab")}));
    DISPLAY_VERIFY(x_, waitForField(Kurz, White), "the rate left");
    DISPLAY_VERIFY(x_, x_.requestClose(GalleryTitle), "the close request");
    QVERIFY2(gallery_->waitForExit(), qPrintable(gallery_->error()));
    QCOMPARE(gallery_->exitCode(), 0);

    const QString stored = QString::fromUtf8(gallery_->standardOutput());
    const qsizetype kurz = stored.indexOf(QLatin1String("object KEditKurz: TKEdit"));
    QVERIFY2(kurz >= 0, qPrintable(stored));
    QCOMPARE(
        stored.mid(kurz).section(QLatin1String("Text = "), 1, 1).section(QLatin1Char('\n'), 0, 0),
        QStringLiteral("'525,125'"));
    // One box only: one message line.
    QCOMPARE(gallery_->standardError().count("message: "), 1);
}

// KEditDatum shows today's date when it is entered; the user selects it all, deletes it and
// types a day and a month. Leaving by Tab completes the year and puts the day into the month.
void TestControlsGallery::dateTypedAndLeftByTabIsRevised()
{
    QVERIFY2(startGalleryInFront(), qPrintable(why_));
    DISPLAY_VERIFY(x_, tabTo(QStringLiteral("KEditDatum"), 5), qPrintable(why_));
    QVERIFY(x_.keys({QStringLiteral("ctrl+a"), QStringLiteral("Delete")}));
    QVERIFY(x_.type(QStringLiteral("3104")));
    QVERIFY(x_.key(QStringLiteral("Tab")));
    DISPLAY_VERIFY(x_, waitForFocusIn(QStringLiteral("KEditDatumKratky")), qPrintable(why_));
    QVERIFY2(closeAndRead(), qPrintable(why_));
    QCOMPARE(texts_.value(QStringLiteral("KEditDatum")),
             QStringLiteral("30.04.%1").arg(QDate::currentDate().year()));
    QCOMPARE(messages(), QStringList());
}

// Digits fill the blanks of "999 999 999" across its spaces; one typed at the start pushes
// the others on, and the last falls off the end.
void TestControlsGallery::digitsFollowTheInsertMask()
{
    QVERIFY2(startGalleryInFront(), qPrintable(why_));
    DISPLAY_VERIFY(x_, tabTo(QStringLiteral("KEditTelefon"), 11), qPrintable(why_));
    QVERIFY(x_.type(QStringLiteral("123456789")));
    QVERIFY(x_.key(QStringLiteral("Home")));
    QVERIFY(x_.type(QStringLiteral("5")));
    QVERIFY(x_.key(QStringLiteral("Tab")));
    DISPLAY_VERIFY(x_, waitForFocusIn(QStringLiteral("KEditPobocka")), qPrintable(why_));
    QVERIFY2(closeAndRead(), qPrintable(why_));
    QCOMPARE(texts_.value(QStringLiteral("KEditTelefon")), QStringLiteral("512 345 678"));
}

// The name is emptied and typed in lower case; each word gets its capital. Enter moves on,
// from the name and from the price before it.
void TestControlsGallery::nameInProperCaseAndEnterMovesOn()
{
    QVERIFY2(startGalleryInFront(), qPrintable(why_));
    QVERIFY(x_.key(QStringLiteral("Return")));
    DISPLAY_VERIFY(x_, waitForFocusIn(QStringLiteral("KEditKurz")), "Enter leaves the price");
    DISPLAY_VERIFY(x_, tabTo(QStringLiteral("KEditJmeno"), 2), qPrintable(why_));
    QVERIFY(x_.keys({QStringLiteral("ctrl+a"), QStringLiteral("BackSpace")}));
    QVERIFY(x_.type(QStringLiteral("jan novák")));
    QVERIFY(x_.key(QStringLiteral("Return")));
    DISPLAY_VERIFY(x_, waitForFocusIn(QStringLiteral("KEditKod")), "Enter leaves the name");
    QVERIFY2(closeAndRead(), qPrintable(why_));
    QCOMPARE(texts_.value(QStringLiteral("KEditJmeno")), QStringLiteral("Jan Novák"));
    QCOMPARE(messages(), QStringList());
}

// KEditCena takes 10 to 100000; a typed 5 is read back through Value, which raises it to 10
// before any check, so no message comes and the focus moves on.
void TestControlsGallery::priceBelowTheRangeIsRaisedToIt()
{
    QVERIFY2(startGalleryInFront(), qPrintable(why_));
    QVERIFY(x_.key(QStringLiteral("ctrl+a")));
    QVERIFY(x_.type(QStringLiteral("5")));
    QVERIFY(x_.key(QStringLiteral("Tab")));
    DISPLAY_VERIFY(x_, waitForFocusIn(QStringLiteral("KEditKurz")), qPrintable(why_));
    QVERIFY2(closeAndRead(), qPrintable(why_));
    QCOMPARE(texts_.value(QStringLiteral("KEditCena")), QStringLiteral("10"));
    QCOMPARE(messages(), QStringList());
}

bool TestControlsGallery::openBranchList()
{
    if (x_.click(GalleryTitle, sideButton(field(QStringLiteral("KEditPobocka")))) &&
        x_.waitForWindow(ListTitle) && x_.waitForFocus(ListTitle))
        return true;
    why_ = QStringLiteral("no list: %1").arg(x_.failure());
    return false;
}

bool TestControlsGallery::closeBranchList(const QStringList &keys)
{
    if (!x_.keys(keys) || !x_.waitForNoWindow(ListTitle) || !x_.waitForFocus(GalleryTitle)) {
        why_ = QStringLiteral("the list still there: %1").arg(x_.failure());
        return false;
    }
    return waitForFocusIn(QStringLiteral("KEditPobocka"));
}

// A click on the branch field's side button opens its list right under the field: the
// field's left edge, one pixel above its bottom edge, three rows of 13 pixels and 10 of
// frame. The list has the keyboard and its focus colour, the field its list colour; Down and
// Enter choose the second branch, and the field has the keyboard again.
void TestControlsGallery::sideButtonOpensTheBranchListUnderTheField()
{
    QVERIFY2(startGalleryInFront(), qPrintable(why_));
    DISPLAY_VERIFY(x_, openBranchList(), qPrintable(why_));
    const QRect gallery = x_.geometry(GalleryTitle);
    const QRect pobocka = field(QStringLiteral("KEditPobocka"));
    QCOMPARE(x_.geometry(ListTitle),
             QRect(gallery.x() + pobocka.x(), gallery.y() + pobocka.bottom(), 150, 49));
    DISPLAY_VERIFY(x_, x_.waitForColour(ListTitle, LowerRows, PaleYellow, FieldShare),
                   "the list has its focus colour");
    DISPLAY_VERIFY(x_, waitForField(pobocka, InfoBk), "the field has its list colour");

    DISPLAY_VERIFY(x_, closeBranchList({QStringLiteral("Down"), QStringLiteral("Return")}),
                   qPrintable(why_));
    QVERIFY2(closeAndRead(), qPrintable(why_));
    QCOMPARE(texts_.value(QStringLiteral("KEditPobocka")), QStringLiteral("02"));
}

// After a choice, Escape and a request to close the list's window leave the branch as it was.
void TestControlsGallery::escapeAndCloseRequestLeaveTheBranch()
{
    QVERIFY2(startGalleryInFront(), qPrintable(why_));
    DISPLAY_VERIFY(x_, openBranchList(), qPrintable(why_));
    DISPLAY_VERIFY(x_, closeBranchList({QStringLiteral("Down"), QStringLiteral("Return")}),
                   qPrintable(why_));

    DISPLAY_VERIFY(x_, openBranchList(), qPrintable(why_));
    DISPLAY_VERIFY(x_, closeBranchList({QStringLiteral("Down"), QStringLiteral("Escape")}),
                   qPrintable(why_));

    DISPLAY_VERIFY(x_, openBranchList(), qPrintable(why_));
    QVERIFY(x_.key(QStringLiteral("Up")));
    DISPLAY_VERIFY(x_, x_.requestClose(ListTitle), "the close request");
    DISPLAY_VERIFY(x_, closeBranchList({}), qPrintable(why_));

    QVERIFY2(closeAndRead(), qPrintable(why_));
    QCOMPARE(texts_.value(QStringLiteral("KEditPobocka")), QStringLiteral("02"));
}

// F4, the branch field's shortcut to its side button, opens the list too.
void TestControlsGallery::f4OpensTheBranchList()
{
    QVERIFY2(startGalleryInFront(), qPrintable(why_));
    DISPLAY_VERIFY(x_, tabTo(QStringLiteral("KEditPobocka"), 12), qPrintable(why_));
    QVERIFY(x_.key(QStringLiteral("F4")));
    DISPLAY_VERIFY(x_, x_.waitForWindow(ListTitle) && x_.waitForFocus(ListTitle),
                   "F4 opens the list");
    DISPLAY_VERIFY(x_, closeBranchList({QStringLiteral("Down"), QStringLiteral("Return")}),
                   qPrintable(why_));
    QVERIFY2(closeAndRead(), qPrintable(why_));
    QCOMPARE(texts_.value(QStringLiteral("KEditPobocka")), QStringLiteral("02"));
}

void TestControlsGallery::listKeepsTheFocusColour_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("byKeyboard"); // reached by Shift+Tab and opened by F4, not clicked
    QTest::addColumn<Closing>("closing");
    QTest::addColumn<QString>("text"); // the control's stored text at the end

    const QString size = QStringLiteral("KComboBoxVelikost");
    const QString branch = QStringLiteral("KEditPobocka");
    QTest::newRow("size box: click, Escape") << size << false << Closing::Escape << QString();
    QTest::newRow("size box: click, a row clicked")
        << size << false << Closing::RowClicked << QStringLiteral("M");
    QTest::newRow("size box: click, a click elsewhere")
        << size << false << Closing::ClickElsewhere << QString();
    // The list of a box with no choice yet opens on its first row.
    QTest::newRow("size box: F4, Down and Enter")
        << size << true << Closing::Return << QStringLiteral("M");
    QTest::newRow("branch field: click, a row double-clicked")
        << branch << false << Closing::RowDoubleClicked << QStringLiteral("02");
    QTest::newRow("branch field: click, the right button")
        << branch << false << Closing::RightButton << QString();
}

// A list opened by the mouse or the keyboard and closed in any way gives the keyboard back to
// its control, which shows its focus colour again: the size box's own drop-down list, and the
// branch field's list window.
void TestControlsGallery::listKeepsTheFocusColour()
{
    QFETCH(QString, control);
    QFETCH(bool, byKeyboard);
    QFETCH(Closing, closing);
    QFETCH(QString, text);
    const bool isBox = control == QLatin1String("KComboBoxVelikost");

    QVERIFY2(startGalleryInFront(), qPrintable(why_));
    QRect list; // on the screen
    if (isBox) {
        if (byKeyboard) {
            // The size box is the last control: Shift+Tab from the first reaches it.
            QVERIFY(x_.key(QStringLiteral("shift+Tab")));
            DISPLAY_VERIFY(x_, waitForField(VelikostField, PaleYellow),
                           "Shift+Tab reaches the box");
            QVERIFY(x_.key(QStringLiteral("F4")));
        } else {
            QVERIFY(x_.click(GalleryTitle, Velikost.center()));
        }
        list = x_.waitForPopup();
        DISPLAY_VERIFY(x_, !list.isEmpty(), "the size box's list");
    } else {
        DISPLAY_VERIFY(x_, openBranchList(), qPrintable(why_));
        list = x_.geometry(ListTitle);
    }
    // The size list's middle row, M, in the gallery's window.
    const QPoint sizeMiddleRow = list.center() - x_.geometry(GalleryTitle).topLeft();

    switch (closing) {
    case Closing::Escape:
        QVERIFY(x_.key(QStringLiteral("Escape")));
        break;
    case Closing::Return:
        QVERIFY(x_.keys({QStringLiteral("Down"), QStringLiteral("Return")}));
        break;
    case Closing::RowClicked:
        QVERIFY(x_.click(GalleryTitle, sizeMiddleRow));
        break;
    case Closing::RowDoubleClicked:
        QVERIFY(x_.click(ListTitle, BranchListRow2) && x_.click(ListTitle, BranchListRow2));
        break;
    case Closing::RightButton:
        QVERIFY(x_.click(ListTitle, BranchListRow2, 3));
        break;
    case Closing::ClickElsewhere:
        QVERIFY(x_.click(GalleryTitle, NoControl));
        break;
    }

    if (isBox) {
        DISPLAY_VERIFY(x_, x_.waitForNoPopup(), "the list closes");
        DISPLAY_VERIFY(x_, waitForField(VelikostField, PaleYellow),
                       "the size box keeps its focus colour");
    } else {
        DISPLAY_VERIFY(x_, closeBranchList({}), qPrintable(why_));
    }
    QVERIFY2(closeAndRead(), qPrintable(why_));
    QCOMPARE(texts_.value(control), text);
}

int main(int argc, char *argv[])
{
    // The test's own Qt only measures text; it needs no display of its own.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    TestControlsGallery test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_controls_gallery.moc"
