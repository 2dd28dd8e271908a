// Forms read from form files and written back: property order and loading state, Loaded,
// events bound by name, errors, the align layout, the tab order, and Form's close events.

#include "toolkit/core/colors.h"
#include "toolkit/core/component.h"
#include "toolkit/core/currency.h"
#include "toolkit/core/error.h"
#include "toolkit/forms/formreader.h"
#include "toolkit/widgets/alignlayout.h"
#include "toolkit/widgets/form.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using toolkit::Currency;

namespace {

// Every setter and Loaded of the test controls, as "Object.Property loading".
QStringList &journal()
{
    // Shared by every test; init() clears it before each test function runs.
    static QStringList entries;
    return entries;
}

// The loading flag is written as 1 or 0, as in "Edit1.Mode 1".
void note(const QObject *object, const QString &what, bool loading)
{
    journal().append(QStringLiteral("%1.%2 %3").arg(object->objectName(), what).arg(loading));
}

} // namespace

// A settings object of the test control, written dotted.
class TTestNumber : public QObject {
    Q_OBJECT
    Q_PROPERTY(quint8 Decimal READ Decimal WRITE setDecimal)
    Q_PROPERTY(toolkit::Currency ValueMax READ ValueMax WRITE setValueMax)
    Q_PROPERTY(QChar Space READ Space WRITE setSpace)

public:
    // The owner must be a toolkit::Component, because log casts parent() to one; entries carry the
    // owner's name, as in "Edit1.Number.Decimal 1".
    explicit TTestNumber(QObject *owner) : QObject(owner) {}

    quint8 Decimal() const { return m_decimal; }
    // The comma operator stores the value before logging, so every setter call appears in the
    // journal.
    void setDecimal(quint8 decimal) { m_decimal = decimal, log("Decimal"); }
    Currency ValueMax() const { return m_valueMax; }
    void setValueMax(Currency value) { m_valueMax = value, log("ValueMax"); }
    QChar Space() const { return m_space; }
    void setSpace(QChar space) { m_space = space, log("Space"); }

private:
    void log(const char *name)
    {
        note(parent(), QStringLiteral("Number.") + QLatin1String(name),
             dynamic_cast<toolkit::Component *>(parent())->isLoading());
    }

    // Defaults used when the form file leaves a value out.
    quint8 m_decimal = 2;
    Currency m_valueMax;
    QChar m_space = QLatin1Char(' ');
};

// Test control covering the kinds of property that the reader and the writer handle: an
// enumeration, a set, a colour number, a string, a string list, a dotted settings object, a
// reference to another control, an event, and Version, whose getter is fixed while its setter only
// logs. ReadOnlyCount has no setter, and kForm, which is exactly what the writer produces, has no
// line for it.
class TTestEdit : public QWidget, public toolkit::Component {
    Q_OBJECT
    Q_PROPERTY(TMode Mode READ Mode WRITE setMode)
    Q_PROPERTY(TKeys Keys READ Keys WRITE setKeys)
    Q_PROPERTY(qint32 ColorOnFocus READ ColorOnFocus WRITE setColorOnFocus)
    Q_PROPERTY(QString Title READ Title WRITE setTitle)
    Q_PROPERTY(QStringList Items READ Items WRITE setItems)
    Q_PROPERTY(TTestNumber *Number READ Number CONSTANT)
    Q_PROPERTY(QWidget *Peer READ Peer WRITE setPeer)
    Q_PROPERTY(toolkit::NotifyEvent OnChange READ onChange WRITE setOnChange)
    Q_PROPERTY(QString Version READ Version WRITE setVersion)
    Q_PROPERTY(int ReadOnlyCount READ ReadOnlyCount)

public:
    // Q_ENUM lets the reader match member names such as tmAuto; the values are 0, 1 and 2.
    enum TMode : quint8 { tmOff, tmOn, tmAuto };
    Q_ENUM(TMode)
    enum TKey : quint8 { keyEnter = 1, keyDownUp = 2 };
    Q_DECLARE_FLAGS(TKeys, TKey)
    Q_FLAG(TKeys)

