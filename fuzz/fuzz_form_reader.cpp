// The form reader: any text as a form file, read into a window with our controls registered,
// as the program's two windows are read.
//
// Invariants: a text that does not read raises the toolkit's Error and nothing else; every
// value that reads is written back in the notation and reads as the same value; a form that
// reads into a window is written back as a text that reads again into a new window, and
// from the second writing on, reading and writing give the same text.

#include "fuzz_input.h"

#include "controls/registercontrols.h"
#include "toolkit/core/error.h"
#include "toolkit/forms/formreader.h"
#include "toolkit/forms/formtext.h"
#include "toolkit/widgets/form.h"
#include "toolkit/widgets/messageboxes.h"

#include <QApplication>
#include <QByteArray>
#include <memory>

using fuzzing::check;

namespace {

// A window with the handlers the program's two form files name; the events only need a
// slot to be bound to.
class FuzzForm : public toolkit::Form {
    Q_OBJECT
public:
    using toolkit::Form::Form;
public slots:
    void FormShow(QObject *) {}
    void FormClose(QObject *) {}
    void FormActivate(QObject *) {}
    void BitBtn1Click(QObject *) {}
    void BitBtn2Click(QObject *) {}
    void BitBtn3Click(QObject *) {}
    void BitBtn4Click(QObject *) {}
    void BitBtn6Click(QObject *) {}
    void Timer1Timer(QObject *) {}
    void KComboBoxPobockaChange(QObject *) {}
    void CheckBoxAktualizaceClick(QObject *) {}
    void KComboBoxIntervalExit(QObject *) {}
};

void checkValuesRoundTrip(const toolkit::FormNode &node)
{
    for (const toolkit::FormProperty &property : node.properties) {
        const QString text = QStringLiteral("object A: TB\n  P = %1\nend\n")
                                 .arg(property.value.toText(QStringLiteral("  ")));
        const toolkit::FormNode again = toolkit::parseForm(text);
        check(again.properties.size() == 1 && again.properties.first().value == property.value,
              "a value reads back as written", text.left(400));
    }
    for (const toolkit::FormNode &child : node.children)
        checkValuesRoundTrip(child);
}

// The first line in which two written forms differ, with its number.
QString firstDifference(const QString &a, const QString &b)
{
    const QStringList left = a.split(QLatin1Char('\n'));
    const QStringList right = b.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < qMax(left.size(), right.size()); ++i) {
        if (left.value(i) != right.value(i))
            return QStringLiteral("line %1: '%2' then '%3'")
                .arg(i + 1)
                .arg(left.value(i), right.value(i));
    }
    return {};
}

QString readAndWrite(const QString &written)
{
    auto root = std::make_unique<FuzzForm>();
    try {
        toolkit::readForm(root.get(), written);
    } catch (const toolkit::Error &e) {
        fuzzing::fail("a written form reads again",
                      e.message() + QStringLiteral("\n") + written.left(3000));
    }
    return toolkit::writeForm(root.get());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(*argc, *argv);
    static toolkit::MessageLog messages; // no message box may wait for a click
    registerControlClasses();
    toolkit::registerClass("TWebBrowser", [](QWidget *parent) { return new QWidget(parent); });
    for (const char *name : {"TFormLemvary", "TFormNastaveni"})
        toolkit::registerClass(name, [](QWidget *parent) { return new FuzzForm(parent); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(bytes), qsizetype(size));
    try {
        toolkit::FormNode node;
        try {
            node = toolkit::parseForm(text);
        } catch (const toolkit::Error &) {
            return 0;
        }
        checkValuesRoundTrip(node);

        QString written;
        {
            auto root = std::make_unique<FuzzForm>();
            try {
                toolkit::readForm(root.get(), text);
            } catch (const toolkit::Error &) {
                return 0;
            }
            written = toolkit::writeForm(root.get());
        }
        // The first writing adds what the text left out (every stored property of our
        // controls, Version among them, whose setter fits the text); from then on reading
        // and writing is a round trip.
        const QString second = readAndWrite(written);
        check(readAndWrite(second) == second, "a form read back is written the same",
              firstDifference(second, readAndWrite(second)));
    } catch (const std::exception &e) {
        fuzzing::unexpectedException(&e);
    } catch (...) {
        fuzzing::unexpectedException(nullptr);
    }
    return 0;
}

#include "fuzz_form_reader.moc"
