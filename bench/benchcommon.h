#pragma once
// What the benchmark's programs share: the moment a program's first page has loaded is
// written to standard output as "loaded <ns> <ok>", <ns> on the monotonic clock that the
// runner reads before it starts the program, and the rows of the printed table.

#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <utility>
#include <vector>

namespace bench {

inline qint64 monotonicNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

inline void reportFirstLoad(bool ok)
{
    std::printf("loaded %lld %d\n", static_cast<long long>(monotonicNs()), ok ? 1 : 0);
    std::fflush(stdout);
}

struct Summary {
    double median = 0, min = 0, max = 0;
};

inline Summary summarize(std::vector<double> values)
{
    Summary s;
    if (values.empty())
        return s;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    s.median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    s.min = values.front();
    s.max = values.back();
    return s;
}

// Which way a figure is better: a cost (time, memory) is better low, a rate high. The ratio
// of a row is always A's cost over B's, so that above 1 means that A is the dearer one.
enum class Kind { Cost, Rate };

inline QString number(double v)
{
    if (v >= 1000)
        return QString::number(v, 'f', 0);
    if (v >= 100)
        return QString::number(v, 'f', 1);
    if (v >= 10)
        return QString::number(v, 'f', 2);
    return QString::number(v, 'f', 3);
}

inline QString cell(const Summary &s, const QString &unit)
{
    return QStringLiteral("%1 %2 (%3–%4)")
        .arg(number(s.median), unit, number(s.min), number(s.max));
}

// One row of the table: the figure, A and B with their median (min–max), the ratio, and the
// target with whether it is met. maxRatio <= 0 means the ratio has no target; an absolute
// target (`absoluteTarget` text) is then judged by `absoluteMet`.
struct Row {
    Row(QString figure, QString a, QString b, QString unit, Kind kind, std::vector<double> av,
        std::vector<double> bv)
        : figure(std::move(figure)), a(std::move(a)), b(std::move(b)), unit(std::move(unit)),
          kind(kind), av(std::move(av)), bv(std::move(bv))
    {
    }

    QString figure;
    QString a, b, unit;
    Kind kind = Kind::Cost;
    std::vector<double> av, bv;
    double maxRatio = 0;
    QString absoluteTarget;
    bool absoluteMet = true;
};

inline double ratioOf(const Row &row)
{
    const Summary a = summarize(row.av), b = summarize(row.bv);
    if (row.kind == Kind::Cost)
        return b.median > 0 ? a.median / b.median : 0;
    return a.median > 0 ? b.median / a.median : 0;
}

inline void printHeader()
{
    std::printf("| figure | A | B | A: median (min–max) | B: median (min–max) | pairs | ratio A/B "
                "| target | met |\n|---|---|---|---|---|---|---|---|---|\n");
    std::fflush(stdout);
}

inline void printRow(const Row &row)
{
    const double ratio = ratioOf(row);
    QString target, met;
    if (row.maxRatio > 0) {
        target = QStringLiteral("≤ %1").arg(row.maxRatio, 0, 'f', 2);
        met = ratio <= row.maxRatio ? QStringLiteral("yes") : QStringLiteral("NO");
    } else if (!row.absoluteTarget.isEmpty()) {
        target = row.absoluteTarget;
        met = row.absoluteMet ? QStringLiteral("yes") : QStringLiteral("NO");
    } else {
        target = met = QStringLiteral("–");
    }
    const QString line = QStringLiteral("| %1 | %2 | %3 | %4 | %5 | %6 | %7 | %8 | %9 |\n")
                             .arg(row.figure, row.a, row.b, cell(summarize(row.av), row.unit),
                                  cell(summarize(row.bv), row.unit),
                                  QString::number(qMin(row.av.size(), row.bv.size())),
                                  QString::number(ratio, 'f', 3), target, met);
    std::fputs(line.toUtf8().constData(), stdout);
    std::fflush(stdout);
}

} // namespace bench
