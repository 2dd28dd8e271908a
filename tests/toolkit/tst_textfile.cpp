// Windows-1250 line files and the case-blind lookup of the installation's paths.

#include "toolkit/core/error.h"
#include "toolkit/core/paths.h"
#include "toolkit/core/textfile.h"

#include "smallfs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace toolkit;

namespace {

// Returns an empty array when the file cannot be opened, so a comparison against expected content
// then fails instead of stopping the test.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// QVERIFY and QCOMPARE return only from this helper; a failure is still recorded against the
// running test, which goes on with whatever was written.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A failed open yields the marker line instead of count empty strings, because an unopened reader
// also returns empty lines and would otherwise match rows such as the empty file.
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
    void onlyRegularFilesAreRead_data();
    void onlyRegularFilesAreRead();
    void longLinesAreCut_data();
    void longLinesAreCut();
    void fullDiskLeavesTheOldFileWhole();
    void resolvePath_data();
    void resolvePath();
    void fileExistsIgnoresCase();
    void programFolderCanBeOverridden();

private:
    // One temporary folder serves every test and every data row, so fixed file names such as
    // ends.txt are overwritten from row to row.
    QTemporaryDir m_dir;
};

// Reading stops as soon as atEnd turns true after the last terminated line, so no trailing empty
// entry is added, while the empty third line is kept as a line of its own.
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
    while (!reader.atEnd())
        lines.append(reader.readLine());
    QCOMPARE(lines, expected);

    const QString copy = m_dir.filePath(QStringLiteral("copy.txt"));
    LineWriter writer;
    QVERIFY(writer.open(copy));
    for (const QString &line : lines)
        writer.writeLine(line);
    QVERIFY(writer.commit());
    // Equal bytes mean the fixture ends every line, the last one included, with CR LF, because the
    // writer adds that ending after each line it is given.
    QCOMPARE(readBytes(copy), readBytes(fixture));
}

void TstTextFile::lineEnds_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    const QStringList ab{QStringLiteral("a"), QStringLiteral("b"), QString()};
    // Each row makes three reads here: "a", "b" and then an empty string, whether or not the last
    // line has an ending; an unterminated last line is still read as a line.
    QTest::newRow("CR LF") << QByteArray("a\r\nb") << ab;
    QTest::newRow("LF") << QByteArray("a\nb\n") << ab;
    QTest::newRow("lone CR") << QByteArray("a\rb\r") << ab;
    // The CR ends "a" and the following CR LF ends an empty line, so a CR is joined only with an
    // LF that follows it directly.
    QTest::newRow("CR then CR LF is an empty line")
        << QByteArray("a\r\r\nb") << QStringList{"a", "", "b"};
    QTest::newRow("LF CR is two line ends") << QByteArray("a\n\rb") << QStringList{"a", "", "b"};
    // An empty file opens, and every read from it gives an empty string rather than an error.
    QTest::newRow("empty file") << QByteArray() << QStringList{"", "", ""};
}

void TstTextFile::lineEnds()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    const QString path = m_dir.filePath(QStringLiteral("ends.txt"));
    writeBytes(path, bytes);
    // readLines makes exactly as many reads as the row expects lines, so further lines in the file
    // would go unnoticed.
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
    // atEnd becomes true as soon as the last line ending is consumed, not after one more read, and
    // reads past the end keep returning empty strings.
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
    // The longer old content leaves no tail behind, and every line, the empty and the last one
    // included, ends with CR LF.
    QCOMPARE(readBytes(path), QByteArray("Brno\r\n\r\n\xE8\r\n"));
}