    explicit TTestEdit(QWidget *parent) : QWidget(parent), m_number(new TTestNumber(this))
    {
        // Strong focus makes the edits take Tab focus, so they appear in focusChain.
        setFocusPolicy(Qt::StrongFocus);
    }

    TMode Mode() const { return m_mode; }
    void setMode(TMode mode) { m_mode = mode, log("Mode"); }
    TKeys Keys() const { return m_keys; }
    void setKeys(TKeys keys) { m_keys = keys, log("Keys"); }
    qint32 ColorOnFocus() const { return m_color; }
    void setColorOnFocus(qint32 color) { m_color = color, log("ColorOnFocus"); }
    QString Title() const { return m_title; }
    void setTitle(const QString &title) { m_title = title, log("Title"); }
    QStringList Items() const { return m_items; }
    void setItems(const QStringList &items) { m_items = items, log("Items"); }
    TTestNumber *Number() const { return m_number; }
    QWidget *Peer() const { return m_peer; }
    void setPeer(QWidget *peer) { m_peer = peer, log("Peer"); }
    // The event property reads and writes the public OnChange field; writing it also logs
    // "OnChange".
    toolkit::NotifyEvent onChange() const { return OnChange; }
    void setOnChange(const toolkit::NotifyEvent &event) { OnChange = event, log("OnChange"); }
    QString Version() const { return QStringLiteral("1.0"); }
    void setVersion(const QString &) { log("Version"); }
    int ReadOnlyCount() const { return 7; }

    toolkit::NotifyEvent OnChange;

    // The flag logged here is expected to be 0: loading has ended by the time Loaded runs.
    void Loaded() override { note(this, QStringLiteral("Loaded"), isLoading()); }

private:
    void log(const char *name) { note(this, QLatin1String(name), isLoading()); }

    TMode m_mode = tmOff;
    TKeys m_keys = keyEnter;
    qint32 m_color = 0;
    QString m_title;
    QStringList m_items;
    TTestNumber *m_number;
    // A QPointer, so Peer reads as null once the referenced widget is destroyed.
    QPointer<QWidget> m_peer;
};

// Form whose slots are the handler names in the form files; each call records its Sender and the
// handler's name.
class TTestForm : public toolkit::Form {
    Q_OBJECT

public:
    TTestForm() = default;

    QList<QObject *> senders;
    QStringList handlers;
    int closes = 0;

    void Loaded() override { note(this, QStringLiteral("Loaded"), isLoading()); }

public slots:
    void Edit1Change(QObject *Sender) { record(Sender, "Edit1Change"); }
    void ButtonClick(QObject *Sender) { record(Sender, "ButtonClick"); }
    void CheckClick(QObject *Sender) { record(Sender, "CheckClick"); }
    void TimerTick(QObject *Sender) { record(Sender, "TimerTick"); }
    // A slot without a Sender parameter, recorded with a null sender.
    void NoSender() { record(nullptr, "NoSender"); }
    // Counts OnClose calls; the close tests expect exactly one per closing.
    void FormClose(QObject *) { ++closes; }

private:
    void record(QObject *sender, const char *handler)
    {
        senders.append(sender);
        handlers.append(QLatin1String(handler));
    }
};

