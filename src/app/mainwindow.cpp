// The form FormLemvary (class TFormLemvary, forms/Unit1.dfm): the program's main window.
#include "mainwindow.h"

#include "classregistration.h"
#include "formparts.h"
#include "lastview.h"
#include "offeraddress.h"
#include "programpage.h"
#include "refreshperiod.h"
#include "settingsdialog.h"
#include "settingsfile.h"
#include "userlist.h"
#include "viewerstate.h"
#include "webbrowser.h"

#include "controls/k_box.h"
#include "toolkit/core/clock.h"
#include "toolkit/core/locale.h"
#include "toolkit/forms/formreader.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

TFormLemvary *FormLemvary = nullptr;

void createViewerWindows()
{
    FormLemvary = new TFormLemvary;
    FormNastaveni = new TFormNastaveni(FormLemvary);
    QObject::connect(FormNastaveni, &TFormNastaveni::refreshPeriodChosen, FormLemvary->Timer1,
                     qOverload<int>(&QTimer::setInterval));
}

const ProgramPage NoBranchNote{
    QStringLiteral("Nabídka poboček"),
    QStringLiteral("Není zvolena žádná pobočka"),
    {QStringLiteral("Nabídku ukáže pobočka zvolená v poli „Aktuální nabídka pobočky“ nahoře "
                    "v okně."),
     QStringLiteral("Dokud v poli žádná pobočka není, pojmenujte pobočky tlačítkem "
                    "„Nastavení“ dole v okně. Nové názvy se v poli objeví při příštím "
                    "spuštění programu.")}};

TFormLemvary::TFormLemvary(QWidget *parent) : toolkit::Form(parent)
{
    registerViewerClasses();
    toolkit::readFormFile(this, QStringLiteral(":/forms/Unit1.dfm"));
    Panel1 = formPart<QFrame>(this, QStringLiteral("Panel1"));
    Panel2 = formPart<QFrame>(this, QStringLiteral("Panel2"));
    Panel3 = formPart<QFrame>(this, QStringLiteral("Panel3"));
    Panel4 = formPart<QFrame>(this, QStringLiteral("Panel4"));
    BitBtn1 = formPart<QPushButton>(this, QStringLiteral("BitBtn1"));
    BitBtn2 = formPart<QPushButton>(this, QStringLiteral("BitBtn2"));
    BitBtn3 = formPart<QPushButton>(this, QStringLiteral("BitBtn3"));
    BitBtn4 = formPart<QPushButton>(this, QStringLiteral("BitBtn4"));
    BitBtn6 = formPart<QPushButton>(this, QStringLiteral("BitBtn6"));
    Shape1 = formPart<QWidget>(this, QStringLiteral("Shape1"));
    Label1 = formPart<QLabel>(this, QStringLiteral("Label1"));
    Label2 = formPart<QLabel>(this, QStringLiteral("Label2"));
    LabelAktualizace = formPart<QLabel>(this, QStringLiteral("LabelAktualizace"));
    KComboBoxPobocka = formPart<TKComboBox>(this, QStringLiteral("KComboBoxPobocka"));
    WebBrowser1 = formPart<WebBrowser>(this, QStringLiteral("WebBrowser1"));
    Timer1 = formPart<QTimer>(this, QStringLiteral("Timer1"));
    // The form's period is ten real minutes; the test build may count shorter ones.
    Timer1->setInterval(Unit1::InProgramMinutes(Timer1->interval()));
    // A failed page is tried again sooner than the timer's tick, never later.
    WebBrowser1->setRetryCeiling([timer = Timer1] { return timer->interval(); });
}

void TFormLemvary::NavigateToCurrentUser()
{
    using namespace Unit1;
    // An empty account would make an address the server answers with an error page of its
    // own ("HOST//data/nabidka.php"): no request goes out, and the view says what to do.
    const QString account = CurrentUser == AllBranchesText ? UserNames[0] : CurrentUser;
    if (account.isEmpty()) {
        ShowNoBranchNote();
        return;
    }
    const QString address = OfferAddress(CurrentUser, UserNames[0], OfferHost);
    const QString branch = KComboBoxPobocka->Text();
    WebBrowser1->setBranchName(branch.isEmpty() ? CurrentUser : branch);
    if (!WebBrowser1->Navigate(address))
        throw toolkit::Error(QStringLiteral("Stránku %1 nelze otevřít.").arg(address));
}

