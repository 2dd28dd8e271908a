// Windows-1250 line files and the case-blind lookup of the installation's paths.

#include "toolkit/core/error.h"
#include "toolkit/core/paths.h"
#include "toolkit/core/textfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace toolkit;

namespace {

// An unreadable file gives an empty array, which then fails any comparison with expected content.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// As a void helper, a failed check here only leaves this function; the test is marked failed and
// carries on.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The marker line stands for a failed open, because an unopened reader returns empty lines that
// would match the empty-file row.
QStringList readLines(const QString &path, int count)
{
    LineReader reader;
    if (!reader.open(path))
        return {QStringLiteral("<not opened>")};
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines.append(reader.readLine());
    return lines;
}

} // namespace

class TstTextFile : public QObject {
    Q_OBJECT

private slots:
    void czechLettersReadAndWrittenBackByteForByte();
    void lineEnds_data();
    void lineEnds();
    void missingLinesReadEmpty();
    void linesAreWrittenWithCrLf();
    void unopenableFilesAreSkipped();
    void encode_data();
    void encode();
    void everyByteSurvivesDecodeAndEncode();
    void uncommittedWriterLeavesOldFileWhole();
    void readErrorInOpenedFileRaises();
    void resolvePath_data();
    void resolvePath();
    void fileExistsIgnoresCase();
    void programFolderCanBeOverridden();

private:
    // Shared by all tests and data rows; fixed names such as ends.txt are overwritten on each row.
    QTemporaryDir m_dir;
};

void TstTextFile::czechLettersReadAndWrittenBackByteForByte()
{
    const QString fixture = QStringLiteral(FIXTURES_DIR "/czech_1250.txt");
    const QStringList expected{
        QStringLiteral("ěščřžýáíéúůťďňĚŠČŘŽÝÁÍÉÚŮŤĎŇ"),
        QStringLiteral("Příliš žluťoučký kůň úpěl ďábelské ódy"),
        QString(),
        QStringLiteral("poslední řádek"),
    };
    LineReader reader;
    QVERIFY(reader.open(fixture));
    QStringList lines;
    // atEnd is true right after the last line ending, so the loop collects the four lines, the
    // empty third one included, and no extra empty entry.
    while (!reader.atEnd())
        lines.append(reader.readLine());
    QCOMPARE(lines, expected);

    const QString copy = m_dir.filePath(QStringLiteral("copy.txt"));
    LineWriter writer;
    QVERIFY(writer.open(copy));
    for (const QString &line : lines)
        writer.writeLine(line);
    QVERIFY(writer.commit());
    // Identical bytes imply the fixture ends each line, the last too, with CR LF, as the writer
    // does.
    QCOMPARE(readBytes(copy), readBytes(fixture));
}

void TstTextFile::lineEnds_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    const QStringList ab{QStringLiteral("a"), QStringLiteral("b"), QString()};
    // An unterminated last line is still a line; the third read, past the end, gives an empty
    // string.
    QTest::newRow("CR LF") << QByteArray("a\r\nb") << ab;
    QTest::newRow("LF") << QByteArray("a\nb\n") << ab;
    QTest::newRow("lone CR") << QByteArray("a\rb\r") << ab;
    // A CR joins only with an LF right after it; here the first CR ends "a" and the CR LF then
    // ends an empty line.
    QTest::newRow("CR then CR LF is an empty line")
        << QByteArray("a\r\r\nb") << QStringList{"a", "", "b"};
    QTest::newRow("LF CR is two line ends") << QByteArray("a\n\rb") << QStringList{"a", "", "b"};
    // Reading an empty file is not an error; each read is empty.
    QTest::newRow("empty file") << QByteArray() << QStringList{"", "", ""};
}

void TstTextFile::lineEnds()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    const QString path = m_dir.filePath(QStringLiteral("ends.txt"));
    writeBytes(path, bytes);
    // Exactly the expected number of reads is made for each row.
    QCOMPARE(readLines(path, lines.size()), lines);
}