namespace {

// Written the way the writer writes: placement first, then the other values as read, then
// our controls' properties in their declared order.
const QString kForm = QStringLiteral(R"(object TestForm: TTestForm
  Left = 10
  Top = 20
  Width = 408
  Height = 327
  Caption = 'Zkušební formulář'
  Color = clBtnFace
  Font.Name = 'MS Sans Serif'
  Font.Height = -11
  Font.Style = []
  KeyPreview = True
  Position = poScreenCenter
  BorderIcons = [biSystemMenu]
  OnClose = FormClose
  PixelsPerInch = 96
  TextHeight = 13
  object PanelTop: TPanel
    Left = 0
    Top = 0
    Width = 400
    Height = 40
    TabOrder = 1
    Align = alTop
    BevelOuter = bvNone
    object Button1: TBitBtn
      Left = 4
      Top = 2
      Width = 75
      Height = 36
      TabOrder = 1
      Caption = 'Zpět'
      Default = True
      OnClick = ButtonClick
    end
    object Button2: TButton
      Left = 79
      Top = 2
      Width = 75
      Height = 36
      TabOrder = 0
      Caption = 'Dopředu'
      Hint = 'Další stránka|Přejde na další stránku'
      ShowHint = True
    end
    object PanelRight: TPanel
      Left = 300
      Top = 0
      Width = 100
      Height = 40
      TabOrder = 2
      Align = alRight
    end
  end
  object PanelBottom: TPanel
    Left = 0
    Top = 267
    Width = 400
    Height = 33
    TabOrder = 0
    Align = alBottom
    object Check1: TCheckBox
      Left = 8
      Top = 8
      Width = 120
      Height = 17
      TabOrder = 0
      Caption = 'Zapnout'
      OnClick = CheckClick
      Checked = True
    end
    object Label1: TLabel
      Left = 136
      Top = 8
      Width = 240
      Height = 16
      Caption = 'It''s'#13#10'two lines'
      Transparent = True
      AutoSize = False
      Font.Color = clNavy
      Font.Style = [fsBold]
    end
  end
  object PanelClient: TPanel
    Left = 0
    Top = 40
    Width = 400
    Height = 227
    TabOrder = 2
    Align = alClient
    object Edit1: TTestEdit
      Left = 8
      Top = 8
      Width = 100
      Height = 21
      TabOrder = 1
      Hint = 'Pole'
      Mode = tmAuto
      Keys = [keyEnter, keyDownUp]
      ColorOnFocus = 10092543
      Title = 'Název'
      Items.Strings = (
        'jedna'
        'dva')
      Number.Decimal = 3
      Number.ValueMax = 12.5
      Number.Space = '.'
      Peer = Edit2
      OnChange = Edit1Change
      Version = '1.0'
    end
    object Edit2: TTestEdit
      Left = 8
      Top = 40
      Width = 100
      Height = 21
      TabOrder = 0
      Mode = tmOff
      Keys = []
      ColorOnFocus = clInfoBk
      Number.Decimal = 2
      Number.Space = #9
      Version = '1.0'
    end
  end
  object Timer1: TTimer
    Left = 200
    Top = 8
    Interval = 600000
    OnTimer = TimerTick
  end
end
)");

// Follows nextInFocusChain from the window until it comes back to the window. It keeps only named
// widgets that take Tab focus, so labels, unnamed inner widgets and panels drop out.
QStringList focusChain(QWidget *window)
{
    QStringList names;
    for (QWidget *w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && !w->objectName().isEmpty())
            names.append(w->objectName());
    }
    return names;
}

QString formWith(const QString &children)
{
    return QStringLiteral("object TestForm: TTestForm\n") + children + QStringLiteral("end\n");
}

} // namespace

class TstFormReader : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void readAndWrittenBackGivesTheSameText();
    void propertiesAreSetInWrittenOrderWhileLoading_data();
    void propertiesAreSetInWrittenOrderWhileLoading();
    void loadedRunsAfterEveryPropertyOfTheForm();
    void valuesReachTheControls();
    void eventsCallTheFormsSlots();
    void checkBoxClickIsNotRunWhileLoading();
    void errorsAreClear_data();
    void errorsAreClear();
    void alignLayoutPlacesPanels();
    void tabOrderFollowsTabOrder();
    void glyphGivesNormalAndDisabledImages();
    void onCloseRunsOnceOnClose();
    void onCloseRunsOnceOnDoneWhileModal();
    void modalResultOfAButtonClosesTheModalForm();
    void escapeNeedsACancelButton_data();
    void escapeNeedsACancelButton();
};