void TFormLemvary::ShowNoBranchNote()
{
    WebBrowser1->showProgramPage(programPageHtml(NoBranchNote));
}

void TFormLemvary::ShowChosenBranch()
{
    using namespace Unit1;
    CurrentUser = ChooseCurrentUser(KComboBoxPobocka->Text(), CurrentUser, UserNames, BranchNames);
    NavigateToCurrentUser();
}

void TFormLemvary::LoadSettings()
{
    using namespace Unit1;
    LoadUserList();
    // The dialog shows the installation's own accounts, also when the settings file is
    // missing or cannot be read; the rest of what it shows stays until the file is read.
    SettingsFile shown = FormNastaveni->settings();
    shown.accounts = UserNames;
    FormNastaveni->showSettings(shown);

    const std::optional<SettingsFile> file = readSettingsFile();
    if (!file)
        return;
    shown = *file;
    shown.accounts = UserNames; // the file's accounts are not read
    FormNastaveni->showSettings(shown);

    // The same values, as the main window shows them: the branch box and the timer.
    BranchNames = file->branches;
    QStringList items;
    for (const QString &branch : file->branches) {
        if (!branch.isEmpty())
            items.append(branch);
    }
    items.append(AllBranchesText);
    KComboBoxPobocka->clear();
    KComboBoxPobocka->setItems(items);
    if (file->automaticUpdate) {
        if (const auto ms = PeriodMilliseconds(file->period))
            Timer1->setInterval(*ms);
    }
}

void TFormLemvary::LoadLastView()
{
    using namespace Unit1;
    const std::optional<LastView> view = readLastView();
    if (!view) {
        ShowNoBranchNote(); // no page of the server is opened
        return;
    }
    CurrentUser = view->account;
    KComboBoxPobocka->setText(view->branch); // chosen by the program: no change event
    NavigateToCurrentUser();
}

void TFormLemvary::SaveLastView()
{
    Unit1::writeLastView({Unit1::CurrentUser, KComboBoxPobocka->Text()});
}

void TFormLemvary::UpdateStamp()
{
    const QDateTime now = toolkit::Clock::now();
    const auto &locale = toolkit::Locale::current();
    LabelAktualizace->setText(QStringLiteral("Aktualizováno: %1 (%2)")
                                  .arg(now.date().toString(locale.shortDateFormat),
                                       now.time().toString(locale.longTimeFormat)));
}

void TFormLemvary::RefreshOffer()
{
    try {
        UpdateStamp();
        WebBrowser1->Refresh();
    } catch (const std::exception &) {
        // A refresh that fails leaves the page as it is; the stamp already written stays.
    }
}

void TFormLemvary::FormShow(QObject *)
{
    LoadSettings();
    LoadLastView();
    if (FormNastaveni->settings().branches[0].isEmpty())
        FormNastaveni->exec();
    UpdateStamp();
}

void TFormLemvary::FormClose(QObject *)
{
    SaveLastView();
}

void TFormLemvary::BitBtn1Click(QObject *)
{
    WebBrowser1->GoBack();
}

void TFormLemvary::BitBtn2Click(QObject *)
{
    FormNastaveni->exec();
}

void TFormLemvary::BitBtn3Click(QObject *)
{
    WebBrowser1->GoForward();
}

void TFormLemvary::BitBtn4Click(QObject *)
{
    if (!WebBrowser1->Stop())
        throw toolkit::Error(QStringLiteral("Načítání nabídky nelze zastavit."));
}

void TFormLemvary::BitBtn6Click(QObject *)
{
    RefreshOffer();
}

void TFormLemvary::Timer1Timer(QObject *)
{
    RefreshOffer();
}

void TFormLemvary::KComboBoxPobockaChange(QObject *)
{
    ShowChosenBranch();
}
