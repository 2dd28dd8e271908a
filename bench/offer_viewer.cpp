// The offer viewer as the benchmark starts it (offer-viewer-for-bench): the program as the
// display tests start it (src/app/testbuild.h), which besides takes "--end-after-load=MS":
// it reports its first loaded page (benchcommon.h) and ends MS milliseconds later.

#include "benchcommon.h"

#include "app/testbuild.h"

#include <QCoreApplication>
#include <QString>
#include <QTimer>

#include <functional>
#include <utility>
#include <vector>

int main(int argc, char *argv[])
{
    std::vector<char *> arguments(argv, argv + argc);
    QString value;
    std::function<void(bool)> onFirstLoad;
    if (TestBuild::takeOption(arguments, "--end-after-load=", &value)) {
        const int endAfterLoadMs = value.toInt();
        onFirstLoad = [endAfterLoadMs](bool ok) {
            bench::reportFirstLoad(ok);
            QTimer::singleShot(endAfterLoadMs, qApp, &QCoreApplication::quit);
        };
    }
    int count = int(arguments.size());
    arguments.push_back(nullptr);
    return TestBuild::run(count, arguments.data(), std::move(onFirstLoad));
}