void TstFormReader::initTestCase()
{
    // Registered once before all tests, so the reader can create TTestEdit from its class name.
    toolkit::registerClass<TTestEdit>("TTestEdit");
}

void TstFormReader::init()
{
    journal().clear();
}

// Reading and writing must give kForm character for character, and a second round trip must give
// the same text again.
void TstFormReader::readAndWrittenBackGivesTheSameText()
{
    TTestForm first;
    toolkit::readForm(&first, kForm);
    const QString written = toolkit::writeForm(&first);
    QCOMPARE(written, kForm);

    TTestForm second;
    toolkit::readForm(&second, written);
    QCOMPARE(toolkit::writeForm(&second), written);
}

// Setters must run in the order the lines are written, not in declared order. Standard values such
// as Left and Width go to widget properties that do not log, so the third row logs only
// Number.ValueMax and Keys.
void TstFormReader::propertiesAreSetInWrittenOrderWhileLoading_data()
{
    QTest::addColumn<QString>("properties");
    QTest::addColumn<QStringList>("setters");
    QTest::newRow("declared order")
        << "Mode = tmOn\n Title = 'a'\n Number.Decimal = 1\n Version = 'x'\n"
        << QStringList{"Mode", "Title", "Number.Decimal", "Version"};
    QTest::newRow("reversed order")
        << "Version = 'x'\n Number.Decimal = 1\n Title = 'a'\n Mode = tmOn\n"
        << QStringList{"Version", "Number.Decimal", "Title", "Mode"};
    QTest::newRow("standard values between")
        << "Left = 3\n Number.ValueMax = 5\n Width = 9\n Keys = [keyDownUp]\n"
        << QStringList{"Number.ValueMax", "Keys"};
}

void TstFormReader::propertiesAreSetInWrittenOrderWhileLoading()
{
    QFETCH(QString, properties);
    QFETCH(QStringList, setters);
    TTestForm form;
    toolkit::readForm(&form, formWith("object Edit1: TTestEdit\n" + properties + "end\n"));
    QStringList expected;
    for (const QString &setter : setters)
        expected.append(QStringLiteral("Edit1.%1 1").arg(setter));
    // Loaded runs for the form before the edit, and only after every property has been set.
    expected << "TestForm.Loaded 0"
             << "Edit1.Loaded 0";
    QCOMPARE(journal(), expected);
}

void TstFormReader::loadedRunsAfterEveryPropertyOfTheForm()
{
    TTestForm form;
    toolkit::readForm(&form, kForm);
    const QStringList entries = journal();
    const QStringList loaded = entries.filter(QStringLiteral(".Loaded"));
    QCOMPARE(loaded, (QStringList{"TestForm.Loaded 0", "Edit1.Loaded 0", "Edit2.Loaded 0"}));
    const qsizetype firstLoaded = entries.indexOf(loaded.first());
    // The three Loaded entries are the last three in the journal; every entry before them was made
    // while loading.
    QCOMPARE(firstLoaded, entries.size() - 3);
    // The forward reference Edit1.Peer = Edit2 is set once Edit2 exists, still while loading.
    for (qsizetype i = 0; i < firstLoaded; ++i)
        QVERIFY2(entries.at(i).endsWith(QLatin1String(" 1")), qPrintable(entries.at(i)));
    QVERIFY(entries.contains(QStringLiteral("Edit1.Peer 1")));
}

