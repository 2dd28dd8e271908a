// The edit field at the keyboard and on the screen, against plain line edits in the same
// window: real key events (press and release, through the application as the keyboard
// sends them) into a TKEdit of each edit type and into a QLineEdit, and for the masks also
// into a QLineEdit with the equivalent input mask; and repaints of an unfocused currency
// field against a QLineEdit showing the same text. Rounds of A and B alternate; the rows go
// to standard output in the table of scripts/bench (the runner prints the header).
//
//   bench-fields [--pairs N] [--keys N]
//
// Every round types chunks of up to 20 characters, each followed by Ctrl+A and Backspace,
// so that each key meets a field of the same few characters; after every chunk the field's
// text must be what the field's rules make of the keys, or the benchmark fails.

#include "benchcommon.h"

#include "controls/engines/combo_items.h"
#include "controls/k_edit.h"
#include "controls/registercontrols.h"
#include "toolkit/core/locale.h"
#include "toolkit/forms/formreader.h"
#include "toolkit/widgets/form.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QStyleFactory>
#include <QTest>

#include <cstdio>
#include <functional>

namespace {

const char *const FormText = R"(object FormBench: Form
  Width = 520
  Height = 300
  Caption = 'Bench'
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  object KEditCurrency: TKEdit
    Left = 8
    Top = 8
    Width = 150
    Height = 21
    EditType = teCurrency
    Number.Decimal = 2
    Number.DecimalShow = 2
    Version = '2.67'
  end
  object KEditFloat: TKEdit
    Left = 8
    Top = 36
    Width = 150
    Height = 21
    EditType = teFloat
    Number.Decimal = 3
    Number.DecimalShow = 3
    Version = '2.67'
  end
  object KEditInteger: TKEdit
    Left = 8
    Top = 64
    Width = 150
    Height = 21
    EditType = teInteger
    Version = '2.67'
  end
  object KEditString: TKEdit
    Left = 8
    Top = 92
    Width = 150
    Height = 21
    CaseMode = cmProperCase
    EditType = teString
    Version = '2.67'
  end
  object KEditDate: TKEdit
    Left = 8
    Top = 120
    Width = 150
    Height = 21
    EditType = teMask
    MaskEdit.Mask = '!99.99.9999'
    Version = '2.67'
  end
  object KEditPhone: TKEdit
    Left = 8
    Top = 148
    Width = 150
    Height = 21
    EditType = teMask
    MaskEdit.Mask = '999 999 999'
    Version = '2.67'
  end
  object KEditChoice: TKEdit
    Left = 8
    Top = 176
    Width = 150
    Height = 21
    EditType = teComboBox
    ComboBox.Items = 'Praha|Brno|Plzen|Pardubice|Ostrava|Olomouc'
    Version = '2.67'
  end
  object KEditPrice: TKEdit
    Left = 8
    Top = 204
    Width = 150
    Height = 21
    Text = '1234567,89'
    EditType = teCurrency
    Number.Decimal = 2
    Number.DecimalShow = 2
    Version = '2.67'
  end
end
)";

void fail(const QString &message)
{
    std::fprintf(stderr, "bench-fields: %s\n", qPrintable(message));
    std::exit(1);
}

// One side of a round: the edit the keys go to, and what its text must be after each chunk.
struct Side {
    QString name;
    QLineEdit *edit = nullptr;
    std::function<QString(int chunk)> expected;
};