void TstTextFile::unopenableFilesAreSkipped()
{
    LineReader reader;
    // A failed open leaves the reader at its end, so a caller's read loop simply ends with no
    // lines.
    QVERIFY(!reader.open(m_dir.filePath(QStringLiteral("missing.txt"))));
    QVERIFY(reader.atEnd());
    QCOMPARE(reader.readLine(), QString());
    QVERIFY(!reader.open(m_dir.path())); // a folder

    LineWriter writer;
    QVERIFY(!writer.open(m_dir.filePath(QStringLiteral("no/such/folder/file.txt"))));
    // Writing after a failed open is accepted and has no effect; only commit reports the failure.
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
    // A character the code page lacks becomes one question mark per character.
    QTest::newRow("n with tilde is missing") << QStringLiteral("año") << QByteArray("a?o");
    QTest::newRow("CJK is missing") << QStringLiteral("日本") << QByteArray("??");
    // The emoji takes two UTF-16 units in the QString but still yields a single question mark.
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
    // The writer encodes a line exactly as encode1250 does and then appends CR LF.
    QCOMPARE(readBytes(path), bytes + "\r\n");
}

void TstTextFile::everyByteSurvivesDecodeAndEncode()
{
    QByteArray all;
    for (int byte = 0; byte < 256; ++byte)
        all.append(static_cast<char>(byte));
    const QString text = decode1250(all);
    // One character per byte: decoding neither merges nor drops bytes.
    QCOMPARE(text.size(), 256);
    QCOMPARE(text.at(0x81), QChar(0x81));
    QCOMPARE(text.at(0x8A), QChar(0x0160)); // Š
    // Byte 0x81 comes back as the character of the same value while 0x8A maps elsewhere, and
    // encoding all 256 characters restores the exact byte sequence.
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
    // The writer was destroyed inside the braces without commit, and the file still holds its old
    // bytes, so written lines reach the target only on commit.
    QCOMPARE(readBytes(path), QByteArray("old\r\n"));
}

void TstTextFile::readErrorInOpenedFileRaises()
{
    // Reading the start of the own address space fails with an input error on Linux.
    LineReader reader;
    // The open itself succeeds; the failure has to come from the read. Where this file cannot be
    // opened the test is skipped, not failed.
    if (!reader.open(QStringLiteral("/proc/self/mem")))
        QSKIP("no /proc/self/mem to read from");
    try {
        reader.readLine();
        // Reached only when readLine returns normally instead of throwing.
        QFAIL("no error raised");
    } catch (const FileError &error) {
        QVERIFY2(error.message().contains(QStringLiteral("/proc/self/mem")),
                 qPrintable(error.message()));
    }
}

void TstTextFile::resolvePath_data()
{
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QString>("found");
    // Every row builds the same tree of INST/Prg holding Firmy_Prenos.txt and Route.ddd, and each
    // asked component is matched against the real entries regardless of case.
    QTest::newRow("exact") << "INST/Prg/Firmy_Prenos.txt"
                           << "INST/Prg/Firmy_Prenos.txt";
    QTest::newRow("other case everywhere") << "inst/PRG/firmy_prenos.TXT"
                                           << "INST/Prg/Firmy_Prenos.txt";
    QTest::newRow("folder only") << "inst/prg"
                                 << "INST/Prg";
    // From the first component that exists nowhere on, it and all later components are kept as
    // asked, while the part before it is still corrected.
    QTest::newRow("missing file keeps its name in the found folder") << "inst/prg/New_File.txt"
                                                                     << "INST/Prg/New_File.txt";
    QTest::newRow("missing folder keeps the rest") << "inst/Data/firmy_prenos.txt"
                                                   << "INST/Data/firmy_prenos.txt";
    // "." and ".." pass through unchanged and lookup goes on from the folder they lead to, so PRG
    // after ".." is still corrected to Prg.
    QTest::newRow("dot components") << "inst/./prg/../PRG/route.DDD"
                                    << "INST/./Prg/../Prg/Route.ddd";
}