void TstFormReader::valuesReachTheControls()
{
    TTestForm form;
    toolkit::readForm(&form, kForm);
    auto *edit1 = form.findChild<TTestEdit *>(QStringLiteral("Edit1"));
    auto *edit2 = form.findChild<TTestEdit *>(QStringLiteral("Edit2"));
    QVERIFY(edit1 && edit2);
    QCOMPARE(edit1->Mode(), TTestEdit::tmAuto);
    QCOMPARE(edit1->Keys(), TTestEdit::TKeys(TTestEdit::keyEnter | TTestEdit::keyDownUp));
    QCOMPARE(edit2->Keys(), TTestEdit::TKeys());
    QCOMPARE(edit1->ColorOnFocus(), 10092543);
    QCOMPARE(edit2->ColorOnFocus(), toolkit::clInfoBk);
    QCOMPARE(edit1->Items(), (QStringList{"jedna", "dva"}));
    QCOMPARE(edit1->Number()->Decimal(), 3);
    // The raw value 125000 stands for the written 12.5, a scale of 10000.
    QCOMPARE(edit1->Number()->ValueMax(), Currency::fromRaw(125000));
    QCOMPARE(edit2->Number()->Space(), QChar(9));
    QCOMPARE(edit1->Peer(), edit2);
    QCOMPARE(edit1->parentWidget()->objectName(), QStringLiteral("PanelClient"));

    QCOMPARE(form.windowTitle(), QStringLiteral("Zkušební formulář"));
    // Width 408 and Height 327 in the file give a widget size of 400x300, the area the panels fill
    // (40 + 227 + 33 = 300).
    QCOMPARE(form.size(), QSize(400, 300));
    QVERIFY(form.KeyPreview);
    QCOMPARE(form.position(), toolkit::Form::poScreenCenter);
    // BorderIcons [biSystemMenu] keeps the close button and drops the minimize button.
    QVERIFY(!(form.windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(form.windowFlags() & Qt::WindowCloseButtonHint);

    auto *label = form.findChild<QLabel *>(QStringLiteral("Label1"));
    // A doubled quote inside a string is one quote, and #13#10 adds those two character codes
    // between the quoted pieces.
    QCOMPARE(label->text(), QStringLiteral("It's\r\ntwo lines"));
    QVERIFY(label->font().bold());
    // Font.Height -11 gives a pixel size of 11, and clNavy gives (0, 0, 128).
    QCOMPARE(label->font().pixelSize(), 11);
    QCOMPARE(label->palette().color(QPalette::WindowText), QColor(0, 0, 128));
    // Transparent = True leaves the label without its own background fill.
    QVERIFY(!label->autoFillBackground());

    auto *button = form.findChild<QPushButton *>(QStringLiteral("Button2"));
    // With ShowHint, the tooltip is the part of the hint before the '|'.
    QCOMPARE(button->toolTip(), QStringLiteral("Další stránka"));
    QVERIFY(form.findChild<QPushButton *>(QStringLiteral("Button1"))->isDefault());
    QCOMPARE(form.defaultButton(), form.findChild<QPushButton *>(QStringLiteral("Button1")));
    // No button in kForm sets Cancel, so the form has no cancel button.
    QCOMPARE(form.cancelButton(), nullptr);
    QCOMPARE(edit1->toolTip(), QString()); // a hint without ShowHint stays hidden

    auto *timer = form.findChild<QTimer *>(QStringLiteral("Timer1"));
    // A timer is a child of the form itself, not of a panel, and it is already running after
    // loading.
    QVERIFY(timer && timer->parent() == &form);
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 600000);
}

void TstFormReader::eventsCallTheFormsSlots()
{
    TTestForm form;
    toolkit::readForm(&form, kForm);
    auto *edit1 = form.findChild<TTestEdit *>(QStringLiteral("Edit1"));
    QCOMPARE(edit1->OnChange.name(), QStringLiteral("Edit1Change"));
    // Cleared so that only the three calls made below are compared.
    form.senders.clear();
    form.handlers.clear();

    edit1->OnChange(edit1);
    form.findChild<QPushButton *>(QStringLiteral("Button1"))->click();
    auto *timer = form.findChild<QTimer *>(QStringLiteral("Timer1"));
    // A 1 ms interval lets QTRY_VERIFY see a tick soon. mid(0, 3) allows for extra ticks before
    // stop().
    timer->setInterval(1);
    QTRY_VERIFY(form.handlers.contains(QStringLiteral("TimerTick")));
    timer->stop();

    QCOMPARE(form.handlers.mid(0, 3), (QStringList{"Edit1Change", "ButtonClick", "TimerTick"}));
    QCOMPARE(form.senders.mid(0, 3),
             (QList<QObject *>{edit1, form.findChild<QPushButton *>("Button1"), timer}));

    // A handler without the Sender parameter binds as well.
    TTestForm other;
    // The slot NoSender takes no parameter and still binds to OnChange.
    toolkit::readForm(&other, formWith("object Edit1: TTestEdit\nOnChange = NoSender\nend\n"));
    auto *edit = other.findChild<TTestEdit *>(QStringLiteral("Edit1"));
    edit->OnChange(edit);
    QCOMPARE(other.handlers, QStringList{"NoSender"});
}

// Checked = True, read while loading, must not run OnClick; a later change by the program does run
// it, with the check box as Sender.
void TstFormReader::checkBoxClickIsNotRunWhileLoading()
{
    TTestForm form;
    toolkit::readForm(&form, kForm);
    auto *check = form.findChild<QCheckBox *>(QStringLiteral("Check1"));
    QVERIFY(check->isChecked());
    QVERIFY(!form.handlers.contains(QStringLiteral("CheckClick")));
    check->setChecked(false); // a change by the program runs it, as the classic click does
    QCOMPARE(form.handlers, QStringList{"CheckClick"});
    QCOMPARE(form.senders, QList<QObject *>{check});
}

void TstFormReader::errorsAreClear_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("mentions");
    QTest::newRow("unknown property of a standard control")
        << formWith("  object Panel1: TPanel\n    Bogus = 1\n  end\n")
        << QStringList{"řádku 3", "Panel1", "Bogus"};
    QTest::newRow("unknown property of our control")
        << formWith("  object Edit1: TTestEdit\n    Left = 1\n    Bogus = 1\n  end\n")
        << QStringList{"řádku 4", "Edit1", "Bogus"};
    QTest::newRow("unknown settings property")
        << formWith("  object Edit1: TTestEdit\n    Number.Bogus = 1\n  end\n")
        << QStringList{"Edit1", "Number.Bogus"};
    QTest::newRow("standard property of another control")
        << formWith("  object Label1: TLabel\n    Interval = 5\n  end\n")
        << QStringList{"Label1", "Interval"};
    QTest::newRow("unknown class")
        << formWith("  object Grid1: TStringGrid\n  end\n") << QStringList{"Grid1", "TStringGrid"};
    QTest::newRow("unknown slot")
        << formWith("  object Edit1: TTestEdit\n    OnChange = Edit1Changed\n  end\n")
        << QStringList{"Edit1Changed"};
    QTest::newRow("wrong enumeration member")
        << formWith("  object Edit1: TTestEdit\n    Mode = tmSometimes\n  end\n")
        << QStringList{"tmSometimes", "Mode"};
    QTest::newRow("wrong set member")
        << formWith("  object Edit1: TTestEdit\n    Keys = [keyEnter, keyTab]\n  end\n")
        << QStringList{"keyTab", "Keys"};
    QTest::newRow("text for a number")
        << formWith("  object Panel1: TPanel\n    Width = 'wide'\n  end\n")
        << QStringList{"wide", "Panel1"};
    QTest::newRow("unknown reference")
        << formWith("  object Edit1: TTestEdit\n    Peer = Edit9\n  end\n")
        << QStringList{"Edit1", "Edit9"};
    QTest::newRow("another window's form")
        << QStringLiteral("object FormX: TFormNastaveni\nend\n") << QStringList{"TFormNastaveni"};
    QTest::newRow("missing end") << QStringLiteral(
                                        "object TestForm: TTestForm\n  object P: TPanel\n")
                                 << QStringList{"end"};
    QTest::newRow("string without its end")
        << formWith("  Caption = 'open\n") << QStringList{"řádku 2", "řetězec"};
}

