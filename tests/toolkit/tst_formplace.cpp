// Where a form opens: whole on the screen's available area, whatever its place or size in
// the form says, and where the form says when that lies on the area.

#include "toolkit/widgets/form.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

using toolkit::Form;

class TestFormPlace : public QObject {
    Q_OBJECT

private slots:
    void opensWholeOnTheScreen_data();
    void opensWholeOnTheScreen();
};

void TestFormPlace::opensWholeOnTheScreen_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QRect>("form");      // place and size in the form; the size relative to the
                                          // screen's available area when negative
    QTest::addColumn<QPoint>("expected"); // (-1, -1): anywhere on the area

    QTest::newRow("designed, on the screen: left as it is")
        << int(Form::poDesigned) << QRect(40, 30, 200, 100) << QPoint(40, 30);
    QTest::newRow("designed, off the right and bottom edges")
        << int(Form::poDesigned) << QRect(5000, 4000, 200, 100) << QPoint(-1, -1);
    QTest::newRow("designed, above and left of the screen")
        << int(Form::poDesigned) << QRect(-500, -300, 200, 100) << QPoint(-1, -1);
    QTest::newRow("centred, larger than the screen")
        << int(Form::poScreenCenter) << QRect(0, 0, -1, -1) << QPoint(-1, -1);
    QTest::newRow("centred on the desktop, taller than the screen")
        << int(Form::poDesktopCenter) << QRect(0, 0, 300, -1) << QPoint(-1, -1);
}

void TestFormPlace::opensWholeOnTheScreen()
{
    QFETCH(int, position);
    QFETCH(QRect, form);
    QFETCH(QPoint, expected);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    if (form.width() < 0)
        form.setWidth(area.width() + 200);
    if (form.height() < 0)
        form.setHeight(area.height() + 150);

    Form window;
    window.setPosition(Form::TPosition(position));
    window.setGeometry(form);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QRect opened = window.frameGeometry();
    QVERIFY2(area.contains(opened), qPrintable(QStringLiteral("%1,%2 %3x%4 lies off the area %5x%6")
                                                   .arg(opened.x())
                                                   .arg(opened.y())
                                                   .arg(opened.width())
                                                   .arg(opened.height())
                                                   .arg(area.width())
                                                   .arg(area.height())));
    if (expected != QPoint(-1, -1))
        QCOMPARE(window.geometry().topLeft(), expected);
    else if (form.width() <= area.width() && form.height() <= area.height())
        QCOMPARE(window.size(), form.size()); // moved, not made smaller
}

QTEST_MAIN(TestFormPlace)
#include "tst_formplace.moc"
