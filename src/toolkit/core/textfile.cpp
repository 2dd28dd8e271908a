#include "textfile.h"

#include "error.h"
#include "paths.h"

#include <QDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace toolkit {

namespace {

QString readFailure(const QString &path)
{
    return QStringLiteral("Chyba při čtení souboru %1.").arg(QDir::toNativeSeparators(path));
}

QString writeFailure(const QFileDevice &file)
{
    return QStringLiteral("Chyba při zápisu do souboru %1.")
        .arg(QDir::toNativeSeparators(file.fileName()));
}

constexpr qint64 ReadBlockSize = 64 * 1024;

// Opens the path for reading when it names a regular file (a link to one included). The
// check is made on the opened descriptor, and the open itself does not wait: opening a
// FIFO for reading would otherwise block until a writer came.
int openRegularFile(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat info = {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

} // namespace

bool LineReader::open(const QString &path)
{
    close();
    m_path = resolvePath(path);
    const int fd = openRegularFile(m_path);
    if (fd < 0)
        return false;
    if (!m_file.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered,
                     QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

bool LineReader::fill()
{
    m_buffer.resize(ReadBlockSize);
    const qint64 count = m_file.read(m_buffer.data(), ReadBlockSize);
    if (count < 0)
        throw FileError(readFailure(m_path));
    m_buffer.resize(count);
    m_next = 0;
    return count > 0;
}

QString LineReader::readLine(qsizetype maxLength)
{
    if (!m_file.isOpen())
        return {};
    QByteArray line;
    bool endedByCr = false;
    for (;;) {
        if (m_next >= m_buffer.size() && !fill())
            break;
        if (endedByCr) { // a CR LF pair is one line end, even across two blocks
            if (m_buffer.at(m_next) == '\n')
                ++m_next;
            break;
        }
        const char *data = m_buffer.constData();
        qsizetype end = m_next;
        while (end < m_buffer.size() && data[end] != '\n' && data[end] != '\r')
            ++end;
        const qsizetype room = qMax<qsizetype>(0, maxLength - line.size());
        line.append(data + m_next, qMin(end - m_next, room));
        if (end == m_buffer.size()) {
            m_next = end;
            continue;
        }
        m_next = end + 1;
        if (data[end] == '\n')
            break;
        endedByCr = true;
    }
    return decode1250(line);
}

bool LineReader::atEnd()
{
    if (!m_file.isOpen())
        return true;
    return m_next >= m_buffer.size() && !fill();
}

void LineReader::close()
{
    if (m_file.isOpen())
        m_file.close();
    m_buffer.clear();
    m_next = 0;
}

LineWriter::~LineWriter()
{
    if (m_open)
        m_file.cancelWriting();
}

bool LineWriter::open(const QString &path)
{
    if (m_open)
        m_file.cancelWriting();
    m_file.setFileName(resolvePath(path));
    // Unbuffered, so that a write the disk refuses fails at once and not unseen at commit.
    m_open = m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    return m_open;
}

void LineWriter::writeLine(const QString &line)
{
    if (!m_open)
        return;
    const QByteArray bytes = encode1250(line) + "\r\n";
    if (m_file.write(bytes) != bytes.size())
        throw FileError(writeFailure(m_file)); // the destructor then cancels the save
}

bool LineWriter::commit()
{
    if (!m_open)
        return false;
    m_open = false;
    // QSaveFile can report a commit as done after a write that failed, and then put the
    // short file in place of the old one: a failure seen here keeps the old file.
    if (!m_file.flush() || m_file.error() != QFileDevice::NoError) {
        m_file.cancelWriting();
        throw FileError(writeFailure(m_file));
    }
    if (!m_file.commit())
        throw FileError(writeFailure(m_file));
    return true;
}

} // namespace toolkit
