// The controls gallery: its window as its form file makes it, a user tabbing through it
// with the stored texts, the side button's handler, the stored form written at close, and
// the line a message box leaves on standard error.

#include "gallery/gallerywindow.h"

#include "controls/k_box.h"
#include "controls/k_edit.h"
#include "suitesetup.h"
#include "toolkit/widgets/messageboxes.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QToolButton>

using namespace K_Edit;

namespace {
// Both the expected Tab order and the list of controls the window and the stored form must
// contain; tabbingThroughHoldsNobody compares the visited names with it in this order.
const QStringList TabOrder = {
    "KEditCena",    "KEditKurz",      "KEditPocet",       "KEditJmeno",
    "KEditKod",     "KEditDatum",     "KEditDatumKratky", "KEditDenMesic",
    "KEditCas",     "KEditCasKratky", "KEditCtvrthodina", "KEditTelefon",
    "KEditPobocka", "KEditPoznamka",  "KListBoxBarva",    "KComboBoxVelikost",
};
} // namespace

class TestGallery : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // The Czech case is set before the window is built, and undone only after cleanup has
        // destroyed it.
        testsupport::initCzechCase();
        m_form = std::make_unique<TFormUkazka>();
    }
    void cleanup()
    {
        m_form.reset();
        testsupport::cleanupCzechCase();
    }

    void windowAsItsFormMakesIt();
    void tabbingThroughHoldsNobody();
    void sideButtonWritesIntoTheField();
    void storedFormAsTheFieldsStand();
    void messageLine();

private:
    // Finds a child of the window by object name, cast to T; null when there is none or it is not
    // a T.
    template <class T> T *part(const char *name)
    {
        return m_form->findChild<T *>(QLatin1String(name));
    }
    std::unique_ptr<TFormUkazka> m_form;
};

void TestGallery::windowAsItsFormMakesIt()
{
    QCOMPARE(m_form->windowTitle(), QStringLiteral("Ukázka ovládacích prvků"));
    for (const QString &name : TabOrder)
        QVERIFY2(m_form->findChild<QWidget *>(name), qPrintable(name));
    const auto labels = m_form->findChildren<QLabel *>();
    // Sixteen labels, as many as TabOrder has controls, each ending in a colon.
    QCOMPARE(labels.size(), 16);
    for (const QLabel *label : labels)
        QVERIFY(label->text().endsWith(QLatin1Char(':')));

    auto *cena = part<TKEdit>("KEditCena");
    QCOMPARE(cena->getEditType(), teCurrency);
    // Before it is ever entered, the currency field's text holds two decimals.
    QCOMPARE(cena->text(), QStringLiteral("1500,00"));
    QVERIFY(cena->getNumber()->getValid());
    QCOMPARE(cena->getNumber()->getValueMax().toString(), QStringLiteral("100000"));
    QCOMPARE(part<TKEdit>("KEditKurz")->getNumber()->getNumberArea(), naOnlyPositive);
    QCOMPARE(part<TKEdit>("KEditKurz")->text(), QStringLiteral("25,125"));
    QCOMPARE(part<TKEdit>("KEditPocet")->getNumber()->getValueMin().toString(),
             QStringLiteral("-50"));
    QCOMPARE(part<TKEdit>("KEditJmeno")->getCaseMode(), cmProperCase);
    QVERIFY(part<TKEdit>("KEditJmeno")->getRequired());
    QCOMPARE(part<TKEdit>("KEditKod")->MaxLength(), 6);
    QCOMPARE(part<TKEdit>("KEditKod")->getStringEdit()->getAlignLeftChar(), QStringLiteral("0"));
    // Empty masked fields show the mask's blanks as their text.
    QCOMPARE(part<TKEdit>("KEditDatum")->text(), QStringLiteral("__.__.____"));
    QCOMPARE(part<TKEdit>("KEditDatum")->getMaskEdit()->getMaskOnEnter(), moSystem);
    QCOMPARE(part<TKEdit>("KEditCtvrthodina")->getMaskEdit()->getMask(), QStringLiteral("!99:15"));
    QCOMPARE(part<TKEdit>("KEditTelefon")->text(), QStringLiteral("___ ___ ___"));
    auto *pobocka = part<TKEdit>("KEditPobocka");
    QCOMPARE(pobocka->getEditType(), teComboBox);
    // Items are stored joined by '|', each with a separator character between code and text.
    QCOMPARE(pobocka->getComboBox()->getItems(),
             QStringLiteral("01\u2021 Praha|02\u2021 Brno|03\u2021 Plzeň"));
    QCOMPARE(pobocka->getButtonShortCut(), 115); // F4
    QVERIFY(pobocka->sideButton());
    QCOMPARE(part<TKEdit>("KEditPoznamka")->sideButton()->text(), QStringLiteral("…"));
    QVERIFY(part<TKEdit>("KEditPoznamka")->getColorEditOnButtActive());
    QCOMPARE(part<TKListBox>("KListBoxBarva")->Items(),
             QStringList({"červená", "zelená", "modrá"}));
    auto *velikost = part<TKComboBox>("KComboBoxVelikost");
    QCOMPARE(velikost->Style(), toolkit::ComboBoxBase::csDropDownList);
    QCOMPARE(velikost->Items(), QStringList({"S", "M", "L"}));
}