void TstTextFile::resolvePath()
{
    QFETCH(QString, asked);
    QFETCH(QString, found);
    // mkpath also succeeds when the folders already exist from an earlier row.
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("INST/Prg")));
    writeBytes(m_dir.filePath(QStringLiteral("INST/Prg/Firmy_Prenos.txt")), "x\r\n");
    writeBytes(m_dir.filePath(QStringLiteral("INST/Prg/Route.ddd")), "y\r\n");
    // The components of the temporary folder's own path exist with exactly this case, so they come
    // back unchanged and both sides share the prefix.
    const QString root = m_dir.path() + QLatin1Char('/');
    QCOMPARE(toolkit::resolvePath(root + asked), root + found);
}

void TstTextFile::fileExistsIgnoresCase()
{
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("INST/Prg")));
    writeBytes(m_dir.filePath(QStringLiteral("INST/Prg/Firmy_Prenos.txt")), "Novak\r\n");
    const QString asked = m_dir.filePath(QStringLiteral("inst/PRG/firmy_prenos.TXT"));
    QVERIFY(fileExists(asked));
    // fileExists accepts a path in the wrong case but answers false for a folder, which
    // folderExists accepts instead.
    QVERIFY(!fileExists(m_dir.filePath(QStringLiteral("inst/prg"))));
    QVERIFY(folderExists(m_dir.filePath(QStringLiteral("inst/prg"))));
    QVERIFY(!fileExists(m_dir.filePath(QStringLiteral("inst/prg/missing.txt"))));
    // LineReader opens the same wrong-case path and reads the real file, so it resolves case as
    // well.
    QCOMPARE(readLines(asked, 1), QStringList{QStringLiteral("Novak")});
}

void TstTextFile::programFolderCanBeOverridden()
{
    // programFolder ends with a slash even when no override is set.
    QVERIFY(programFolder().endsWith(QLatin1Char('/')));
    // The override stays in effect until cleared with an empty string, which restores the
    // application's own folder; it is cleared here so later code sees the default.
    setProgramFolderOverride(m_dir.path());
    QCOMPARE(programFolder(), m_dir.path() + QLatin1Char('/'));
    setProgramFolderOverride(QString());
    QCOMPARE(programFolder(), QCoreApplication::applicationDirPath() + QLatin1Char('/'));
}

void TstTextFile::onlyRegularFilesAreRead_data()
{
    // What stands in place of the file: a FIFO would block the open until a writer came,
    // a device could be read for ever.
    QTest::addColumn<QString>("kind");
    QTest::newRow("FIFO") << "fifo";
    QTest::newRow("link to /dev/zero") << "zero";
    QTest::newRow("link to /dev/null") << "null";
    QTest::newRow("folder") << "folder";
    QTest::newRow("link to a folder") << "folderLink";
}

void TstTextFile::onlyRegularFilesAreRead()
{
    QFETCH(QString, kind);
    // The kind is part of the name so each data row gets its own entry in the shared folder.
    const QString path = m_dir.filePath(QStringLiteral("special-") + kind);
    const QByteArray native = QFile::encodeName(path);
    if (kind == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(native.constData(), 0600), 0);
    else if (kind == QLatin1String("zero"))
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    else if (kind == QLatin1String("null"))
        QVERIFY(QFile::link(QStringLiteral("/dev/null"), path));
    else if (kind == QLatin1String("folder"))
        QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("special-folder")));
    else
        QVERIFY(QFile::link(m_dir.path(), path));

    LineReader reader;
    // open must refuse every one of these kinds, and the reader is then left at its end just as
    // after a missing file.
    QVERIFY(!reader.open(path));
    QVERIFY(reader.atEnd());
    QCOMPARE(reader.readLine(), QString());

    // A regular file reached through a link is read as ever.
    const QString real = m_dir.filePath(QStringLiteral("real.txt"));
    writeBytes(real, "a\r\nb\r\n");
    // The link name carries the kind too, because linking fails when the name already exists from
    // an earlier row.
    const QString link = m_dir.filePath(QStringLiteral("link-to-real-") + kind);
    QVERIFY(QFile::link(real, link));
    QCOMPARE(readLines(link, 2), QStringList({"a", "b"}));
}

