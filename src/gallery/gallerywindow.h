// The form FormUkazka (class TFormUkazka, forms/Ukazka.dfm): the gallery's window.
#pragma once
// The gallery of the input controls, for developers who build forms from them: one field
// of every kind, each under a Czech label, read from its own form file. Closing the window
// writes its stored form, as the fields then stand, to standard output.

#include "toolkit/widgets/form.h"

#include <QString>

class TKEdit;

class TFormUkazka : public toolkit::Form {
    Q_OBJECT

public:
    explicit TFormUkazka(QWidget *parent = nullptr);

    TKEdit *KEditPoznamka = nullptr;

    // The window in the notation of the form file, as its fields stand now.
    QString storedForm() const;

public slots:
    void FormClose(QObject *Sender);
    void KEditPoznamkaClickButton(QObject *Sender);
};

// Makes the form classes that the gallery's form file names known to the form reader.
void registerGalleryClasses();

// The line written to standard error for a message box with this text: "message: " and the
// text on one line, a line feed inside it written as "\n".
QString messageLogLine(const QString &text);
