#pragma once
// The stored files' lines as the program writes them: each ended by CR LF.

#include <QByteArray>
#include <QList>

inline QByteArray crlf(const QList<QByteArray> &lines)
{
    QByteArray bytes;
    for (const QByteArray &line : lines)
        bytes += line + "\r\n";
    return bytes;
}
