// The form FormNastaveni (TFormNastaveni, forms/Unit_FormNastaveni.dfm): the settings dialog.
#include "settingsdialog.h"

#include "classregistration.h"
#include "formparts.h"
#include "refreshperiod.h"

#include "controls/k_box.h"
#include "controls/k_edit.h"
#include "toolkit/forms/formreader.h"

#include <QCheckBox>
#include <QPushButton>

// Stays null until the dialog is made.
TFormNastaveni *FormNastaveni = nullptr;

TFormNastaveni::TFormNastaveni(QWidget *parent) : toolkit::Form(parent)
{
    // The viewer's classes are registered before the form file that names them is read.
    registerViewerClasses();
    toolkit::readFormFile(this, QStringLiteral(":/forms/Unit_FormNastaveni.dfm"));
    // The parts are named from 1 in the form, so slot i holds KEdit_UzivJm(i+1) and
    // KEdit_Pobocka(i+1).
    for (int i = 0; i < Unit1::SlotCount; ++i) {
        KEdit_UzivJm[i] = formPart<TKEdit>(this, QStringLiteral("KEdit_UzivJm%1").arg(i + 1));
        KEdit_Pobocka[i] = formPart<TKEdit>(this, QStringLiteral("KEdit_Pobocka%1").arg(i + 1));
    }
    CheckBoxAktualizace = formPart<QCheckBox>(this, QStringLiteral("CheckBoxAktualizace"));
    KComboBoxInterval = formPart<TKComboBox>(this, QStringLiteral("KComboBoxInterval"));
    BitBtn1 = formPart<QPushButton>(this, QStringLiteral("BitBtn1"));
}

void TFormNastaveni::showSettings(const Unit1::SettingsFile &settings)
{
    for (int i = 0; i < Unit1::SlotCount; ++i) {
        KEdit_UzivJm[i]->setText(settings.accounts[i]);
        KEdit_Pobocka[i]->setText(settings.branches[i]);
    }
    // Setting the tick here does not enable or disable the period box; that happens only in
    // FormActivate or on a click.
    CheckBoxAktualizace->setChecked(settings.automaticUpdate);
    KComboBoxInterval->setText(settings.period);
}

Unit1::SettingsFile TFormNastaveni::settings() const
{
    Unit1::SettingsFile shown;
    for (int i = 0; i < Unit1::SlotCount; ++i) {
        shown.accounts[i] = KEdit_UzivJm[i]->text();
        shown.branches[i] = KEdit_Pobocka[i]->text();
    }
    shown.automaticUpdate = CheckBoxAktualizace->isChecked();
    // Text() is the period as typed, whether or not it matches an item.
    shown.period = KComboBoxInterval->Text();
    return shown;
}

void TFormNastaveni::SaveSettings()
{
    Unit1::writeSettingsFile(settings());
}

void TFormNastaveni::FormActivate(QObject *)
{
    // Each activation brings the period box back in line with the tick, whatever state it was left
    // in.
    KComboBoxInterval->setEnabled(CheckBoxAktualizace->isChecked());
}

void TFormNastaveni::CheckBoxAktualizaceClick(QObject *)
{
    KComboBoxInterval->setEnabled(CheckBoxAktualizace->isChecked());
}

void TFormNastaveni::FormClose(QObject *)
{
    // Every close writes the file, including one from the window frame; BitBtn1 only closes.
    SaveSettings();
}

void TFormNastaveni::BitBtn1Click(QObject *)
{
    close();
}

void TFormNastaveni::KComboBoxIntervalExit(QObject *)
{
    // A text that is no whole number throws ConvertError out of this slot; an unusable number
    // sends nothing.
    if (const auto period = Unit1::PeriodMilliseconds(KComboBoxInterval->Text()))
        emit refreshPeriodChosen(*period);
}
