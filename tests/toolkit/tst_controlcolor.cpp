// The colour of our controls as the Fusion style paints them: the field of an edit, a list
// box and a combo box (a drop-down list too, which the style draws as a shaded button) is
// flat in the control's Color, unfocused, focused, disabled and read-only.

#include "controls/k_box.h"
#include "controls/k_edit.h"
#include "toolkit/core/colors.h"

#include <QApplication>
#include <QHash>
#include <QStyleFactory>
#include <QTest>
#include <QVBoxLayout>

#include <functional>

namespace {

enum class State { Normal, Focused, Disabled, ReadOnly };

// The control and the colour its field should show: the focus colour while it has the
// focus (each of our controls takes its ColorOnFocus then), its Color otherwise.
using Make = std::function<QWidget *(QWidget *parent)>;

QRgb dominant(const QImage &image, double *share)
{
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y) & 0xFFFFFF];
    }
    QRgb best = 0;
    int bestCount = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > bestCount) {
            best = it.key();
            bestCount = it.value();
        }
    }
    *share = double(bestCount) / (image.width() * image.height());
    return best;
}

} // namespace

Q_DECLARE_METATYPE(Make)
Q_DECLARE_METATYPE(State)

class TestControlColor : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void fieldIsFlat_data();
    void fieldIsFlat();
};

void TestControlColor::initTestCase()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

void TestControlColor::fieldIsFlat_data()
{
    QTest::addColumn<Make>("make");
    QTest::addColumn<State>("state");
    QTest::addColumn<QRgb>("colour");

    const QRgb white = 0xFFFFFF;
    const QRgb paleYellow = 0xFFFF99;
    const QRgb teal = 0x80C0C0; // a Color of the designer's choice: clear of white and grey
    static const toolkit::TColor tealColor = toolkit::fromRgb(0x80, 0xC0, 0xC0);

    // An edit field takes its normal colour again at every paint without the focus, and its
    // disabled colour while disabled: both are designed teal here. Its loading step, as a
    // form file's reader ends with it, takes the designed Color as the normal colour.
    const Make edit = [](QWidget *parent) {
        auto *edit = new TKEdit(parent);
        edit->setColor(tealColor);
        edit->setColorOnDisabled(tealColor);
        edit->Loaded();
        return edit;
    };
    // With the focus the style marks the current item; the field is what is around it.
    const Make emptyList = [](QWidget *parent) {
        auto *list = new TKListBox(parent);
        list->setColor(tealColor);
        return list;
    };
    const Make list = [emptyList](QWidget *parent) {
        auto *list = static_cast<TKListBox *>(emptyList(parent));
        list->setItems({QStringLiteral("5"), QStringLiteral("10")});
        return list;
    };
    const Make dropDownList = [](QWidget *parent) {
        auto *box = new TKComboBox(parent);
        box->setStyle(toolkit::ComboBoxBase::csDropDownList);
        box->setColor(tealColor);
        box->setItems({QStringLiteral("Praha"), QStringLiteral("Brno")});
        box->setItemIndex(0);
        return box;
    };
    const Make whiteDropDownList = [](QWidget *parent) {
        auto *box = new TKComboBox(parent);
        box->setStyle(toolkit::ComboBoxBase::csDropDownList);
        box->setColor(toolkit::clWhite);
        return box;
    };

    QTest::newRow("edit") << edit << State::Normal << teal;
    QTest::newRow("edit focused") << edit << State::Focused << paleYellow;
    QTest::newRow("edit disabled") << edit << State::Disabled << teal;
    QTest::newRow("edit read-only") << edit << State::ReadOnly << teal;
    QTest::newRow("list") << list << State::Normal << teal;
    QTest::newRow("list disabled") << list << State::Disabled << teal;
    QTest::newRow("empty list focused") << emptyList << State::Focused << paleYellow;
    QTest::newRow("empty list disabled") << emptyList << State::Disabled << teal;
    QTest::newRow("drop-down list") << dropDownList << State::Normal << teal;
    QTest::newRow("drop-down list focused") << dropDownList << State::Focused << paleYellow;
    QTest::newRow("drop-down list disabled") << dropDownList << State::Disabled << teal;
    QTest::newRow("empty white drop-down list") << whiteDropDownList << State::Normal << white;
    QTest::newRow("empty drop-down list focused")
        << whiteDropDownList << State::Focused << paleYellow;
}

void TestControlColor::fieldIsFlat()
{
    QFETCH(Make, make);
    QFETCH(State, state);
    QFETCH(QRgb, colour);

    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *other = new QWidget(&window); // takes the focus first
    other->setFocusPolicy(Qt::StrongFocus);
    layout->addWidget(other);
    QWidget *control = make(&window);
    control->setFixedSize(180, qobject_cast<TKListBox *>(control) ? 60 : 24);
    layout->addWidget(control);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    other->setFocus();

    switch (state) {
    case State::Normal:
        break;
    case State::Focused:
        control->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(control->hasFocus());
        break;
    case State::Disabled:
        control->setEnabled(false);
        break;
    case State::ReadOnly:
        static_cast<TKEdit *>(control)->setReadOnly(true);
        break;
    }

    const QImage image = control->grab().toImage();
    // Inside the frame and the focus ring.
    const QRect field = image.rect().adjusted(3, 3, -3, -3);
    double share = 0;
    const QRgb found = dominant(image.copy(field), &share);
    QVERIFY2(
        found == colour && share >= 0.6,
        qPrintable(
            QStringLiteral("mostly %1 (%2 %)").arg(QColor(found).name()).arg(qRound(share * 100))));
    // A shaded field differs between its top and its bottom.
    for (const QPoint corner :
         {field.topLeft(), field.topRight(), field.bottomLeft(), field.bottomRight()}) {
        QCOMPARE(QColor(image.pixel(corner)).name(), QColor(colour).name());
    }
}

QTEST_MAIN(TestControlColor)
#include "tst_controlcolor.moc"
