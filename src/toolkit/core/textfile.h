#pragma once
// Line files in the Windows-1250 code page, as the dealer's installation and our own stored
// files are kept: CR LF line ends on writing; CR LF, LF or a lone CR accepted on reading.
// A file that does not exist or cannot be opened or created is skipped silently (open gives
// false); an input or output error once the file is open raises FileError.
//
// Only regular files are read: a FIFO, a device or a folder in a file's place reads as a
// missing file, so that no such thing can block the GUI thread or fill the memory. A line
// keeps at most a bounded number of bytes; the rest of it is skipped as it is read.

#include <QByteArray>
#include <QFile>
#include <QSaveFile>
#include <QString>

namespace toolkit {

// Windows-1250 bytes to text. The five bytes the code page leaves undefined (0x81, 0x83,
// 0x88, 0x90, 0x98) become U+0081 and so on, so that they survive a read and a write.
QString decode1250(const QByteArray &bytes);
// Text to Windows-1250 bytes; a character the code page lacks becomes "?".
QByteArray encode1250(const QString &text);

class LineReader {
public:
    // What one line keeps by default. None of the files the program reads has a line that
    // needs more than a few kilobytes; a longer one is cut here.
    static constexpr qsizetype DefaultMaxLineLength = 64 * 1024;

    LineReader() = default;
    ~LineReader() = default;
    LineReader(const LineReader &) = delete;
    LineReader &operator=(const LineReader &) = delete;

    // Opens the file for reading (the path goes through resolvePath first). False, without
    // a message, when it does not exist or cannot be opened.
    bool open(const QString &path);
    // The next line without its line end, cut to its first maxLength bytes (the rest of the
    // line is skipped). Past the end of the file (or when no file is open) an empty text: a
    // line that the file lacks reads as empty.
    QString readLine(qsizetype maxLength = DefaultMaxLineLength);
    bool atEnd();
    void close();

private:
    // Refills the buffer; false at the end of the file.
    bool fill();

    QFile m_file;
    QString m_path;
    QByteArray m_buffer;
    qsizetype m_next = 0; // the first byte of m_buffer not yet read
};

class LineWriter {
public:
    LineWriter() = default;
    // A writer that was not committed leaves the old file as it was.
    ~LineWriter();
    LineWriter(const LineWriter &) = delete;
    LineWriter &operator=(const LineWriter &) = delete;

    // Starts replacing the file (the path goes through resolvePath first). False, without a
    // message, when it cannot be created.
    bool open(const QString &path);
    // Writes the line and CR LF. Does nothing when no file is open.
    void writeLine(const QString &line);
    // Puts the written file in place of the old one. False when no file was open (nothing
    // was written); a save that fails (a full disk included) raises FileError and leaves
    // the old file whole.
    bool commit();

private:
    QSaveFile m_file;
    bool m_open = false;
};

} // namespace toolkit
