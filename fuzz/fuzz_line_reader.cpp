// The Windows-1250 line reader over any bytes, with any limit on what a line keeps; a long
// first line may put the rest of the bytes across the reader's block boundary.
//
// Invariants: the lines are those of the bytes split at CR LF, LF and lone CR, each cut to
// the limit and decoded; past the last line every line reads empty and the reader is at its
// end; decoding and encoding a line gives its bytes back. Nothing but FileError is thrown.

#include "fuzz_input.h"

#include "toolkit/core/error.h"
#include "toolkit/core/textfile.h"

#include <QByteArray>
#include <QList>

#include <sys/mman.h>
#include <unistd.h>

using fuzzing::check;

namespace {

QList<QByteArray> splitLines(const QByteArray &bytes)
{
    QList<QByteArray> lines;
    QByteArray line;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes.at(i);
        if (c == '\r' || c == '\n') {
            lines.append(line);
            line.clear();
            if (c == '\r' && i + 1 < bytes.size() && bytes.at(i + 1) == '\n')
                ++i;
        } else {
            line.append(c);
        }
    }
    if (!line.isEmpty())
        lines.append(line);
    return lines;
}

// One file in memory for the whole run; the reader opens it by its path.
int memoryFile()
{
    static const int fd = ::memfd_create("fuzz-lines", MFD_CLOEXEC);
    return fd;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    FuzzedDataProvider data(bytes, size);
    const qsizetype maxLength = data.ConsumeBool() ? toolkit::LineReader::DefaultMaxLineLength
                                                   : data.ConsumeIntegralInRange<qsizetype>(0, 300);
    const int padding = data.ConsumeBool() ? 65536 - data.ConsumeIntegralInRange<int>(0, 8) : 0;
    const std::string rest = data.ConsumeRemainingBytesAsString();
    const QByteArray content =
        QByteArray(padding, 'x') + QByteArray(rest.data(), qsizetype(rest.size()));

    const int fd = memoryFile();
    check(fd >= 0, "a file in memory");
    check(::ftruncate(fd, 0) == 0 && ::pwrite(fd, content.constData(), size_t(content.size()), 0) ==
                                         ssize_t(content.size()),
          "the bytes are written");
    const QString path = QStringLiteral("/proc/self/fd/%1").arg(fd);

    try {
        toolkit::LineReader reader;
        check(reader.open(path), "the file opens");
        const QList<QByteArray> expected = splitLines(content);
        for (const QByteArray &line : expected) {
            check(!reader.atEnd(), "a line is left to read");
            const QString read = reader.readLine(maxLength);
            check(read == toolkit::decode1250(line.left(maxLength)),
                  "a line is read as its bytes cut to the limit", read.left(200));
            check(toolkit::encode1250(read) == line.left(maxLength),
                  "a line encodes back to its bytes");
        }
        check(reader.atEnd(), "the reader is at its end after the last line");
        check(reader.readLine(maxLength).isEmpty(), "a line the file lacks reads empty");
    } catch (const toolkit::FileError &) {
        fuzzing::fail("a regular file in memory reads without an error");
    } catch (const std::exception &e) {
        fuzzing::unexpectedException(&e);
    } catch (...) {
        fuzzing::unexpectedException(nullptr);
    }
    return 0;
}
