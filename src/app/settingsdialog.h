// The form FormNastaveni (TFormNastaveni, forms/Unit_FormNastaveni.dfm): the settings dialog.
#pragma once
// The settings dialog: the six accounts of the installation, a branch name for each, and
// the automatic update with its period. It is handed the settings to show and gives back
// what it shows, as a SettingsFile; closing it writes the settings file. A period chosen in
// its period box is sent to whoever keeps the refresh timer (the main window).

#include "settingsfile.h"

#include "toolkit/widgets/form.h"

#include <array>

class QCheckBox;
class QPushButton;
class TKComboBox;
class TKEdit;

class TFormNastaveni : public toolkit::Form {
    Q_OBJECT

public:
    explicit TFormNastaveni(QWidget *parent = nullptr);

    std::array<TKEdit *, Unit1::SlotCount> KEdit_UzivJm{};
    std::array<TKEdit *, Unit1::SlotCount> KEdit_Pobocka{};
    QCheckBox *CheckBoxAktualizace = nullptr;
    TKComboBox *KComboBoxInterval = nullptr;
    QPushButton *BitBtn1 = nullptr; // "Uložit - zavřít": closes the dialog, which saves it

    // Shows these settings: the accounts, the branch names, the tick of the automatic update
    // (its click handler enables the period box) and the period, chosen in the period box
    // when it is one of its items and else no item.
    void showSettings(const Unit1::SettingsFile &settings);
    // What the dialog shows now, as the settings file holds it.
    Unit1::SettingsFile settings() const;

    // Writes On_Line_Config.ddd in the program's folder from what the dialog shows.
    void SaveSettings();

signals:
    // Sent on leaving the period box when its text is a usable period, in milliseconds. A
    // text that is no whole number raises toolkit::ConvertError instead, and a whole number
    // that is no usable period sends nothing.
    void refreshPeriodChosen(int milliseconds);

public slots:
    void FormActivate(QObject *Sender);
    void FormClose(QObject *Sender);
    void BitBtn1Click(QObject *Sender);
    void CheckBoxAktualizaceClick(QObject *Sender);
    void KComboBoxIntervalExit(QObject *Sender);
};

extern TFormNastaveni *FormNastaveni;