void TstTextFile::missingLinesReadEmpty()
{
    const QString path = m_dir.filePath(QStringLiteral("short.txt"));
    writeBytes(path, "1\r\n2\r\n");
    LineReader reader;
    QVERIFY(reader.open(path));
    QCOMPARE(reader.readLine(), QStringLiteral("1"));
    QVERIFY(!reader.atEnd());
    QCOMPARE(reader.readLine(), QStringLiteral("2"));
    // The end is reported once the last line ending is read, and later reads return empty strings.
    QVERIFY(reader.atEnd());
    QCOMPARE(reader.readLine(), QString());
    QCOMPARE(reader.readLine(), QString());
}

void TstTextFile::linesAreWrittenWithCrLf()
{
    const QString path = m_dir.filePath(QStringLiteral("written.txt"));
    writeBytes(path, "old content that is replaced");
    LineWriter writer;
    QVERIFY(writer.open(path));
    writer.writeLine(QStringLiteral("Brno"));
    writer.writeLine(QString());
    writer.writeLine(QStringLiteral("č"));
    QVERIFY(writer.commit());
    // The shorter new content leaves nothing of the old, and each line, the empty one included,
    // ends in CR LF.
    QCOMPARE(readBytes(path), QByteArray("Brno\r\n\r\n\xE8\r\n"));
}

void TstTextFile::unopenableFilesAreSkipped()
{
    LineReader reader;
    QVERIFY(!reader.open(m_dir.filePath(QStringLiteral("missing.txt"))));
    // After a failed open the reader is at its end, so a read loop ends at once.
    QVERIFY(reader.atEnd());
    QCOMPARE(reader.readLine(), QString());
    QVERIFY(!reader.open(m_dir.path())); // a folder

    LineWriter writer;
    QVERIFY(!writer.open(m_dir.filePath(QStringLiteral("no/such/folder/file.txt"))));
    // A write after a failed open is accepted and lost; only commit reports the failure.
    writer.writeLine(QStringLiteral("lost"));
    QVERIFY(!writer.commit());
}

void TstTextFile::encode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("ASCII") << QStringLiteral("Abc 1,5") << QByteArray("Abc 1,5");
    QTest::newRow("Czech") << QStringLiteral("Žluť") << QByteArray("\x8Elu\x9D");
    QTest::newRow("euro and middle dot") << QStringLiteral("€·") << QByteArray("\x80\xB7");
    // Each character outside the code page turns into one question mark, a surrogate pair
    // included.
    QTest::newRow("n with tilde is missing") << QStringLiteral("año") << QByteArray("a?o");
    QTest::newRow("CJK is missing") << QStringLiteral("日本") << QByteArray("??");
    QTest::newRow("beyond the basic plane is one character")
        << QStringLiteral("a😀b") << QByteArray("a?b");
}

void TstTextFile::encode()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(encode1250(text), bytes);

    const QString path = m_dir.filePath(QStringLiteral("encoded.txt"));
    LineWriter writer;
    QVERIFY(writer.open(path));
    writer.writeLine(text);
    QVERIFY(writer.commit());
    // The file holds the same bytes that encode1250 gives, followed by CR LF.
    QCOMPARE(readBytes(path), bytes + "\r\n");
}

void TstTextFile::everyByteSurvivesDecodeAndEncode()
{
    QByteArray all;
    for (int byte = 0; byte < 256; ++byte)
        all.append(static_cast<char>(byte));
    const QString text = decode1250(all);
    // A size of 256 means one character per byte.
    QCOMPARE(text.size(), 256);
    QCOMPARE(text.at(0x81), QChar(0x81));
    QCOMPARE(text.at(0x8A), QChar(0x0160)); // Š
    // The round trip restores all 256 bytes, byte 0x81 included, which decodes to the character of
    // the same value.
    QCOMPARE(encode1250(text), all);
}

void TstTextFile::uncommittedWriterLeavesOldFileWhole()
{
    const QString path = m_dir.filePath(QStringLiteral("kept.txt"));
    writeBytes(path, "old\r\n");
    {
        LineWriter writer;
        QVERIFY(writer.open(path));
        writer.writeLine(QStringLiteral("new"));
    }
    // Without commit the file keeps its old bytes even after the writer is destroyed.
    QCOMPARE(readBytes(path), QByteArray("old\r\n"));
}

