// The form FormLemvary (class TFormLemvary, forms/Unit1.dfm): the program's main window.
#pragma once
// The main window: the offer of the chosen branch in the web view, the branch box, the
// history and refresh buttons, the update stamp, and the button of the settings dialog.

#include "toolkit/widgets/form.h"

class QFrame;
class QLabel;
class QPushButton;
class QTimer;
class TKComboBox;
class WebBrowser;

class TFormLemvary : public toolkit::Form {
    Q_OBJECT

public:
    explicit TFormLemvary(QWidget *parent = nullptr);

    QFrame *Panel1 = nullptr;
    QFrame *Panel2 = nullptr;
    QFrame *Panel3 = nullptr;
    QFrame *Panel4 = nullptr;
    QPushButton *BitBtn1 = nullptr; // "Zpět": the page before in the view's history
    QPushButton *BitBtn2 = nullptr; // "Nastavení": opens the settings dialog
    QPushButton *BitBtn3 = nullptr; // "Dopředu": the page after in the history
    QPushButton *BitBtn4 = nullptr; // "Stop": stops the load in progress
    QPushButton *BitBtn6 = nullptr; // "Aktualizuj": reloads the offer, renews the stamp
    QWidget *Shape1 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *LabelAktualizace = nullptr;
    TKComboBox *KComboBoxPobocka = nullptr;
    WebBrowser *WebBrowser1 = nullptr;
    QTimer *Timer1 = nullptr;

    // Sets CurrentUser from the branch box's text and opens that account's offer.
    void ShowChosenBranch();
    // Opens the offer page of CurrentUser; a failure is an error. With no account to ask
    // for (CurrentUser empty, or all branches with the first account empty) the view shows
    // NoBranchNote instead, and nothing is asked of the server.
    void NavigateToCurrentUser();
    // The program's own note that no branch is chosen, in the view.
    void ShowNoBranchNote();
    // Reads the user list and the settings file; hands the settings, with the installation's
    // own accounts, to the settings dialog, and fills the branch box and sets the timer from
    // the same values.
    void LoadSettings();
    // Chooses the last shown branch again and opens the last shown offer (lastview.h).
    void LoadLastView();
    // Stores CurrentUser and the branch box's text as the last view.
    void SaveLastView();
    // Writes the update stamp and reloads the page shown now; failures are ignored.
    void RefreshOffer();
    // "Aktualizováno: <date> (<time>)" for the current date and time.
    void UpdateStamp();

public slots:
    void FormShow(QObject *Sender);
    void FormClose(QObject *Sender);
    void BitBtn1Click(QObject *Sender);
    void BitBtn2Click(QObject *Sender);
    void BitBtn3Click(QObject *Sender);
    void BitBtn4Click(QObject *Sender);
    void BitBtn6Click(QObject *Sender);
    void Timer1Timer(QObject *Sender);
    void KComboBoxPobockaChange(QObject *Sender);
};

struct ProgramPage;
// The note the view shows while no branch is chosen: what to do, in Czech.
extern const ProgramPage NoBranchNote;

// The application's main window, made first at start.
extern TFormLemvary *FormLemvary;

// Makes the program's two windows: the main window (FormLemvary) first, so that it is the
// application's main window, then the settings dialog (FormNastaveni), hidden, as its child.
// A refresh period chosen in the dialog goes to the main window's timer.
void createViewerWindows();
