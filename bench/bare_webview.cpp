// The anchor of the start, memory and idle figures: the least a program can be that shows
// one web page. It loads the address given as its first argument in a web view of the size
// of the offer viewer's browser, reports the first loadFinished, and ends the given number
// of milliseconds later (second argument; without one it stays).

#include "benchcommon.h"

#include <QApplication>
#include <QTimer>
#include <QWebEngineView>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    QWebEngineView view;
    view.resize(786, 520); // the offer viewer's browser in its 794 × 620 window
    QObject::connect(
        &view, &QWebEngineView::loadFinished, &app,
        [&](bool ok) {
            bench::reportFirstLoad(ok);
            if (args.size() > 2)
                QTimer::singleShot(args.at(2).toInt(), &app, &QCoreApplication::quit);
        },
        Qt::SingleShotConnection);
    view.load(QUrl(args.value(1)));
    view.show();
    return app.exec();
}
