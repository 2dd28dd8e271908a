// The controls gallery on a real X server, driven by keys sent through the server: how an
// edit field looks without and with the focus, and a failed check on leaving, read back from
// the screen, the message lines the gallery writes with --log-messages and the stored form
// it writes when its window is closed.

#include "displayharness.h"

#include "toolkit/forms/fonts.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QTest>

#include <memory>

using namespace displaytest;

namespace {

const QString GalleryTitle = QStringLiteral("Ukázka ovládacích prvků");
const QString MessageTitle = QStringLiteral("Ovládací prvky");

constexpr QRgb White = 0xFFFFFF;
constexpr QRgb PaleYellow = 0xFFFF99; // the focus colour, 10092543
constexpr double FieldShare = 0.6;

// The fields of the form file, 150 x 21, in the window: the price and the rate.
const QRect Cena(150, 12, 150, 21);
const QRect Kurz(150, 48, 150, 21);

// Inside the frame of the line edit.
QRect inside(const QRect &field)
{
    return field.adjusted(2, 2, -2, -2);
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

class TestControlsGallery : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void currencyFieldWithAndWithoutTheFocus();
    void failedCheckShowsOneBoxAndGivesTheFocusBack();

private:
    bool startGallery();
    // The ink of a field's text, left and right in the field's own coordinates.
    Ink inkIn(const QRect &field);
    bool waitForField(const QRect &field, QRgb colour);

    XServer x_;
    std::unique_ptr<ProgramFolder> folder_;
    std::unique_ptr<Program> gallery_;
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

int main(int argc, char *argv[])
{
    // The test's own Qt only measures text; it needs no display of its own.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    TestControlsGallery test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_controls_gallery.moc"
