// The drop-down list of the gallery's branch field (KEditPobocka) on a real X server without
// a window manager: a click on the field's side button opens a frameless window right under
// the field, which takes the keyboard and shows the list's focus colour while the field
// shows its list colour; keys choose and cancel. Each choice is read back from the stored
// form the gallery writes when it is closed.

#include "displayharness.h"

#include <QRegularExpression>
#include <QTest>
#include <memory>

using namespace displaytest;

namespace {

const QString GalleryTitle = QStringLiteral("Ukázka ovládacích prvků");
// The list's window has no title; the system shows the program's name for it.
const QString ListTitle = QStringLiteral("controls-gallery");

constexpr QRgb PaleYellow = 0xFFFF99; // the focus colour, 10092543
constexpr QRgb InfoBk = 0xFFFFE1;     // ComboBox.ColorEditOnFocus, clInfoBk

// KEditPobocka: 150 x 21 at 466,156 in the window; its side button, 15 wide, lies 4 pixels
// from the right of the field's 2-pixel border.
const QRect BranchField(466, 156, 150, 21);
QPoint sideButton()
{
    return {BranchField.right() - 2 - 4 - 7, BranchField.top() + 2 + 8};
}
// Inside the field's frame, left of the button.
QRect branchFieldInside()
{
    return BranchField.adjusted(3, 3, -3 - 19, -3);
}
// Rows 2 and 3 of the list inside the window's 3-pixel frame and the list's 2-pixel bevel;
// row 1 is the selected one.
const QRect LowerRows(5, 5 + 13, 140, 2 * 13);

} // namespace

class TestGalleryChoiceList : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void sideButtonOpensListAndKeysChoose();
    void escapeAndCloseRequestCancel();

private:
    bool startGallery();
    // A click on the side button, and the list's window up with the keyboard focus.
    bool openList();
    // Closes the gallery and returns KEditPobocka's stored text; why_ tells a failure.
    bool storedBranch(QString *text);

    XServer x_;
    std::unique_ptr<ProgramFolder> folder_;
    std::unique_ptr<Program> gallery_;
    QString why_;
};

void TestGalleryChoiceList::initTestCase()
{
    QVERIFY2(x_.start(), qPrintable(x_.failure()));
}

void TestGalleryChoiceList::init()
{
    folder_ = std::make_unique<ProgramFolder>();
    QVERIFY(folder_->isValid());
    why_.clear();
}

void TestGalleryChoiceList::cleanup()
{
    if (QTest::currentTestFailed() && gallery_)
        qInfo("The gallery's standard error:\n%s", gallery_->standardError().constData());
    gallery_.reset();
    folder_.reset();
}

bool TestGalleryChoiceList::startGallery()
{
    gallery_ = std::make_unique<Program>();
    if (!gallery_->start(QStringLiteral(CONTROLS_GALLERY), {}, x_.environment(), folder_->path())) {
        why_ = gallery_->error();
        return false;
    }
    return x_.waitForWindow(GalleryTitle) && x_.waitForFocus(GalleryTitle);
}

bool TestGalleryChoiceList::openList()
{
    return x_.click(GalleryTitle, sideButton()) && x_.waitForWindow(ListTitle) &&
           x_.waitForFocus(ListTitle);
}

bool TestGalleryChoiceList::storedBranch(QString *text)
{
    if (!x_.requestClose(GalleryTitle) || !gallery_->waitForExit()) {
        why_ = x_.failure() + gallery_->error();
        return false;
    }
    const QString stored = QString::fromUtf8(gallery_->standardOutput());
    const QRegularExpression block(QStringLiteral("object KEditPobocka: TKEdit\\n(.*?)\\n  end\\n"),
                                   QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch found = block.match(stored);
    if (!found.hasMatch()) {
        why_ = QStringLiteral("no KEditPobocka in the stored form:\n") + stored;
        return false;
    }
    const QRegularExpressionMatch line =
        QRegularExpression(QStringLiteral("\\n +Text = '([^']*)'")).match(found.captured(1));
    *text = line.hasMatch() ? line.captured(1) : QString();
    return true;
}

void TestGalleryChoiceList::sideButtonOpensListAndKeysChoose()
{
    QVERIFY2(startGallery(), qPrintable(why_ + x_.failure()));
    DISPLAY_VERIFY(x_, openList(), "a click on the side button opens the list");

    // Right under the field: its left edge, one pixel above the field's bottom edge, three
    // rows of 13 pixels and 10 of frame.
    const QRect gallery = x_.geometry(GalleryTitle);
    QCOMPARE(x_.geometry(ListTitle),
             QRect(gallery.x() + BranchField.x(), gallery.y() + BranchField.bottom(), 150, 49));
    DISPLAY_VERIFY(x_, x_.waitForColour(ListTitle, LowerRows, PaleYellow, 0.6),
                   "the list has its focus colour");
    DISPLAY_VERIFY(x_, x_.waitForColour(GalleryTitle, branchFieldInside(), InfoBk, 0.9),
                   "the field has its list colour while the list is shown");

    QVERIFY(x_.keys({QStringLiteral("Down"), QStringLiteral("Return")}));
    DISPLAY_VERIFY(x_, x_.waitForNoWindow(ListTitle), "Enter closes the list");
    DISPLAY_VERIFY(x_, x_.waitForFocus(GalleryTitle), "the gallery has the keyboard again");
    DISPLAY_VERIFY(x_, x_.waitForColour(GalleryTitle, branchFieldInside(), PaleYellow, 0.6),
                   "the field has its focus colour again");

    QString text;
    QVERIFY2(storedBranch(&text), qPrintable(why_));
    QCOMPARE(text, QStringLiteral("02"));
}

void TestGalleryChoiceList::escapeAndCloseRequestCancel()
{
    QVERIFY2(startGallery(), qPrintable(why_ + x_.failure()));
    DISPLAY_VERIFY(x_, openList(), "the list for the first choice");
    QVERIFY(x_.keys({QStringLiteral("Down"), QStringLiteral("Return")}));
    DISPLAY_VERIFY(x_, x_.waitForNoWindow(ListTitle), "Enter closes the list");

    DISPLAY_VERIFY(x_, openList(), "the list again");
    QVERIFY(x_.keys({QStringLiteral("Down"), QStringLiteral("Escape")}));
    DISPLAY_VERIFY(x_, x_.waitForNoWindow(ListTitle), "Escape closes the list");
    DISPLAY_VERIFY(x_, x_.waitForFocus(GalleryTitle), "the gallery has the keyboard again");

    DISPLAY_VERIFY(x_, openList(), "the list once more");
    QVERIFY(x_.key(QStringLiteral("Up")));
    QVERIFY(x_.requestClose(ListTitle));
    DISPLAY_VERIFY(x_, x_.waitForNoWindow(ListTitle), "a close request closes the list");
    DISPLAY_VERIFY(x_, x_.waitForFocus(GalleryTitle), "the gallery has the keyboard again");

    QString text;
    QVERIFY2(storedBranch(&text), qPrintable(why_));
    QCOMPARE(text, QStringLiteral("02"));
}

QTEST_MAIN(TestGalleryChoiceList)
#include "tst_gallery_choice_list.moc"
