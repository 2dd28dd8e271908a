#include "textfile.h"

#include "error.h"
#include "paths.h"

#include <QDir>

namespace toolkit {

namespace {

QString readFailure(const QFileDevice &file)
{
    return QStringLiteral("Chyba při čtení souboru %1.")
        .arg(QDir::toNativeSeparators(file.fileName()));
}

QString writeFailure(const QFileDevice &file)
{
    return QStringLiteral("Chyba při zápisu do souboru %1.")
        .arg(QDir::toNativeSeparators(file.fileName()));
}

} // namespace

bool LineReader::open(const QString &path)
{
    close();
    m_file.setFileName(resolvePath(path));
    return m_file.open(QIODevice::ReadOnly);
}

bool LineReader::readByte(char *byte)
{
    if (m_file.getChar(byte))
        return true;
    if (m_file.error() != QFileDevice::NoError)
        throw FileError(readFailure(m_file));
    return false;
}

QString LineReader::readLine()
{
    if (!m_file.isOpen())
        return {};
    QByteArray line;
    char byte = 0;
    while (readByte(&byte)) {
        if (byte == '\n')
            break;
        if (byte == '\r') {
            char next = 0;
            if (m_file.peek(&next, 1) == 1 && next == '\n')
                readByte(&next);
            else if (m_file.error() != QFileDevice::NoError)
                throw FileError(readFailure(m_file));
            break;
        }
        line.append(byte);
    }
    return decode1250(line);
}

bool LineReader::atEnd() const
{
    return !m_file.isOpen() || m_file.atEnd();
}

void LineReader::close()
{
    if (m_file.isOpen())
        m_file.close();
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
    m_open = m_file.open(QIODevice::WriteOnly);
    return m_open;
}

void LineWriter::writeLine(const QString &line)
{
    if (!m_open)
        return;
    const QByteArray bytes = encode1250(line) + "\r\n";
    if (m_file.write(bytes) != bytes.size())
        throw FileError(writeFailure(m_file));
}

bool LineWriter::commit()
{
    if (!m_open)
        return false;
    m_open = false;
    if (!m_file.commit())
        throw FileError(writeFailure(m_file));
    return true;
}

} // namespace toolkit
