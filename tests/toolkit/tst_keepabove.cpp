// The message box of the default error report over an owner whose native window is made
// anew (as the web view does to the main window when it first shows) comes back in front
// of it and takes the keyboard. (Modal forms do the same; the offscreen platform cannot
// take the keyboard from one to try it, and the display tests see it.)

#include "toolkit/core/error.h"
#include "toolkit/widgets/form.h"
#include "toolkit/widgets/keepabove.h"
#include "toolkit/widgets/messageboxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>

namespace {

constexpr int Timeout = 5000;

// What the owner's native window made anew does: the new window takes the keyboard from the
// modal window (a newly mapped window can), and the owner's widget learns of its new native
// window.
void makeNativeWindowAnew(QWidget *owner, QWidget *modal)
{
    owner->windowHandle()->requestActivate();
    QTRY_VERIFY_WITH_TIMEOUT(QGuiApplication::focusWindow() == owner->windowHandle(), Timeout);
    QVERIFY(!modal->isActiveWindow());
    QEvent changed(QEvent::WinIdChange);
    QCoreApplication::sendEvent(owner, &changed);
}

// Runs the check once the modal window at hand runs its own loop, then closes it.
void whileModal(const std::function<void(QWidget *modal)> &check)
{
    QTimer::singleShot(0, [check] {
        QPointer<QWidget> modal = QApplication::activeModalWidget();
        if (!modal) {
            QFAIL("no modal window");
            return;
        }
        check(modal);
        if (modal)
            modal->close();
    });
}

} // namespace

class TestKeepAbove : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void errorBoxBelongsToMainWindowAndComesBackInFront();

private:
    std::unique_ptr<toolkit::Form> main_; // the first form: the main window
};

void TestKeepAbove::init()
{
    main_ = std::make_unique<toolkit::Form>();
    main_->resize(300, 200);
    main_->show();
    QVERIFY(QTest::qWaitForWindowExposed(main_.get()));
}

void TestKeepAbove::cleanup()
{
    main_.reset();
}

void TestKeepAbove::errorBoxBelongsToMainWindowAndComesBackInFront()
{
    bool checked = false;
    whileModal([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        QVERIFY(box);
        QCOMPARE(box->parentWidget(), main_.get());
        QCOMPARE(box->windowTitle(), QStringLiteral("Nabídka poboček"));
        makeNativeWindowAnew(main_.get(), box);
        QTRY_VERIFY_WITH_TIMEOUT(box->isActiveWindow(), Timeout);
        checked = true;
    });
    toolkit::setApplicationTitle(QStringLiteral("Nabídka poboček"));
    // Nothing is active yet, as while the program starts.
    QApplication::setActiveWindow(nullptr);
    toolkit::ReportError(toolkit::Error(QStringLiteral("Chyba při startu.")));
    toolkit::setApplicationTitle(QString());
    QVERIFY(checked);
}

QTEST_MAIN(TestKeepAbove)
#include "tst_keepabove.moc"
