// The settings dialog and the controls gallery as a screen reader meets them: the programs
// on an X server of the suite's own, keys sent through the server, and a small reader
// (screenreader.py, on the AT-SPI bus as Orca is) writing what it would speak: the name,
// label and text of each object that gets the focus, and the text typed or taken out.
//
// The suite starts a session bus of its own (dbus-daemon) and on it the desktop's
// accessibility bus (at-spi2-core's launcher, which the bus starts when asked); the
// programs run with Qt's AT-SPI bridge always on.

#include "pageserver.h"
#include "viewerrun.h"

#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace displaytest;

namespace {

const QString GalleryTitle = QStringLiteral("Ukázka ovládacích prvků");

// A session bus of the suite's own, with the accessibility bus started on it.
class SessionBus {
public:
    bool start()
    {
        // The accessibility bus's socket goes into the runtime folder: one of the bus's own,
        // so that buses of other suites running at the same time stay apart.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
        daemon_.setProcessEnvironment(environment);
        daemon_.setProgram(QStringLiteral("dbus-daemon"));
        daemon_.setArguments({QStringLiteral("--session"), QStringLiteral("--nofork"),
                              QStringLiteral("--print-address=1")});
        daemon_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        daemon_.start();
        if (!daemon_.waitForStarted() || !waitFor([this] { return daemon_.canReadLine(); }))
            return false;
        address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
        // Qt's bridge waits for the accessibility bus to appear rather than starting it.
        return send({QStringLiteral("org.a11y.Bus.GetAddress")});
    }
    // Switches the desktop's accessibility on or off, as its settings do.
    bool setEnabled(bool enabled)
    {
        return send({QStringLiteral("org.freedesktop.DBus.Properties.Set"),
                     QStringLiteral("string:org.a11y.Status"), QStringLiteral("string:IsEnabled"),
                     enabled ? QStringLiteral("variant:boolean:true")
                             : QStringLiteral("variant:boolean:false")});
    }
    ~SessionBus()
    {
        if (daemon_.state() != QProcess::NotRunning) {
            daemon_.terminate();
            if (!daemon_.waitForFinished(5000))
                daemon_.kill();
            daemon_.waitForFinished(5000);
        }
    }
    // The environment with this bus as the session bus and Qt's bridge always on.
    QProcessEnvironment environment(QProcessEnvironment base) const
    {
        base.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address_);
        base.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
        return base;
    }

private:
    // A call to the accessibility bus's service on this bus.
    bool send(const QStringList &call)
    {
        QProcess ask;
        ask.setProcessEnvironment(environment(QProcessEnvironment::systemEnvironment()));
        ask.start(QStringLiteral("dbus-send"),
                  QStringList{QStringLiteral("--session"), QStringLiteral("--print-reply"),
                              QStringLiteral("--dest=org.a11y.Bus"),
                              QStringLiteral("/org/a11y/bus")} +
                      call);
        return ask.waitForFinished(30000) && ask.exitCode() == 0;
    }

    QTemporaryDir runtime_;
    QProcess daemon_;
    QString address_;
};

// One line the reader wrote, split at its tabs.
using Said = QStringList;

class Reader {
public:
    bool start(const QProcessEnvironment &environment)
    {
        process_.setProcessEnvironment(environment);
        process_.setProgram(QStringLiteral("/usr/bin/python3"));
        process_.setArguments({QStringLiteral(SCREEN_READER)});
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start();
        return process_.waitForStarted() && waitFor([this] { return !lines().isEmpty(); }) &&
               lines().first() == Said{"ready"};
    }
    ~Reader()
    {
        process_.closeWriteChannel();
        if (!process_.waitForFinished(5000))
            process_.kill();
        process_.waitForFinished(5000);
    }

