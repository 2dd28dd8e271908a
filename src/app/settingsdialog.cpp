// The form FormNastaveni (TFormNastaveni, forms/Unit_FormNastaveni.dfm): the settings dialog.
#include "settingsdialog.h"

#include "classregistration.h"
#include "formparts.h"
#include "refreshperiod.h"
#include "settingsfile.h"

#include "controls/k_box.h"
#include "controls/k_edit.h"
#include "toolkit/forms/formreader.h"

#include <QCheckBox>
#include <QPushButton>

TFormNastaveni *FormNastaveni = nullptr;

TFormNastaveni::TFormNastaveni(QWidget *parent) : toolkit::Form(parent)
{
    registerViewerClasses();
    toolkit::readFormFile(this, QStringLiteral(":/forms/Unit_FormNastaveni.dfm"));
    for (int i = 0; i < 6; ++i) {
        KEdit_UzivJm[i] = formPart<TKEdit>(this, QStringLiteral("KEdit_UzivJm%1").arg(i + 1));
        KEdit_Pobocka[i] = formPart<TKEdit>(this, QStringLiteral("KEdit_Pobocka%1").arg(i + 1));
    }
    CheckBoxAktualizace = formPart<QCheckBox>(this, QStringLiteral("CheckBoxAktualizace"));
    KComboBoxInterval = formPart<TKComboBox>(this, QStringLiteral("KComboBoxInterval"));
    BitBtn1 = formPart<QPushButton>(this, QStringLiteral("BitBtn1"));
}

void TFormNastaveni::SaveSettings()
{
    Unit1::SettingsFile settings;
    for (int i = 0; i < Unit1::SlotCount; ++i) {
        settings.accounts[i] = KEdit_UzivJm[i]->text();
        settings.branches[i] = KEdit_Pobocka[i]->text();
    }
    settings.automaticUpdate = CheckBoxAktualizace->isChecked();
    settings.period = KComboBoxInterval->Text();
    Unit1::writeSettingsFile(settings);
}

void TFormNastaveni::FormActivate(QObject *)
{
    KComboBoxInterval->setEnabled(CheckBoxAktualizace->isChecked());
}

void TFormNastaveni::CheckBoxAktualizaceClick(QObject *)
{
    KComboBoxInterval->setEnabled(CheckBoxAktualizace->isChecked());
}

void TFormNastaveni::FormClose(QObject *)
{
    SaveSettings();
}

void TFormNastaveni::BitBtn1Click(QObject *)
{
    close();
}

void TFormNastaveni::KComboBoxIntervalExit(QObject *)
{
    if (const auto period = Unit1::PeriodMilliseconds(KComboBoxInterval->Text()))
        emit refreshPeriodChosen(*period);
}