void TstTextFile::readErrorInOpenedFileRaises()
{
    // Reading the start of the own address space fails with an input error on Linux.
    LineReader reader;
    // Skipped, not failed, where this file cannot be opened; the error must come from the read,
    // not from the open.
    if (!reader.open(QStringLiteral("/proc/self/mem")))
        QSKIP("no /proc/self/mem to read from");
    try {
        reader.readLine();
        QFAIL("no error raised");
    } catch (const FileError &error) {
        // The message must include the path of the file.
        QVERIFY2(error.message().contains(QStringLiteral("/proc/self/mem")),
                 qPrintable(error.message()));
    }
}

void TstTextFile::resolvePath_data()
{
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QString>("found");
    // Components are matched regardless of case against the tree that resolvePath builds for every
    // row.
    QTest::newRow("exact") << "INST/Prg/Firmy_Prenos.txt"
                           << "INST/Prg/Firmy_Prenos.txt";
    QTest::newRow("other case everywhere") << "inst/PRG/firmy_prenos.TXT"
                                           << "INST/Prg/Firmy_Prenos.txt";
    QTest::newRow("folder only") << "inst/prg"
                                 << "INST/Prg";
    QTest::newRow("missing file keeps its name in the found folder") << "inst/prg/New_File.txt"
                                                                     << "INST/Prg/New_File.txt";
    // From the first component that does not exist on, the rest is kept as asked.
    QTest::newRow("missing folder keeps the rest") << "inst/Data/firmy_prenos.txt"
                                                   << "INST/Data/firmy_prenos.txt";
    // "." and ".." stay as they are, while the components around them are still corrected.
    QTest::newRow("dot components") << "inst/./prg/../PRG/route.DDD"
                                    << "INST/./Prg/../Prg/Route.ddd";
}

void TstTextFile::resolvePath()
{
    QFETCH(QString, asked);
    QFETCH(QString, found);
    // mkpath succeeds even when the folders already exist from an earlier row.
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("INST/Prg")));
    writeBytes(m_dir.filePath(QStringLiteral("INST/Prg/Firmy_Prenos.txt")), "x\r\n");
    writeBytes(m_dir.filePath(QStringLiteral("INST/Prg/Route.ddd")), "y\r\n");
    const QString root = m_dir.path() + QLatin1Char('/');
    // The root is part of both sides and exists in this exact case, so only what follows it has to
    // be corrected.
    QCOMPARE(toolkit::resolvePath(root + asked), root + found);
}

void TstTextFile::fileExistsIgnoresCase()
{
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("INST/Prg")));
    writeBytes(m_dir.filePath(QStringLiteral("INST/Prg/Firmy_Prenos.txt")), "Novak\r\n");
    const QString asked = m_dir.filePath(QStringLiteral("inst/PRG/firmy_prenos.TXT"));
    // Case is ignored for files; a folder is no file for fileExists but is one for folderExists.
    QVERIFY(fileExists(asked));
    QVERIFY(!fileExists(m_dir.filePath(QStringLiteral("inst/prg"))));
    QVERIFY(folderExists(m_dir.filePath(QStringLiteral("inst/prg"))));
    QVERIFY(!fileExists(m_dir.filePath(QStringLiteral("inst/prg/missing.txt"))));
    // LineReader finds the file through the wrong-case path as well.
    QCOMPARE(readLines(asked, 1), QStringList{QStringLiteral("Novak")});
}

void TstTextFile::programFolderCanBeOverridden()
{
    QVERIFY(programFolder().endsWith(QLatin1Char('/')));
    setProgramFolderOverride(m_dir.path());
    // The override gets a trailing slash added; an empty override restores the program's own
    // folder, and it is cleared before the test ends so later code sees the default.
    QCOMPARE(programFolder(), m_dir.path() + QLatin1Char('/'));
    setProgramFolderOverride(QString());
    QCOMPARE(programFolder(), QCoreApplication::applicationDirPath() + QLatin1Char('/'));
}

QTEST_GUILESS_MAIN(TstTextFile)
#include "tst_textfile.moc"