void TestGallery::tabbingThroughHoldsNobody()
{
    // boxes.messages must stay empty: no message may come up while tabbing through with the stored
    // texts.
    toolkit::MessageLog boxes;
    m_form->show();
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    QWidget *first = part<QWidget>("KEditCena");
    first->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(first->hasFocus());

    QStringList visited;
    // One Tab per control; after the last, focus must wrap back to KEditCena.
    for (int i = 0; i < TabOrder.size(); ++i) {
        visited << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // Lets the exit and focus changes from each Tab settle before the next name is read.
        QCoreApplication::processEvents();
    }
    QCOMPARE(visited, TabOrder);
    QTRY_VERIFY(first->hasFocus());
    QCOMPARE(boxes.messages, QStringList());
    // Leaving changed the texts: the currency lost its decimals and the empty integer became 0.
    QCOMPARE(part<TKEdit>("KEditCena")->text(), QStringLiteral("1500"));
    QCOMPARE(part<TKEdit>("KEditPocet")->text(), QStringLiteral("0"));
}

void TestGallery::sideButtonWritesIntoTheField()
{
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    auto *poznamka = part<TKEdit>("KEditPoznamka");
    // The click returns with the handler's text already in the field.
    QTest::mouseClick(poznamka->sideButton(), Qt::LeftButton);
    QCOMPARE(poznamka->text(), QStringLiteral("Stisknuto"));
}

void TestGallery::storedFormAsTheFieldsStand()
{
    // The stored form must reflect the live field, so the edited name must show up in it.
    part<TKEdit>("KEditJmeno")->setText(QStringLiteral("Eva Malá"));
    const QString stored = m_form->storedForm();
    QVERIFY(stored.startsWith(QLatin1String("object FormUkazka: TFormUkazka")));
    QVERIFY2(stored.contains(QStringLiteral("Text = 'Eva Malá'")), qPrintable(stored));
    QVERIFY(stored.contains(QLatin1String("ButtonFont.Color = clWindowText")));
    for (const QString &name : TabOrder)
        QVERIFY(stored.contains(QStringLiteral("object %1: ").arg(name)));
    QVERIFY(stored.endsWith(QLatin1String("end\n")));
}

void TestGallery::messageLine()
{
    // A newline in the message is written as backslash and n, keeping the whole message on one
    // line after 'message: '.
    QCOMPARE(messageLogLine(QStringLiteral("Zadání je pouze pro kladná čísla.\n0,00 nevyhovuje.")),
             QStringLiteral("message: Zadání je pouze pro kladná čísla.\\n0,00 nevyhovuje."));
    QCOMPARE(messageLogLine(QStringLiteral("Zadání položky je povinné !")),
             QStringLiteral("message: Zadání položky je povinné !"));
}

QTEST_MAIN(TestGallery)
#include "tst_gallery.moc"