// Types `keys` key events in chunks into the edit, which has the focus; µs per key.
double typeRound(const Side &side, const QStringList &chunks, int keys)
{
    side.edit->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    if (!side.edit->hasFocus())
        fail(QStringLiteral("%1 does not take the focus").arg(side.name));
    // Leaving may have written the field again (an empty number becomes 0): empty it first.
    QTest::keyClick(side.edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(side.edit, Qt::Key_Backspace);
    int typed = 0;
    QElapsedTimer timer;
    timer.start();
    for (int c = 0; typed < keys; c = (c + 1) % int(chunks.size())) {
        const QString &chunk = chunks.at(c);
        for (QChar ch : chunk)
            QTest::keyClick(side.edit, ch.toLatin1());
        const QString want = side.expected(c);
        if (side.edit->text() != want)
            fail(QStringLiteral("%1 holds \"%2\" after typing \"%3\", not \"%4\"")
                     .arg(side.name, side.edit->text(), chunk, want));
        QTest::keyClick(side.edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(side.edit, Qt::Key_Backspace);
        typed += int(chunk.size()) + 2;
        QApplication::processEvents(); // the field shows what it holds, as between keys
    }
    return timer.nsecsElapsed() / 1000.0 / typed;
}

QLineEdit *plainEdit(QWidget *form, const QString &name, const QString &inputMask = QString())
{
    auto *edit = new QLineEdit(form);
    edit->setObjectName(name);
    edit->setGeometry(300, 8, 150, 21);
    if (!inputMask.isEmpty())
        edit->setInputMask(inputMask);
    edit->show();
    return edit;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QCommandLineParser parser;
    const QCommandLineOption pairsOpt(QStringLiteral("pairs"), QStringLiteral("pairs"),
                                      QStringLiteral("N"), QStringLiteral("10"));
    const QCommandLineOption keysOpt(QStringLiteral("keys"), QStringLiteral("keys per edit"),
                                     QStringLiteral("N"), QStringLiteral("200000"));
    parser.addOptions({pairsOpt, keysOpt});
    parser.process(app);
    const int pairs = qMax(1, parser.value(pairsOpt).toInt());
    const int keysPerRound = qMax(1, parser.value(keysOpt).toInt() / pairs);

    toolkit::Locale::setOverride(toolkit::Locale::czech());
    registerControlClasses();
    toolkit::Form form;
    try {
        toolkit::readForm(&form, QString::fromUtf8(FormText));
    } catch (const std::exception &e) {
        fail(QString::fromUtf8(e.what()));
    }
    QStringList messages;
    const auto fields = form.findChildren<TKEdit *>();
    for (TKEdit *field : fields)
        field->setOnError([&messages](QObject *, const QString &m) { messages << m; });
    auto field = [&](const char *name) { return form.findChild<TKEdit *>(QLatin1String(name)); };

    QLineEdit *plain = plainEdit(&form, QStringLiteral("QLineEdit"));
    form.show();
    if (!QTest::qWaitForWindowActive(&form))
        fail(QStringLiteral("the window does not become active"));

    auto same = [](const QStringList &chunks) { return [chunks](int c) { return chunks.at(c); }; };
    // What a proper-case field makes of the keys: a capital at the start and after a space.
    auto properCase = [](const QStringList &chunks) {
        return [chunks](int c) {
            QString t = chunks.at(c);
            for (int i = 0; i < t.size(); ++i) {
                if (i == 0 || t.at(i - 1) == QLatin1Char(' '))
                    t[i] = t.at(i).toUpper();
            }
            return t;
        };
    };
    auto masked = [](const QStringList &chunks, const QString &pattern) {
        return [chunks, pattern](int c) {
            QString t = pattern;
            int d = 0;
            for (QChar &ch : t) {
                if (ch == QLatin1Char('9'))
                    ch = chunks.at(c).at(d++);
            }
            return t;
        };
    };
    // A choice field looks each letter up among its values, from the text it holds.
    auto chosen = [](const QStringList &chunks, const QString &items) {
        return [chunks, items](int c) {
            QString t;
            for (QChar ch : chunks.at(c))
                t = K_Edit::ComboItemByKey(items, t, ch);
            return t;
        };
    };

    struct Case {
        QString name;
        TKEdit *edit;
        QStringList chunks;
        std::function<QString(int)> expected;
        QString inputMask;   // the equivalent QLineEdit mask, for the mask fields
        QString maskPattern; // what the masked QLineEdit shows, 9 for a digit
    };
    const QStringList dates{QStringLiteral("17122026"), QStringLiteral("01012027")};
    const QStringList phones{QStringLiteral("602123456"), QStringLiteral("777888999")};
    const QStringList letters{QStringLiteral("ppbooppboobpopbpoobp")};
    const QStringList names{QStringLiteral("jan novak z brna abc")};
    const std::vector<Case> cases{
        {QStringLiteral("currency"),
         field("KEditCurrency"),
         {QStringLiteral("12345678901234567,89")},
         same({QStringLiteral("12345678901234567,89")}),
         {},
         {}},
        {QStringLiteral("float"),
         field("KEditFloat"),
         {QStringLiteral("1234567890123456,789")},
         same({QStringLiteral("1234567890123456,789")}),
         {},
         {}},
        {QStringLiteral("integer"),
         field("KEditInteger"),
         {QStringLiteral("-1234567890123456789")},
         same({QStringLiteral("-1234567890123456789")}),
         {},
         {}},
        {QStringLiteral("string, proper case"),
         field("KEditString"),
         names,
         properCase(names),
         {},
         {}},
        {QStringLiteral("overwrite date mask !99.99.9999"), field("KEditDate"), dates,
         masked(dates, QStringLiteral("99.99.9999")), QStringLiteral("99.99.9999;_"),
         QStringLiteral("99.99.9999")},
        {QStringLiteral("insert mask 999 999 999"), field("KEditPhone"), phones,
         masked(phones, QStringLiteral("999 999 999")), QStringLiteral("999 999 999;_"),
         QStringLiteral("999 999 999")},
        {QStringLiteral("choice with letter search"),
         field("KEditChoice"),
         letters,
         chosen(letters, field("KEditChoice")->getComboBox()->getItems()),
         {},
         {}},
    };

    for (const Case &c : cases) {
        if (!c.edit)
            fail(QStringLiteral("no field for %1").arg(c.name));
        const Side a{QStringLiteral("TKEdit, ") + c.name, c.edit, c.expected};
        const Side b{QStringLiteral("QLineEdit"), plain, same(c.chunks)};
        QLineEdit *maskEdit =
            c.inputMask.isEmpty()
                ? nullptr
                : plainEdit(&form, QStringLiteral("QLineEdit with input mask"), c.inputMask);
        const Side m{QStringLiteral("QLineEdit with input mask"), maskEdit,
                     maskEdit ? masked(c.chunks, c.maskPattern) : std::function<QString(int)>()};
        std::vector<double> av, bv, mv;
        // Once unmeasured, so that each edit has laid out and painted before it counts.
        typeRound(a, c.chunks, 200);
        typeRound(b, c.chunks, 200);
        if (maskEdit)
            typeRound(m, c.chunks, 200);
        for (int i = 0; i < pairs; ++i) {
            av.push_back(typeRound(a, c.chunks, keysPerRound));
            bv.push_back(typeRound(b, c.chunks, keysPerRound));
            if (maskEdit)
                mv.push_back(typeRound(m, c.chunks, keysPerRound));
        }
        bench::Row row{QStringLiteral("keys: %1").arg(c.name),
                       QStringLiteral("TKEdit"),
                       QStringLiteral("QLineEdit"),
                       QStringLiteral("µs/key"),
                       bench::Kind::Cost,
                       av,
                       bv};
        row.maxRatio = 1.5;
        bench::printRow(row);
        if (maskEdit) {
            bench::Row maskRow{QStringLiteral("keys: %1").arg(c.name),
                               QStringLiteral("TKEdit"),
                               QStringLiteral("QLineEdit, inputMask \"%1\"").arg(c.inputMask),
                               QStringLiteral("µs/key"),
                               bench::Kind::Cost,
                               av,
                               mv};
            maskRow.maxRatio = 1.0;
            bench::printRow(maskRow);
            delete maskEdit;
        }
    }

    // Painting: the price field without the focus paints its grouped text and currency text
    // itself; the QLineEdit shows the same text, aligned the same way.
    TKEdit *price = field("KEditPrice");
    const QString shown = price->ownPainting().text;
    if (!price->ownPainting().own || shown != QStringLiteral("1 234 567,89 Kč"))
        fail(QStringLiteral("the price field paints \"%1\"").arg(shown));
    QLineEdit *same_ = plainEdit(&form, QStringLiteral("QLineEdit with the price"));
    same_->setGeometry(price->geometry().translated(300, 0));
    same_->setText(shown);
    same_->setAlignment(Qt::AlignRight);
    field("KEditString")->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    auto paintRound = [](QWidget *w, int count) {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < count; ++i)
            w->repaint();
        return count / (timer.nsecsElapsed() / 1e9);
    };
    const int repaints = 5000;
    paintRound(price, 200);
    paintRound(same_, 200);
    std::vector<double> pa, pb;
    for (int i = 0; i < pairs; ++i) {
        pa.push_back(paintRound(price, repaints));
        pb.push_back(paintRound(same_, repaints));
    }
    bench::Row paint{QStringLiteral("repaints of an unfocused currency field \"%1\"").arg(shown),
                     QStringLiteral("TKEdit"),
                     QStringLiteral("QLineEdit, same text"),
                     QStringLiteral("/s"),
                     bench::Kind::Rate,
                     pa,
                     pb};
    paint.maxRatio = 1.2;
    bench::printRow(paint);

    if (!messages.isEmpty())
        fail(QStringLiteral("the fields reported: %1").arg(messages.join(QStringLiteral("; "))));
    return 0;
}