// readForm must throw toolkit::Error; a form read without an error fails the row. Any other
// exception type is not caught here.
void TstFormReader::errorsAreClear()
{
    QFETCH(QString, text);
    QFETCH(QStringList, mentions);
    TTestForm form;
    try {
        toolkit::readForm(&form, text);
        QFAIL("no error raised");
    } catch (const toolkit::Error &error) {
        for (const QString &mention : mentions)
            QVERIFY2(error.message().contains(mention), qPrintable(error.message()));
    }
}

// Trace at 400x300: alTop takes 40 at the top, alBottom 33 at the bottom, and alClient the 300 -
// 40 - 33 = 227 between them. Inside PanelTop, alRight starts at 400 - 100 = 300. After resizing
// to 600x400, these become 367, 327 and 500. Hiding the bottom panel gives the client 400 - 40 =
// 360.
void TstFormReader::alignLayoutPlacesPanels()
{
    TTestForm form;
    toolkit::readForm(&form, kForm);
    auto geometry = [&](const char *name) { return form.findChild<QWidget *>(name)->geometry(); };
    QCOMPARE(geometry("PanelTop"), QRect(0, 0, 400, 40));
    QCOMPARE(geometry("PanelBottom"), QRect(0, 267, 400, 33));
    QCOMPARE(geometry("PanelClient"), QRect(0, 40, 400, 227));
    QCOMPARE(geometry("PanelRight"), QRect(300, 0, 100, 40));
    QCOMPARE(geometry("Button1"), QRect(4, 2, 75, 36)); // not aligned: stays put

    form.setPosition(toolkit::Form::poDesigned);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.resize(600, 400);
    QCOMPARE(geometry("PanelTop"), QRect(0, 0, 600, 40));
    QCOMPARE(geometry("PanelBottom"), QRect(0, 367, 600, 33));
    QCOMPARE(geometry("PanelClient"), QRect(0, 40, 600, 327));
    QCOMPARE(geometry("PanelRight"), QRect(500, 0, 100, 40));

    form.findChild<QWidget *>("PanelBottom")->hide();
    QCOMPARE(geometry("PanelClient"), QRect(0, 40, 600, 360));
    // alignOf reads back the Align value that the reader stored on the widget.
    QCOMPARE(toolkit::alignOf(form.findChild<QWidget *>("PanelRight")), toolkit::Align::alRight);
}

