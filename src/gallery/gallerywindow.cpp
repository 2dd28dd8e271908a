// The form FormUkazka (class TFormUkazka, forms/Ukazka.dfm): the gallery's window.
#include "gallerywindow.h"

#include "controls/k_edit.h"
#include "controls/registercontrols.h"
#include "toolkit/forms/formreader.h"

#include <QFile>

TFormUkazka::TFormUkazka(QWidget *parent) : toolkit::Form(parent)
{
    // Registration must come first, because the form reader can only create the classes that the
    // form file names once they are registered.
    registerGalleryClasses();
    toolkit::readFormFile(this, QStringLiteral(":/gallery/Ukazka.dfm"));
    // This stays null when the form file has no child of that name, which the click handler
    // checks.
    KEditPoznamka = findChild<TKEdit *>(QStringLiteral("KEditPoznamka"));
}

QString TFormUkazka::storedForm() const
{
    return toolkit::writeForm(this);
}

void TFormUkazka::FormClose(QObject *)
{
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly))
        return;
    out.write(storedForm().toUtf8());
    out.flush();
}

void TFormUkazka::KEditPoznamkaClickButton(QObject *)
{
    if (KEditPoznamka)
        KEditPoznamka->setText(QStringLiteral("Stisknuto"));
}

void registerGalleryClasses()
{
    // The static flag makes repeated calls, one per window created, register the resource and
    // classes only once.
    static bool done = false;
    if (done)
        return;
    done = true;
    // The form file lives in the gallery library, which is static.
    Q_INIT_RESOURCE(gallery);
    registerControlClasses();
}

QString messageLogLine(const QString &text)
{
    // The copy is needed because replace changes the string in place; "a\nb" becomes "message:
    // a\\nb".
    return QStringLiteral("message: ") +
           QString(text).replace(QLatin1Char('\n'), QLatin1String("\\n"));
}