    // Everything said so far.
    const QList<Said> &lines()
    {
        buffer_ += process_.readAllStandardOutput();
        qsizetype end;
        while ((end = buffer_.indexOf('\n')) >= 0) {
            lines_.append(QString::fromUtf8(buffer_.left(end)).split(QLatin1Char('\t')));
            buffer_.remove(0, end + 1);
        }
        return lines_;
    }
    // The lines said from `from` on that begin with `kind`.
    QList<Said> said(const QString &kind, qsizetype from = 0)
    {
        QList<Said> found;
        const QList<Said> &all = lines();
        for (qsizetype i = from; i < all.size(); ++i) {
            if (all.at(i).value(0) == kind)
                found.append(all.at(i));
        }
        return found;
    }
    // The text of the object of that name, as the reader reads it.
    QString read(const QString &name)
    {
        const qsizetype from = lines().size();
        process_.write(QStringLiteral("read %1\n").arg(name).toUtf8());
        QString text;
        waitFor([&] {
            for (const Said &line : said(QStringLiteral("value"), from)) {
                if (line.value(1) == name) {
                    text = line.value(2);
                    return true;
                }
            }
            return false;
        });
        return text;
    }

    // The object that has the focus now, as a "focus" line says it.
    Said focused()
    {
        const qsizetype from = lines().size();
        process_.write("focused\n");
        Said line;
        waitFor([&] {
            const QList<Said> answers = said(QStringLiteral("focused"), from);
            if (!answers.isEmpty())
                line = answers.first();
            return !line.isEmpty();
        });
        line.replace(0, QStringLiteral("focus"));
        return line;
    }

    // Every object on the bus, as "role: name".
    QStringList tree()
    {
        const qsizetype from = lines().size();
        process_.write("tree\n");
        QStringList nodes;
        waitFor([&] { return !said(QStringLiteral("end"), from).isEmpty(); });
        for (const Said &line : said(QStringLiteral("node"), from))
            nodes << line.value(1) + QStringLiteral(": ") + line.value(2);
        return nodes;
    }

private:
    QProcess process_;
    QByteArray buffer_;
    QList<Said> lines_;
};

} // namespace

class TestScreenReader : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void tabThroughTheSettingsDialog();
    void typeIntoTheCurrencyFieldAndLeaveIt();
    void thePageIsReadable_data();
    void thePageIsReadable();

private:
    // Presses Tab and waits for what the reader says of the next focus.
    Said tab(const QString &chord = QStringLiteral("Tab"));

    XServer x_;
    SessionBus bus_;
    std::unique_ptr<Reader> reader_;
    std::unique_ptr<ProgramFolder> folder_;
    std::unique_ptr<Program> program_;
};

void TestScreenReader::initTestCase()
{
    QVERIFY2(x_.start(), qPrintable(x_.failure()));
    QVERIFY2(bus_.start(), "the session bus and the accessibility bus");
}

void TestScreenReader::cleanup()
{
    if (program_)
        program_->stop();
    program_.reset();
    reader_.reset();
    folder_.reset();
}

Said TestScreenReader::tab(const QString &chord)
{
    const QString before = reader_->focused().value(2);
    if (!x_.key(chord))
        return {};
    Said now;
    waitFor([&] {
        now = reader_->focused();
        return now.value(2) != before;
    });
    return now;
}

