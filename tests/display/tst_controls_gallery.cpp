// The controls gallery on a real X server, typed into as a user types: keys pressed through
// the server, the field that has the focus seen by its focus colour on the screen, the
// message boxes read from the gallery's --log-messages output, and what the fields hold
// read from the stored form that the gallery writes when its window is closed.

#include "displayharness.h"

#include <QDate>
#include <QRegularExpression>
#include <QTest>
#include <memory>

using namespace displaytest;

namespace {

const QString GalleryTitle = QStringLiteral("Ukázka ovládacích prvků");
constexpr QRgb PaleYellow = 0xFFFF99; // the focus colour
// Most of a focused field is its colour; its text and caret take the rest.
constexpr double FieldShare = 0.5;

// The fields as the gallery's form places them: 150 x 21, in two columns.
QRect field(const QString &name)
{
    static const QStringList left = {"KEditCena", "KEditKurz",  "KEditPocet",      "KEditJmeno",
                                     "KEditKod",  "KEditDatum", "KEditDatumKratky", "KEditDenMesic"};
    static const QStringList right = {"KEditCas",     "KEditCasKratky", "KEditCtvrthodina",
                                      "KEditTelefon", "KEditPobocka",   "KEditPoznamka"};
    const bool first = left.contains(name);
    const int row = first ? left.indexOf(name) : right.indexOf(name);
    Q_ASSERT(row >= 0);
    // Inside the frame.
    return QRect(first ? 150 : 466, 12 + 36 * row, 150, 21).adjusted(3, 3, -3, -3);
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

} // namespace

class TestControlsGallery : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void dateTypedAndLeftByTabIsRevised();
    void digitsFollowTheInsertMask();
    void nameInProperCaseAndEnterMovesOn();
    void priceBelowTheRangeIsRaisedToIt();
    void failedCheckShowsItsMessageAndKeepsTheFocus();

private:
    bool startGallery();
    // Tab `count` times and waits until the field shows the focus.
    bool tabTo(const QString &name, int count);
    bool waitForFocusIn(const QString &name);
    // Closes the window and reads the texts of the stored form it writes.
    bool closeAndRead();
    QStringList messages();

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

void TestControlsGallery::init()
{
    folder_ = std::make_unique<ProgramFolder>();
    QVERIFY(folder_->isValid());
    texts_.clear();
    why_.clear();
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
    const QString program =
        folder_->installProgram(QStringLiteral(CONTROLS_GALLERY), QStringLiteral("controls-gallery"));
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
    if (!x_.waitForWindow(GalleryTitle) || !x_.waitForFocus(GalleryTitle)) {
        why_ = x_.failure();
        return false;
    }
    // The first field takes the focus when the window comes up.
    return waitForFocusIn(QStringLiteral("KEditCena"));
}

bool TestControlsGallery::waitForFocusIn(const QString &name)
{
    if (x_.waitForColour(GalleryTitle, field(name), PaleYellow, FieldShare))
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
    for (const QString &line : QString::fromUtf8(gallery_->standardError()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("message: ")))
            lines << line.mid(9);
    }
    return lines;
}

// KEditDatum shows today's date when it is entered; the user selects it all, deletes it and
// types a day and a month. Leaving by Tab completes the year and puts the day into the month.
void TestControlsGallery::dateTypedAndLeftByTabIsRevised()
{
    QVERIFY2(startGallery(), qPrintable(why_));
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
    QVERIFY2(startGallery(), qPrintable(why_));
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
    QVERIFY2(startGallery(), qPrintable(why_));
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
    QVERIFY2(startGallery(), qPrintable(why_));
    QVERIFY(x_.key(QStringLiteral("ctrl+a")));
    QVERIFY(x_.type(QStringLiteral("5")));
    QVERIFY(x_.key(QStringLiteral("Tab")));
    DISPLAY_VERIFY(x_, waitForFocusIn(QStringLiteral("KEditKurz")), qPrintable(why_));
    QVERIFY2(closeAndRead(), qPrintable(why_));
    QCOMPARE(texts_.value(QStringLiteral("KEditCena")), QStringLiteral("10"));
    QCOMPARE(messages(), QStringList());
}

// KEditKurz takes only numbers above 0: a typed 0 shows the message, the text goes back to
// what it was before the 0 was typed (25,125, all selected, so the caret at its start), and
// the focus stays in the field.
void TestControlsGallery::failedCheckShowsItsMessageAndKeepsTheFocus()
{
    QVERIFY2(startGallery(), qPrintable(why_));
    DISPLAY_VERIFY(x_, tabTo(QStringLiteral("KEditKurz"), 1), qPrintable(why_));
    QVERIFY(x_.key(QStringLiteral("ctrl+a")));
    QVERIFY(x_.type(QStringLiteral("0")));
    QVERIFY(x_.key(QStringLiteral("Tab")));

    const QString message = QStringLiteral("Zadání je pouze pro kladná čísla.\\n0,00 nevyhovuje.");
    DISPLAY_VERIFY(x_, waitFor([&] { return messages().contains(message); }),
                   "the message of the sign rule");
    DISPLAY_VERIFY(x_, waitFor([&] {
                       const QString focused = x_.focusedTitle();
                       return !focused.isEmpty() && focused != GalleryTitle;
                   }),
                   "the message box has the focus");
    QVERIFY(x_.key(QStringLiteral("Return")));
    DISPLAY_VERIFY(x_, x_.waitForFocus(GalleryTitle), "the gallery is active again");
    DISPLAY_VERIFY(x_, waitForFocusIn(QStringLiteral("KEditKurz")), qPrintable(why_));
    // The keys go on to the field, with the caret where it stood before the 0.
    QVERIFY(x_.type(QStringLiteral("1")));
    QVERIFY2(closeAndRead(), qPrintable(why_));
    QCOMPARE(texts_.value(QStringLiteral("KEditKurz")), QStringLiteral("125,125"));
    QCOMPARE(messages(), QStringList({message}));
}

QTEST_GUILESS_MAIN(TestControlsGallery)
#include "tst_controls_gallery.moc"
