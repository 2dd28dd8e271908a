#pragma once
// What the fuzz targets share: turning the fuzzer's bytes into the texts, numbers and choices
// an engine takes, and the checks of the invariants, which end the run with a message (a
// finding) when one does not hold.

#include <QChar>
#include <QString>

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace fuzzing {

// The characters the engines care about come often; any other UTF-16 unit now and then.
inline QChar pickChar(FuzzedDataProvider &data)
{
    static const char16_t common[] = u"0123456789_!.:,- 9900aA|\x2021\x0161\x010D\x0160xyzZ/#%";
    const auto choice = data.ConsumeIntegral<quint8>();
    if (choice < 230)
        return QChar(common[choice % (std::size(common) - 1)]);
    return QChar(data.ConsumeIntegral<char16_t>());
}

inline QString pickText(FuzzedDataProvider &data, int maxLength)
{
    const int length = data.ConsumeIntegralInRange<int>(0, maxLength);
    QString text;
    text.reserve(length);
    for (int i = 0; i < length && data.remaining_bytes() > 0; ++i)
        text += pickChar(data);
    return text;
}

[[noreturn]] inline void fail(const char *what, const QString &detail = {})
{
    std::fprintf(stderr, "invariant broken: %s\n  %s\n", what,
                 detail.toUtf8().left(2000).constData());
    std::abort();
}

inline void check(bool holds, const char *what, const QString &detail = {})
{
    if (!holds)
        fail(what, detail);
}

// Nothing but the toolkit's own errors (where the engine may raise them) may leave it.
[[noreturn]] inline void unexpectedException(const std::exception *e)
{
    fail("an exception that the engine must not raise",
         e ? QString::fromUtf8(e->what()) : QString());
}

} // namespace fuzzing