void TestScreenReader::tabThroughTheSettingsDialog()
{
    reader_ = std::make_unique<Reader>();
    QVERIFY(reader_->start(bus_.environment(QProcessEnvironment::systemEnvironment())));
    // Without a settings file the dialog opens by itself at the start.
    folder_ = std::make_unique<ProgramFolder>();
    const QString program = installViewer(*folder_, {ListFile, RouteFile});
    QVERIFY(!program.isEmpty());
    program_ = std::make_unique<Program>();
    QVERIFY2(startOfferViewer(*program_, program, folder_->path(),
                              bus_.environment(viewerEnvironment(x_)),
                              QStringLiteral("127.0.0.1:9")),
             qPrintable(program_->error()));
    DISPLAY_VERIFY(x_, x_.waitForWindow(SettingsTitle), "the settings dialog");
    DISPLAY_VERIFY(x_, x_.waitForFocus(SettingsTitle), "the settings dialog's focus");
    // The program's bridge joins the bus a moment after the start.
    QVERIFY(waitFor([&] { return reader_->read(SettingsTitle) != QLatin1String("(none)"); }));

    // Tab order: each account, then its branch name, row by row; a reader speaks each
    // field's name, its label and its text.
    const QStringList accounts = {"praha01", "brno02", "plzen03", "centrala", "", ""};
    QStringList accountNames;
    for (int row = 1; row <= 6; ++row)
        accountNames << QStringLiteral("Uživ. jméno %1").arg(row);
    const qsizetype from = reader_->lines().size();
    for (int row = 1; row <= 6; ++row) {
        const Said account = tab();
        QCOMPARE(account.value(1), QStringLiteral("text"));
        QCOMPARE(account.value(2), QStringLiteral("Uživ. jméno %1").arg(row));
        QCOMPARE(account.value(3), QStringLiteral("Uživ. jméno %1").arg(row));
        QCOMPARE(account.value(4), accounts.at(row - 1));
        const Said branch = tab();
        QCOMPARE(branch.value(1), QStringLiteral("text"));
        QCOMPARE(branch.value(2), QStringLiteral("Název pobočky %1").arg(row));
        QCOMPARE(branch.value(3), QStringLiteral("Název pobočky:"));
        QCOMPARE(branch.value(4), QString());
    }
    const Said check = tab();
    QCOMPARE(check.value(1), QStringLiteral("check box"));
    QCOMPARE(check.value(2), QStringLiteral("Zapnout automatickou aktualizaci vozidel každých"));
    // A reader was told of each new focus, as it came.
    QStringList spoken;
    for (const Said &line : reader_->said(QStringLiteral("focus"), from))
        spoken << line.value(2);
    for (int row = 1; row <= 6; ++row) {
        QVERIFY2(spoken.contains(QStringLiteral("Uživ. jméno %1").arg(row)),
                 qPrintable(spoken.join(',')));
        QVERIFY(spoken.contains(QStringLiteral("Název pobočky %1").arg(row)));
    }
    // Entering and leaving the fields changed no text: a reader speaks no text taken out,
    // and no text put in beyond the accounts that the start fills in (whose events may
    // reach the bus only once the program's bridge has joined it), each once.
    QCOMPARE(reader_->said(QStringLiteral("delete"), from), QList<Said>());
    QStringList inserted;
    for (const Said &line : reader_->said(QStringLiteral("insert"), from)) {
        const int row = accountNames.indexOf(line.value(1)) + 1;
        QVERIFY2(row > 0 && line.value(2) == accounts.at(row - 1), qPrintable(line.join(' ')));
        QVERIFY2(!inserted.contains(line.value(1)), qPrintable(line.join(' ')));
        inserted << line.value(1);
    }
}

void TestScreenReader::typeIntoTheCurrencyFieldAndLeaveIt()
{
    reader_ = std::make_unique<Reader>();
    QVERIFY(reader_->start(bus_.environment(QProcessEnvironment::systemEnvironment())));
    folder_ = std::make_unique<ProgramFolder>();
    const QString program = folder_->installProgram(QStringLiteral(CONTROLS_GALLERY),
                                                    QStringLiteral("controls-gallery"));
    QVERIFY(!program.isEmpty());
    program_ = std::make_unique<Program>();
    QVERIFY2(program_->start(program, {}, bus_.environment(x_.environment()), folder_->path()),
             qPrintable(program_->error()));
    DISPLAY_VERIFY(x_, x_.waitForWindow(GalleryTitle), "the gallery");
    DISPLAY_VERIFY(x_, x_.waitForFocus(GalleryTitle), "the gallery's focus");
    QVERIFY(waitFor([&] { return reader_->read(GalleryTitle) != QLatin1String("(none)"); }));

    // Into the price from the rate, as a user comes back to it; the price typed over.
    QCOMPARE(tab().value(2), QStringLiteral("Kurz:"));
    // Unfocused, the price reads as it is painted.
    QCOMPARE(reader_->read(QStringLiteral("Cena:")), QStringLiteral("1 500 Kč"));
    const Said price = tab(QStringLiteral("shift+Tab"));
    QCOMPARE(price.value(2), QStringLiteral("Cena:"));
    QCOMPARE(price.value(3), QStringLiteral("Cena:"));
    QCOMPARE(price.value(4), QStringLiteral("1500"));
    QVERIFY(x_.key(QStringLiteral("ctrl+a")));
    qsizetype from = reader_->lines().size();
    QVERIFY(x_.type(QStringLiteral("2500")));
    QVERIFY(waitFor([&] { return reader_->said(QStringLiteral("insert"), from).size() == 4; }));
    QList<Said> typed = reader_->said(QStringLiteral("insert"), from);
    QStringList characters;
    for (const Said &line : typed) {
        QCOMPARE(line.value(1), QStringLiteral("Cena:"));
        characters << line.value(2);
    }
    QCOMPARE(characters, (QStringList{"2", "5", "0", "0"}));
    QCOMPARE(reader_->said(QStringLiteral("delete"), from).value(0).value(2),
             QStringLiteral("1500"));
    // Focused, the field reads as it is being edited.
    QCOMPARE(reader_->read(QStringLiteral("Cena:")), QStringLiteral("2500"));

    // Leaving: the next field is spoken, the price changes no text, and it reads as painted.
    from = reader_->lines().size();
    QCOMPARE(tab().value(2), QStringLiteral("Kurz:"));
    QCOMPARE(reader_->read(QStringLiteral("Cena:")), QStringLiteral("2 500 Kč"));
    QCOMPARE(reader_->said(QStringLiteral("insert"), from), QList<Said>());
    QCOMPARE(reader_->said(QStringLiteral("delete"), from), QList<Said>());
}

