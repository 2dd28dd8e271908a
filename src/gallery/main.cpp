// The controls gallery: a window with one input control of every kind, for developers who
// build forms from them. With --log-messages each message box's text is also written to
// standard error as the box comes up.

#include "gallerywindow.h"

#include "toolkit/widgets/messageboxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QStyleFactory>
#include <cstdio>
#include <memory>

namespace {

// The message boxes' title: not the window's caption, so that the two are told apart.
const QString MessageTitle = QStringLiteral("Ovládací prvky");

// Writes the text of every message box that is shown.
class MessageLogger : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto *box = qobject_cast<QMessageBox *>(watched)) {
                std::fputs(qPrintable(messageLogLine(box->text()) + QLatin1Char('\n')), stderr);
                std::fflush(stderr);
            }
        }
        return false;
    }
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("controls-gallery"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    toolkit::setApplicationTitle(MessageTitle);
    if (QApplication::arguments().contains(QStringLiteral("--log-messages")))
        app.installEventFilter(new MessageLogger(&app));

    std::unique_ptr<TFormUkazka> form;
    try {
        form = std::make_unique<TFormUkazka>();
    } catch (const std::exception &e) {
        toolkit::ReportError(e);
        return 1;
    }
    form->show();
    return app.exec();
}