// Tab order runs by TabOrder within each parent: PanelBottom (0) with Check1, then PanelTop (1)
// with Button2 (0) and Button1 (1), then PanelClient (2) with Edit2 (0) and Edit1 (1).
void TstFormReader::tabOrderFollowsTabOrder()
{
    TTestForm form;
    toolkit::readForm(&form, kForm);
    QCOMPARE(focusChain(&form), (QStringList{"Check1", "Button2", "Button1", "Edit2", "Edit1"}));
}

// A 32x16 picture with NumGlyphs 2 is split into two 16x16 images: the left half is the normal
// image and the right half, all blue, the disabled one. In the left half, the top-left 8x8 is red
// and the rest white. The bottom-left pixel is white, so white becomes transparent.
void TstFormReader::glyphGivesNormalAndDisabledImages()
{
    QTemporaryDir dir;
    QImage picture(32, 16, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x)
            picture.setPixelColor(x, y, x < 8 && y < 8 ? Qt::red : Qt::white);
    }
    const QString path = dir.filePath(QStringLiteral("back.png"));
    QVERIFY(picture.save(path));
    TTestForm form;
    toolkit::readForm(&form, formWith(QStringLiteral("object Button1: TBitBtn\nGlyph = '%1'\n"
                                                     "NumGlyphs = 2\nend\n")
                                          .arg(path)));
    auto *button = form.findChild<QPushButton *>(QStringLiteral("Button1"));
    QCOMPARE(button->iconSize(), QSize(16, 16));
    const QImage normal = button->icon().pixmap(16, QIcon::Normal).toImage();
    const QImage disabled = button->icon().pixmap(16, QIcon::Disabled).toImage();
    QCOMPARE(normal.pixelColor(2, 2), QColor(Qt::red));
    QCOMPARE(normal.pixelColor(12, 12).alpha(), 0); // the bottom left colour is transparent
    QCOMPARE(disabled.pixelColor(2, 2), QColor(Qt::blue));
}