void TestScreenReader::thePageIsReadable_data()
{
    QTest::addColumn<bool>("alwaysOn");
    QTest::newRow("accessibility switched on in the desktop's settings") << false;
    QTest::newRow("Qt's bridge forced on") << true;
}

void TestScreenReader::thePageIsReadable()
{
    QFETCH(bool, alwaysOn);
    PageServer server;
    QVERIFY(server.start());
    server.setPage(BrnoOffer, PageServer::offerPage(
                                  QStringLiteral("Nabídka Brno"),
                                  "<h2>Osobní vozy</h2><p><a href=\"/vuz\">Škoda Octavia</a></p>"
                                  "<table><tr><th>Vůz</th><th>Cena</th></tr>"
                                  "<tr><td>Fabia</td><td>250 000</td></tr></table>"));
    reader_ = std::make_unique<Reader>();
    QVERIFY(reader_->start(bus_.environment(QProcessEnvironment::systemEnvironment())));
    folder_ = std::make_unique<ProgramFolder>();
    const QString program =
        installViewer(*folder_, {ListFile, RouteFile, SettingsFile, LastViewFile});
    QVERIFY(!program.isEmpty());
    program_ = std::make_unique<Program>();
    QProcessEnvironment environment = bus_.environment(viewerEnvironment(x_));
    if (!alwaysOn) {
        // The viewer finds out from the accessibility bus alone.
        environment.remove(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"));
        QVERIFY(bus_.setEnabled(true));
    }
    const auto switchOff = qScopeGuard([this] { bus_.setEnabled(false); });
    QVERIFY2(startOfferViewer(*program_, program, folder_->path(), environment, server.hostText()),
             qPrintable(program_->error()));
    DISPLAY_VERIFY(x_, x_.waitForWindow(MainTitle), "the main window");
    QVERIFY(waitFor([&] { return server.wasAsked(BrnoOffer); }));

    // The page's title, heading, link and table as a reader finds them: the engine's
    // renderers build their tree because the viewer told them to.
    QStringList nodes;
    const bool found = waitFor([&] {
        nodes = reader_->tree();
        return nodes.contains(QStringLiteral("heading: Osobní vozy"));
    });
    QVERIFY2(found, qPrintable(nodes.join(QLatin1Char('\n'))));
    QVERIFY(nodes.contains(QStringLiteral("link: Škoda Octavia")));
    QVERIFY(!nodes.filter(QRegularExpression(QStringLiteral("^table: "))).isEmpty());
    QVERIFY(!nodes.filter(QStringLiteral("Nabídka Brno")).isEmpty());
}

QTEST_MAIN(TestScreenReader)
#include "tst_screen_reader.moc"
