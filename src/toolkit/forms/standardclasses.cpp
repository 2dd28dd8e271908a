// Implements formreader_p.h: the standard controls a form file can hold besides our own.

#include "toolkit/forms/formreader_p.h"
#include "toolkit/widgets/bevel.h"
#include "toolkit/widgets/panel.h"
#include "toolkit/widgets/shape.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace toolkit::formreading {

namespace {

QObject *makeLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The classic label paints its background unless it is transparent.
    label->setAutoFillBackground(true);
    return label;
}

QObject *makeTimer(QWidget *parent)
{
    // The classic timer ticks every second from its creation until it is disabled.
    auto *timer = new QTimer(parent);
    timer->setInterval(1000);
    timer->start();
    return timer;
}

QObject *makeSpeedButton(QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    return button;
}

template <class T> QObject *make(QWidget *parent)
{
    return new T(parent);
}

} // namespace

QHash<QByteArray, std::function<QObject *(QWidget *)>> standardClasses()
{
    return {
        {"TPanel", make<Panel>},           {"TBevel", make<Bevel>},
        {"TShape", make<Shape>},           {"TLabel", makeLabel},
        {"TBitBtn", make<QPushButton>},    {"TButton", make<QPushButton>},
        {"TCheckBox", make<QCheckBox>},    {"TTimer", makeTimer},
        {"TSpeedButton", makeSpeedButton},
    };
}

} // namespace toolkit::formreading