void TstTextFile::longLinesAreCut_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qsizetype>("maxLength");
    QTest::addColumn<QStringList>("lines");

    // Of a 1 MiB line only the first DefaultMaxLineLength characters come back, the rest up to its
    // line end is skipped, and the next read starts at "next".
    const qsizetype limit = LineReader::DefaultMaxLineLength;
    QTest::newRow("a 1 MiB line keeps its first bytes, the next line is whole")
        << QByteArray(1 << 20, 'x') + "\r\nnext\r\n"
        << limit << QStringList{QString(limit, QLatin1Char('x')), "next", ""};
    // 65535 bytes put the CR at byte 65536 with the LF right after it; as the row name says, a
    // read ends between them, and the pair must still count as one line end, not two.
    QTest::newRow("CR LF split between two reads is one line end")
        << QByteArray(65535, 'a') + "\r\nb" << limit
        << QStringList{QString(65535, QLatin1Char('a')), "b", ""};
    // At that same place a lone CR must end the line without swallowing the "b" after it.
    QTest::newRow("a lone CR at the end of a read")
        << QByteArray(65535, 'a') + "\rb\r\n"
        << limit << QStringList{QString(65535, QLatin1Char('a')), "b", ""};
    // With a limit of 3 the cut part "def" is dropped, not returned as a line of its own.
    QTest::newRow("a short limit")
        << QByteArray("abcdef\r\nxyz") << qsizetype(3) << QStringList{"abc", "xyz", ""};
    // Limit 0 still counts the lines ended by LF, CR and the end of file, but each comes back
    // empty, and the fourth read is past the end.
    QTest::newRow("limit 0 skips the line")
        << QByteArray("abc\nxyz\rq") << qsizetype(0) << QStringList{"", "", "", ""};
}

void TstTextFile::longLinesAreCut()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qsizetype, maxLength);
    QFETCH(QStringList, lines);

    const QString path = m_dir.filePath(QStringLiteral("long.txt"));
    writeBytes(path, bytes);
    LineReader reader;
    QVERIFY(reader.open(path));
    QStringList read;
    // The limit goes to every call, and after the expected count of lines the reader must report
    // its end, so nothing is left unread.
    for (qsizetype i = 0; i < lines.size(); ++i)
        read.append(reader.readLine(maxLength));
    QCOMPARE(read, lines);
    QVERIFY(reader.atEnd());
}

void TstTextFile::fullDiskLeavesTheOldFileWhole()
{
    const QString folder = m_dir.filePath(QStringLiteral("small"));
    QVERIFY(QDir().mkpath(folder));
    SmallFileSystem disk(folder, 64);
    // Without the rights to mount the small file system the test is skipped rather than failed.
    if (!disk.mounted())
        QSKIP("mounting a small file system needs root");
    const QString path = folder + QStringLiteral("/On_Line_Config.ddd");
    writeBytes(path, "praha01\r\nPraha\r\n");
    // The old content is written while writing still works; fill must succeed before the save is
    // tried.
    QVERIFY(disk.fill());

    bool saved = false;
    // A failed open, a thrown FileError or a false commit all count as not saved; which of them
    // happens is left open.
    try {
        LineWriter writer;
        if (writer.open(path)) {
            writer.writeLine(QString(8192, QLatin1Char('n')));
            saved = writer.commit();
        }
    } catch (const FileError &) {
    }
    QVERIFY(!saved);
    QCOMPARE(readBytes(path), QByteArray("praha01\r\nPraha\r\n"));
    // Exactly these two names must remain, so anything the writer created along the way is gone
    // after the failure.
    QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name),
             QStringList({"On_Line_Config.ddd", "filler"})); // no temporary file left
}

QTEST_GUILESS_MAIN(TstTextFile)
#include "tst_textfile.moc"