// close() hides the form and runs OnClose once; closing the form again when it is already hidden
// does not run OnClose again.
void TstFormReader::onCloseRunsOnceOnClose()
{
    TTestForm form;
    toolkit::readForm(&form, kForm);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(form.close());
    QVERIFY(!form.isVisible());
    QCOMPARE(form.closes, 1);
    form.close(); // a hidden window does not close again
    QCOMPARE(form.closes, 1);
}

// The single-shot runs inside exec()'s event loop, where the form counts as shown modally. done(5)
// ends exec() with 5 and runs OnClose once.
void TstFormReader::onCloseRunsOnceOnDoneWhileModal()
{
    TTestForm form;
    toolkit::readForm(&form, kForm);
    bool modal = false;
    QTimer::singleShot(0, &form, [&] {
        modal = form.isShownModal();
        form.done(5);
    });
    QCOMPARE(form.exec(), 5);
    QVERIFY(modal);
    QVERIFY(!form.isShownModal());
    QCOMPARE(form.closes, 1);
}

// Outside exec(), a click runs OnClick but its ModalResult closes nothing. Inside exec(), the same
// click ends the dialog with mrOk's result 1 and runs OnClose once.
void TstFormReader::modalResultOfAButtonClosesTheModalForm()
{
    TTestForm form;
    toolkit::readForm(&form, formWith("OnClose = FormClose\nobject Ok: TButton\n"
                                      "ModalResult = mrOk\nOnClick = ButtonClick\nend\n"));
    auto *ok = form.findChild<QPushButton *>(QStringLiteral("Ok"));
    ok->click(); // not shown modally: the result closes nothing
    QCOMPARE(form.closes, 0);
    QTimer::singleShot(0, ok, &QPushButton::click);
    QCOMPARE(form.exec(), 1);
    QCOMPARE(form.handlers, (QStringList{"ButtonClick", "ButtonClick"}));
    QCOMPARE(form.closes, 1);
}

// Escape closes the modal form only when a button has Cancel = True; it then returns mrCancel's 2.
// Otherwise the form stays open and the test ends it with 9.
void TstFormReader::escapeNeedsACancelButton_data()
{
    QTest::addColumn<QString>("buttons");
    QTest::addColumn<bool>("closes");
    QTest::newRow("no cancel button") << "object Ok: TButton\nModalResult = mrOk\nend\n" << false;
    QTest::newRow("cancel button")
        << "object Ok: TButton\nModalResult = mrOk\nend\n"
           "object Storno: TButton\nCancel = True\nModalResult = mrCancel\nend\n"
        << true;
}

void TstFormReader::escapeNeedsACancelButton()
{
    QFETCH(QString, buttons);
    QFETCH(bool, closes);
    TTestForm form;
    toolkit::readForm(&form, formWith("OnClose = FormClose\n" + buttons));
    bool openAfterEscape = false;
    QTimer::singleShot(0, &form, [&] {
        // Escape goes to the Ok button, a child of the form, while exec() runs. Either way OnClose
        // must run exactly once.
        QTest::keyClick(form.findChild<QPushButton *>(QStringLiteral("Ok")), Qt::Key_Escape);
        openAfterEscape = form.isVisible();
        if (openAfterEscape)
            form.done(9);
    });
    QCOMPARE(form.exec(), closes ? 2 : 9);
    QCOMPARE(openAfterEscape, !closes);
    QCOMPARE(form.closes, 1);
}

QTEST_MAIN(TstFormReader)
#include "tst_formreader.moc"
