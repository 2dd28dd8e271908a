// Implements formreader_p.h: the properties of the standard controls (and the standard
// properties of our own ones), for objects that have no Qt property of that name.

#include "toolkit/core/colors.h"
#include "toolkit/core/error.h"
#include "toolkit/forms/fonts.h"
#include "toolkit/forms/formreader_p.h"
#include "toolkit/forms/formstore.h"
#include "toolkit/widgets/alignlayout.h"
#include "toolkit/widgets/bevel.h"
#include "toolkit/widgets/form.h"
#include "toolkit/widgets/guard.h"
#include "toolkit/widgets/panel.h"
#include "toolkit/widgets/shape.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QMetaEnum>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

namespace toolkit::formreading {

namespace {

// The frame of a classic window around its client area.
constexpr int kFrameWidth = 8;
// The root's Width and Height include this frame. Width = 400 gives a window 392 wide, and Height
// = 300 a window 273 high.
constexpr int kFrameHeight = 27;

// Names of dynamic properties set on the objects: the bound OnClick and OnTimer handlers, the
// modal result, the once-only click connection, and the loading flag on the root.
constexpr char kOnClick[] = "toolkit_OnClick";
constexpr char kOnTimer[] = "toolkit_OnTimer";
constexpr char kModalResult[] = "toolkit_modalResult";
constexpr char kDispatching[] = "toolkit_dispatching";
constexpr char kLoading[] = "toolkit_formLoading";

using Handler = bool (*)(QObject *, const QByteArray &, const FormValue &, Context &);

// Null for objects that are not widgets, such as a QTimer; most handlers then return false.
QWidget *widgetOf(QObject *object)
{
    return qobject_cast<QWidget *>(object);
}

// The index of the identifier among the names, as the classic enumerations count.
int member(const QByteArray &name, const FormValue &value,
           std::initializer_list<const char *> names)
{
    // Compared in any letter case, and the position is the result, so "altop" among {alNone,
    // alTop, ...} gives 1. An unknown identifier throws through badValue, and a value that is not
    // an identifier throws through toIdentifier.
    const QString id = toIdentifier(value);
    int index = 0;
    for (const char *candidate : names) {
        if (id.compare(QLatin1String(candidate), Qt::CaseInsensitive) == 0)
            return index;
        ++index;
    }
    badValue(name, value);
}

template <class Enum> Enum formEnum(const QByteArray &name, const FormValue &value)
{
    bool ok = false;
    // Unlike member, the identifier goes straight to the Qt enumeration's keyToValue, so it must
    // be a key of Enum as declared.
    const int number = QMetaEnum::fromType<Enum>().keyToValue(toIdentifier(value).toLatin1(), &ok);
    if (!ok)
        badValue(name, value);
    return static_cast<Enum>(number);
}

TColor toColor(const QByteArray &name, const FormValue &value)
{
    // A name goes through colorFromText; any other value must be an integer, which is taken as the
    // colour's number.
    if (value.kind == FormValue::Kind::Identifier) {
        TColor color = 0;
        if (!colorFromText(value.text, &color))
            badValue(name, value);
        return color;
    }
    return static_cast<TColor>(toInteger(value));
}

void setPaletteColor(QWidget *widget, std::initializer_list<QPalette::ColorRole> roles,
                     const QColor &color)
{
    // The palette is copied, changed and set back, so the widget gets all the roles in one
    // setPalette.
    QPalette palette = widget->palette();
    for (const QPalette::ColorRole role : roles)
        palette.setColor(role, color);
    widget->setPalette(palette);
}

template <class Change> void changeFont(QWidget *widget, Change change)
{
    // The same copy, change and set pattern for the font; each font handler changes only its own
    // aspect.
    QFont font = widget->font();
    change(font);
    widget->setFont(font);
}

// Geometry and placement.

bool setLeft(QObject *object, const QByteArray &, const FormValue &value, Context &)
{
    // A component without a window keeps its place in the designer only.
    if (QWidget *widget = widgetOf(object))
        widget->move(static_cast<int>(toInteger(value)), widget->y());
    // Returns true even for an object that is not a widget, so setStandardProperty still keeps the
    // value.
    return true;
}

bool setTop(QObject *object, const QByteArray &, const FormValue &value, Context &)
{
    if (QWidget *widget = widgetOf(object))
        widget->move(widget->x(), static_cast<int>(toInteger(value)));
    return true;
}

bool setWidth(QObject *object, const QByteArray &, const FormValue &value, Context &context)
{
    QWidget *widget = widgetOf(object);
    if (!widget)
        return false;
    // Only the root loses the frame; other widgets take Width as it is. A result below zero is
    // clamped to 0.
    const int frame = object == context.root ? kFrameWidth : 0;
    widget->resize(qMax(0, static_cast<int>(toInteger(value)) - frame), widget->height());
    return true;
}

bool setHeight(QObject *object, const QByteArray &, const FormValue &value, Context &context)
{
    QWidget *widget = widgetOf(object);
    if (!widget)
        return false;
    const int frame = object == context.root ? kFrameHeight : 0;
    widget->resize(widget->width(), qMax(0, static_cast<int>(toInteger(value)) - frame));
    return true;
}

bool setClientWidth(QObject *object, const QByteArray &, const FormValue &value, Context &context)
{
    // Client sizes apply only to the root, with no frame subtracted. Whichever of Width and
    // ClientWidth is read last sets the width.
    if (object != context.root)
        return false;
    context.root->resize(qMax(0, static_cast<int>(toInteger(value))), context.root->height());
    return true;
}

bool setClientHeight(QObject *object, const QByteArray &, const FormValue &value, Context &context)
{
    if (object != context.root)
        return false;
    context.root->resize(context.root->width(), qMax(0, static_cast<int>(toInteger(value))));
    return true;
}

bool setAlignProperty(QObject *object, const QByteArray &name, const FormValue &value,
                      Context &context)
{
    QWidget *widget = widgetOf(object);
    // The root is never aligned. The position in the list is cast to Align, from alNone as 0 to
    // alClient as 5.
    if (!widget || object == context.root)
        return false;
    setAlign(widget,
             static_cast<Align>(member(
                 name, value, {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient"})));
    return true;
}

// Texts and looks.

bool setCaption(QObject *object, const QByteArray &name, const FormValue &value, Context &context)
{
    const QString text = toText(QString::fromLatin1(name), value);
    // The root's caption is its window title. For other objects a label, a button and then a Panel
    // are tried; anything else returns false, so the caption is not kept.
    if (object == context.root)
        context.root->setWindowTitle(text);
    else if (auto *label = qobject_cast<QLabel *>(object))
        label->setText(text);
    else if (auto *button = qobject_cast<QAbstractButton *>(object))
        button->setText(text);
    else if (auto *panel = dynamic_cast<Panel *>(object))
        panel->setCaption(text);
    else
        return false;
    return true;
}

bool setColor(QObject *object, const QByteArray &name, const FormValue &value, Context &)
{
    QWidget *widget = widgetOf(object);
    if (!widget)
        return false;
    setPaletteColor(widget, {QPalette::Window, QPalette::Base}, toQColor(toColor(name, value)));
    // A label kept as Transparent is left unfilled, and any other widget fills its background so
    // the colour shows. Transparent set later turns filling off, so in either order a transparent
    // label ends unfilled.
    if (!qobject_cast<QLabel *>(widget) || !formstore::keptBool(widget, "Transparent", false))
        widget->setAutoFillBackground(true);
    return true;
}

bool setFontName(QObject *object, const QByteArray &name, const FormValue &value, Context &)
{
    QWidget *widget = widgetOf(object);
    if (!widget)
        return false;
    const QString family = toText(QString::fromLatin1(name), value);
    changeFont(widget, [&](QFont &font) { font.setFamilies(fontFamilies(family)); });
    return true;
}

bool setFontHeight(QObject *object, const QByteArray &, const FormValue &value, Context &)
{
    QWidget *widget = widgetOf(object);
    if (!widget)
        return false;
    // Negative: the height of the characters; positive: of the whole cell, which is close.
    const int height = qAbs(static_cast<int>(toInteger(value)));
    // Both -11 and 11 give an 11-pixel font; 0 leaves the font as it was.
    if (height > 0)
        changeFont(widget, [&](QFont &font) { font.setPixelSize(height); });
    return true;
}

bool setFontStyle(QObject *object, const QByteArray &name, const FormValue &value, Context &)
{
    QWidget *widget = widgetOf(object);
    if (!widget)
        return false;
    if (value.kind != FormValue::Kind::Set)
        badValue(name, value);
    // All four styles are set, so an empty set [] clears bold, italic, underline and strike-out.
    // member throws on an unknown style, so the default case only ever sees fsStrikeOut.
    bool bold = false, italic = false, underline = false, strikeOut = false;
    for (const QString &style : value.items) {
        switch (member(name, FormValue::fromIdentifier(style),
                       {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"})) {
        case 0:
            bold = true;
            break;
        case 1:
            italic = true;
            break;
        case 2:
            underline = true;
            break;
        default:
            strikeOut = true;
            break;
        }
    }
    changeFont(widget, [&](QFont &font) {
        font.setBold(bold);
        font.setItalic(italic);
        font.setUnderline(underline);
        font.setStrikeOut(strikeOut);
    });
    return true;
}

bool setFontColor(QObject *object, const QByteArray &name, const FormValue &value, Context &)
{
    QWidget *widget = widgetOf(object);
    if (!widget)
        return false;
    // Qualified so the call goes to the toolkit function and not back to this handler of the same
    // name.
    toolkit::setFontColor(widget, toColor(name, value));
    return true;
}

// The keep handlers only check the value and the kind of object. When they return true,
// setStandardProperty keeps the value for finishStandardControls or for writing back.
bool keepForWidget(QObject *object, const QByteArray &, const FormValue &, Context &)
{
    return widgetOf(object) != nullptr;
}

bool keepForRoot(QObject *object, const QByteArray &, const FormValue &, Context &context)
{
    return object == context.root;
}

bool keepBoolForWidget(QObject *object, const QByteArray &, const FormValue &value, Context &)
{
    // The result is ignored; the call throws when the value is not True or False.
    toBool(value);
    return widgetOf(object) != nullptr;
}

bool keepTextForWidget(QObject *object, const QByteArray &name, const FormValue &value, Context &)
{
    toText(QString::fromLatin1(name), value);
    return widgetOf(object) != nullptr;
}

bool keepIntegerForWidget(QObject *object, const QByteArray &, const FormValue &value, Context &)
{
    toInteger(value);
    return widgetOf(object) != nullptr;
}

bool setEnabled(QObject *object, const QByteArray &, const FormValue &value, Context &)
{
    const bool enabled = toBool(value);
    // A timer made for TTimer is already running, so Enabled = False stops it and True starts it
    // again.
    if (auto *timer = qobject_cast<QTimer *>(object)) {
        if (enabled)
            timer->start();
        else
            timer->stop();
        return true;
    }
    QWidget *widget = widgetOf(object);
    if (!widget)
        return false;
    widget->setEnabled(enabled);
    return true;
}

bool setVisible(QObject *object, const QByteArray &, const FormValue &value, Context &context)
{
    QWidget *widget = widgetOf(object);
    if (!widget)
        return false;
    // The window is shown by the program, not by its form.
    if (object != context.root)
        widget->setVisible(toBool(value));
    return true;
}

bool setTabStop(QObject *object, const QByteArray &, const FormValue &value, Context &)
{
    QWidget *widget = widgetOf(object);
    if (!widget)
        return false;
    // Only the TabFocus bit changes, so StrongFocus without TabFocus still takes focus by click.
    const int policy = widget->focusPolicy();
    widget->setFocusPolicy(static_cast<Qt::FocusPolicy>(toBool(value) ? policy | Qt::TabFocus
                                                                      : policy & ~Qt::TabFocus));
    return true;
}

// Buttons and check boxes.

// One connection per button runs its OnClick and then its ModalResult, in the classic
// order; a check box's OnClick follows its tick, also when the program changes it, but not
// while its form is being read.
void dispatchClicks(QAbstractButton *button, Context &context)
{
    // OnClick and ModalResult both call this, and the flag makes one connection per button,
    // whichever is read first. The handler and the result are read from properties at click time,
    // so values set later still apply.
    if (button->property(kDispatching).toBool())
        return;
    button->setProperty(kDispatching, true);
    auto run = [button] {
        Guard([button] {
            // The OnClick handler may delete the button; the QPointer notices this, and the modal
            // result is then not read.
            QPointer<QAbstractButton> alive(button);
            button->property(kOnClick).value<NotifyEvent>()(button);
            if (!alive)
                return;
            const int result = button->property(kModalResult).toInt();
            auto *form = dynamic_cast<Form *>(button->window());
            // done() runs only for a nonzero result (mrNone is 0) on a Form that is shown modally.
            if (result != 0 && form && form->isShownModal())
                form->done(result);
        });
    };
    // Checkable buttons other than push buttons, such as check boxes, run on toggled, which also
    // fires when code calls setChecked. A checkable QPushButton still runs on clicked.
    if (button->isCheckable() && !qobject_cast<QPushButton *>(button)) {
        QPointer<QWidget> root(context.root);
        QObject::connect(button, &QAbstractButton::toggled, button, [root, run](bool) {
            // A toggle while the root is loading, for example from the form's Checked, does not
            // run OnClick. Once the root is gone, the handler runs on every toggle.
            if (!root || !isFormLoading(root))
                run();
        });
    } else {
        QObject::connect(button, &QAbstractButton::clicked, button, run);
    }
}

bool setOnClick(QObject *object, const QByteArray &, const FormValue &value, Context &context)
{
    auto *button = qobject_cast<QAbstractButton *>(object);
    if (!button)
        return false;
    button->setProperty(kOnClick,
                        QVariant::fromValue(bindNotifyEvent(context.root, toIdentifier(value))));
    dispatchClicks(button, context);
    return true;
}

bool setModalResult(QObject *object, const QByteArray &name, const FormValue &value,
                    Context &context)
{
    auto *button = qobject_cast<QAbstractButton *>(object);
    if (!button)
        return false;
    // An integer is used as it is. An identifier counts by position, from mrNone as 0 to mrClose
    // as 11.
    const int result =
        value.kind == FormValue::Kind::Integer
            ? static_cast<int>(value.integer)
            : member(name, value,
                     {"mrNone", "mrOk", "mrCancel", "mrAbort", "mrRetry", "mrIgnore", "mrYes",
                      "mrNo", "mrAll", "mrNoToAll", "mrYesToAll", "mrClose"});
    button->setProperty(kModalResult, result);
    dispatchClicks(button, context);
    return true;
}

bool setDefault(QObject *object, const QByteArray &, const FormValue &value, Context &)
{
    auto *button = qobject_cast<QPushButton *>(object);
    if (!button)
        return false;
    const bool isDefault = toBool(value);
    // Qt makes every focused button of a dialog its default for a while; the key steps ask
    // for the one the form names.
    button->setProperty("Default", isDefault);
    // autoDefault is turned on only for the default button; False leaves it as it was.
    button->setDefault(isDefault);
    if (isDefault)
        button->setAutoDefault(true);
    return true;
}

bool setCancel(QObject *object, const QByteArray &, const FormValue &value, Context &)
{
    auto *button = qobject_cast<QPushButton *>(object);
    if (!button)
        return false;
    // The key steps and Form look for the cancel button by this property.
    button->setProperty("Cancel", toBool(value));
    return true;
}

bool setChecked(QObject *object, const QByteArray &, const FormValue &value, Context &)
{
    auto *button = qobject_cast<QAbstractButton *>(object);
    // A button that is not checkable returns false, so Checked is not kept for it.
    if (!button || !button->isCheckable())
        return false;
    button->setChecked(toBool(value));
    return true;
}

// The picture holds NumGlyphs images side by side: the normal one, then the disabled one.
// A picture without transparency takes the colour of its bottom left pixel as transparent,
// as the classic glyphs do.
//
// Beside the picture NAME.png may lie the same picture drawn for other scales of the
// screen, NAME@1.25x.png, NAME@1.5x.png and NAME@2x.png: the icon holds them all, and Qt
// draws the one that fits the screen's device pixel ratio, so that no small bitmap is
// stretched on a screen at a larger scale.
void addGlyphImages(QIcon &icon, const QImage &picture, int count, qreal scale)
{
    QPixmap pixmap = QPixmap::fromImage(picture);
    // The transparent colour is the pixel at x 0 and y height - 1, the bottom left corner.
    if (!picture.hasAlphaChannel())
        pixmap.setMask(pixmap.createMaskFromColor(picture.pixelColor(0, picture.height() - 1)));
    // A 32×16 picture with NumGlyphs 2 gives two 16×16 parts, normal and disabled; a third or
    // fourth part is never used.
    const QSize size(picture.width() / count, picture.height());
    const auto part = [&](int index) {
        QPixmap image = pixmap.copy(QRect(QPoint(size.width() * index, 0), size));
        // The device pixel ratio tells QIcon which scale each part is for. The 2x parts of a 64×32
        // picture with NumGlyphs 2 are each 32×32 pixels and lay out as 16×16.
        image.setDevicePixelRatio(scale);
        return image;
    };
    icon.addPixmap(part(0), QIcon::Normal);
    if (count > 1)
        icon.addPixmap(part(1), QIcon::Disabled);
}

void updateGlyph(QAbstractButton *button)
{
    // Reads both Glyph and NumGlyphs from formstore, so it works whichever of the two is read
    // first. With no Glyph kept yet, NumGlyphs alone does nothing.
    const auto glyph = formstore::kept(button, "Glyph");
    if (!glyph)
        return;
    const QImage picture(glyph->text);
    if (picture.isNull())
        throw Error(QStringLiteral("Obrázek %1 nelze načíst.").arg(glyph->text));
    const int count =
        static_cast<int>(std::clamp<qint64>(formstore::keptInteger(button, "NumGlyphs", 1), 1, 4));
    QIcon icon;
    addGlyphImages(icon, picture, count, 1.0);
    const qsizetype dot = glyph->text.lastIndexOf(QLatin1Char('.'));
    if (dot > 0) {
        for (const char *scale : {"1.25", "1.5", "2"}) {
            const QImage scaled(glyph->text.left(dot) + QLatin1Char('@') + QLatin1String(scale) +
                                QLatin1Char('x') + glyph->text.mid(dot));
            if (!scaled.isNull())
                addGlyphImages(icon, scaled, count, QByteArray(scale).toDouble());
        }
    }
    button->setIcon(icon);
    // The icon size, in layout pixels, is one part of the unscaled picture.
    button->setIconSize(QSize(picture.width() / count, picture.height()));
}

bool setGlyph(QObject *object, const QByteArray &name, const FormValue &value, Context &)
{
    auto *button = qobject_cast<QAbstractButton *>(object);
    if (!button)
        return false;
    // The value must be a string naming the picture. It is kept before updateGlyph runs because
    // updateGlyph reads it from formstore.
    toText(QString::fromLatin1(name), value);
    formstore::keep(button, name, value);
    updateGlyph(button);
    return true;
}

bool setNumGlyphs(QObject *object, const QByteArray &name, const FormValue &value, Context &)
{
    auto *button = qobject_cast<QAbstractButton *>(object);
    if (!button)
        return false;
    // A value outside 1 to 4 throws here, before it is kept.
    if (toInteger(value) < 1 || toInteger(value) > 4)
        badValue(name, value);
    formstore::keep(button, name, value);
    updateGlyph(button);
    return true;
}

// Labels.

// The control a label describes, named by the form; the label becomes its buddy once every
// object is read (accessiblenames.h).
bool keepFocusControl(QObject *object, const QByteArray &, const FormValue &value, Context &)
{
    // The value is only checked to be an identifier here; the buddy is found once every object is
    // read.
    toIdentifier(value);
    return qobject_cast<QLabel *>(object) != nullptr;
}

bool setTransparent(QObject *object, const QByteArray &, const FormValue &value, Context &)
{
    auto *label = qobject_cast<QLabel *>(object);
    if (!label)
        return false;
    // Transparent = True turns off the background filling that makeLabel and setColor turn on.
    label->setAutoFillBackground(!toBool(value));
    return true;
}

bool setWordWrap(QObject *object, const QByteArray &, const FormValue &value, Context &)
{
    auto *label = qobject_cast<QLabel *>(object);
    if (!label)
        return false;
    label->setWordWrap(toBool(value));
    return true;
}

bool setAutoSize(QObject *object, const QByteArray &, const FormValue &value, Context &)
{
    // The value is only checked; sizeLabel reads the kept AutoSize later, and takes True when none
    // is kept.
    toBool(value);
    return qobject_cast<QLabel *>(object) != nullptr;
}

bool setAlignment(QObject *object, const QByteArray &name, const FormValue &value, Context &)
{
    // The index follows taLeftJustify, taRightJustify and taCenter. Labels add top alignment, and
    // panels centre their caption vertically.
    static const Qt::Alignment horizontal[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
    const Qt::Alignment chosen =
        horizontal[member(name, value, {"taLeftJustify", "taRightJustify", "taCenter"})];
    if (auto *label = qobject_cast<QLabel *>(object))
        label->setAlignment(chosen | Qt::AlignTop);
    else if (auto *panel = dynamic_cast<Panel *>(object))
        panel->setCaptionAlignment(chosen | Qt::AlignVCenter);
    else
        return false;
    return true;
}

// Shapes, bevels and panels.

bool setShapeColor(QObject *object, const QByteArray &name, const FormValue &value, Context &)
{
    auto *shape = dynamic_cast<Shape *>(object);
    if (!shape)
        return false;
    const QColor color = toQColor(toColor(name, value));
    // Both entries share this handler: Brush.Color sets the fill, and Pen.Color the outline.
    if (name == "Brush.Color")
        shape->setBrushColor(color);
    else
        shape->setPenColor(color);
    return true;
}

bool setPenWidth(QObject *object, const QByteArray &, const FormValue &value, Context &)
{
    auto *shape = dynamic_cast<Shape *>(object);
    if (!shape)
        return false;
    shape->setPenWidth(static_cast<int>(toInteger(value)));
    return true;
}

bool setShapeKind(QObject *object, const QByteArray &name, const FormValue &value, Context &)
{
    if (auto *shape = dynamic_cast<Shape *>(object)) {
        // The position in the list is cast straight to Shape::Kind, or to Bevel::Shape below, so
        // the values follow the list order.
        shape->setKind(static_cast<Shape::Kind>(member(
            name, value,
            {"stRectangle", "stSquare", "stRoundRect", "stRoundSquare", "stEllipse", "stCircle"})));
        return true;
    }
    if (auto *bevel = dynamic_cast<Bevel *>(object)) {
        bevel->setShape(
            static_cast<Bevel::Shape>(member(name, value,
                                             {"bsBox", "bsFrame", "bsTopLine", "bsBottomLine",
                                              "bsLeftLine", "bsRightLine", "bsSpacer"})));
        return true;
    }
    return false;
}

bool setBevelStyle(QObject *object, const QByteArray &name, const FormValue &value, Context &)
{
    auto *bevel = dynamic_cast<Bevel *>(object);
    if (!bevel)
        return false;
    bevel->setStyle(static_cast<Bevel::Style>(member(name, value, {"bsLowered", "bsRaised"})));
    return true;
}

Panel::Bevel keptBevel(const QObject *panel, const QByteArray &name, Panel::Bevel standard)
{
    // A property not kept yet gives its default: outer raised, inner none, and width 1 in
    // updatePanelBevels.
    const auto value = formstore::kept(panel, name);
    if (!value)
        return standard;
    return static_cast<Panel::Bevel>(
        member(name, *value, {"bvNone", "bvLowered", "bvRaised", "bvSpace"}));
}

void updatePanelBevels(Panel *panel)
{
    const auto border = formstore::kept(panel, "BorderStyle");
    const bool single =
        border && border->text.compare(QLatin1String("bsSingle"), Qt::CaseInsensitive) == 0;
    // All four kept values are read again on every change, so the order in which these properties
    // come does not matter.
    panel->setBevels(keptBevel(panel, "BevelOuter", Panel::bvRaised),
                     keptBevel(panel, "BevelInner", Panel::bvNone),
                     static_cast<int>(formstore::keptInteger(panel, "BevelWidth", 1)), single);
}

bool setPanelBevel(QObject *object, const QByteArray &name, const FormValue &value, Context &)
{
    auto *panel = dynamic_cast<Panel *>(object);
    if (!panel)
        return false;
    // The value is checked and kept before updatePanelBevels runs, because the keep in
    // setStandardProperty happens only after this handler returns.
    if (name == "BevelWidth")
        toInteger(value);
    else
        member(name, value, {"bvNone", "bvLowered", "bvRaised", "bvSpace"});
    formstore::keep(panel, name, value);
    updatePanelBevels(panel);
    return true;
}

bool setBorderStyle(QObject *object, const QByteArray &name, const FormValue &value,
                    Context &context)
{
    // A panel takes bsNone or bsSingle. The root takes a key of Form::TBorderStyle, and a root
    // that is not a Form accepts and keeps it without effect.
    if (auto *panel = dynamic_cast<Panel *>(object)) {
        member(name, value, {"bsNone", "bsSingle"});
        formstore::keep(panel, name, value);
        updatePanelBevels(panel);
        return true;
    }
    if (object != context.root)
        return false;
    const auto style = formEnum<Form::TBorderStyle>(name, value);
    if (auto *form = dynamic_cast<Form *>(object))
        form->setBorderStyle(style);
    return true;
}

// Timers.

bool setInterval(QObject *object, const QByteArray &name, const FormValue &value, Context &)
{
    auto *timer = qobject_cast<QTimer *>(object);
    if (!timer)
        return false;
    const qint64 interval = toInteger(value);
    // Limited to 0 through INT_MAX because QTimer takes an int.
    if (interval < 0 || interval > std::numeric_limits<int>::max())
        badValue(name, value);
    timer->setInterval(static_cast<int>(interval));
    return true;
}

bool setOnTimer(QObject *object, const QByteArray &, const FormValue &value, Context &context)
{
    auto *timer = qobject_cast<QTimer *>(object);
    if (!timer)
        return false;
    // The handler is read from the property on each timeout, so a second OnTimer only replaces the
    // handler; the connection is made once.
    const bool connected = timer->property(kOnTimer).isValid();
    timer->setProperty(kOnTimer,
                       QVariant::fromValue(bindNotifyEvent(context.root, toIdentifier(value))));
    if (!connected) {
        QObject::connect(timer, &QTimer::timeout, timer, [timer] {
            Guard([timer] { timer->property(kOnTimer).value<NotifyEvent>()(timer); });
        });
    }
    return true;
}

// Forms.

bool setPosition(QObject *object, const QByteArray &name, const FormValue &value, Context &context)
{
    if (object != context.root)
        return false;
    const auto position = formEnum<Form::TPosition>(name, value);
    if (auto *form = dynamic_cast<Form *>(object))
        form->setPosition(position);
    return true;
}

bool setBorderIcons(QObject *object, const QByteArray &name, const FormValue &value,
                    Context &context)
{
    if (object != context.root)
        return false;
    if (value.kind != FormValue::Kind::Set)
        badValue(name, value);
    bool ok = true;
    // An empty set gives 0 without calling keysToValue; an unknown member throws.
    const int icons = value.items.isEmpty()
                          ? 0
                          : QMetaEnum::fromType<Form::TBorderIcons>().keysToValue(
                                value.items.join(QLatin1Char('|')).toLatin1(), &ok);
    if (!ok)
        badValue(name, value);
    if (auto *form = dynamic_cast<Form *>(object))
        form->setBorderIcons(Form::TBorderIcons(icons));
    return true;
}

bool setKeyPreview(QObject *object, const QByteArray &, const FormValue &value, Context &context)
{
    auto *form = dynamic_cast<Form *>(object);
    if (!form || object != context.root)
        return false;
    form->setKeyPreview(toBool(value));
    return true;
}

bool setFormEvent(QObject *object, const QByteArray &name, const FormValue &value, Context &context)
{
    auto *form = dynamic_cast<Form *>(object);
    if (!form || object != context.root)
        return false;
    const NotifyEvent event = bindNotifyEvent(context.root, toIdentifier(value));
    // Only the five OnShow through OnDestroy entries of kTable lead here, so the last branch is
    // OnDestroy.
    if (name == "OnShow")
        form->OnShow = event;
    else if (name == "OnClose")
        form->OnClose = event;
    else if (name == "OnActivate")
        form->OnActivate = event;
    else if (name == "OnCreate")
        form->OnCreate = event;
    else
        form->OnDestroy = event;
    return true;
}

struct Entry {
    const char *name;
    Handler handler;
};

// Searched in order by exact name, letter case included. A dotted name such as Font.Name is one
// entry of its own.
constexpr Entry kTable[] = {
    {"Left", setLeft},
    {"Top", setTop},
    {"Width", setWidth},
    {"Height", setHeight},
    {"ClientWidth", setClientWidth},
    {"ClientHeight", setClientHeight},
    {"Align", setAlignProperty},
    {"Caption", setCaption},
    {"Color", setColor},
    {"Font.Name", setFontName},
    {"Font.Height", setFontHeight},
    {"Font.Style", setFontStyle},
    {"Font.Color", setFontColor},
    {"Font.Charset", keepForWidget},
    {"Hint", keepTextForWidget},
    {"ShowHint", keepBoolForWidget},
    {"Enabled", setEnabled},
    {"Visible", setVisible},
    {"TabOrder", keepIntegerForWidget},
    {"TabStop", setTabStop},
    {"Default", setDefault},
    {"Cancel", setCancel},
    {"ModalResult", setModalResult},
    {"Interval", setInterval},
    {"Checked", setChecked},
    {"Transparent", setTransparent},
    {"FocusControl", keepFocusControl},
    {"WordWrap", setWordWrap},
    {"AutoSize", setAutoSize},
    {"Alignment", setAlignment},
    {"Glyph", setGlyph},
    {"NumGlyphs", setNumGlyphs},
    {"Brush.Color", setShapeColor},
    {"Pen.Color", setShapeColor},
    {"Pen.Width", setPenWidth},
    {"Shape", setShapeKind},
    {"Style", setBevelStyle},
    {"BevelOuter", setPanelBevel},
    {"BevelInner", setPanelBevel},
    {"BevelWidth", setPanelBevel},
    {"BorderStyle", setBorderStyle},
    {"Position", setPosition},
    {"BorderIcons", setBorderIcons},
    {"KeyPreview", setKeyPreview},
    {"Scaled", keepForRoot},
    {"OldCreateOrder", keepForRoot},
    {"PixelsPerInch", keepForRoot},
    {"TextHeight", keepForRoot},
    {"OnClick", setOnClick},
    {"OnTimer", setOnTimer},
    {"OnShow", setFormEvent},
    {"OnClose", setFormEvent},
    {"OnActivate", setFormEvent},
    {"OnCreate", setFormEvent},
    {"OnDestroy", setFormEvent},
};

// A control shows its hint when it, or the nearest control around it that says so, has
// ShowHint set. Only the part before a "|" is the short hint of the tooltip.
bool showsHint(const QObject *object)
{
    // The first object up the parent chain that has ShowHint kept decides, even when its value is
    // False. When none has it, no tooltip is shown.
    for (; object; object = object->parent()) {
        if (formstore::kept(object, "ShowHint"))
            return formstore::keptBool(object, "ShowHint", false);
    }
    return false;
}

void sizeLabel(QLabel *label)
{
    // Only labels that are auto-sized (the default) and not aligned are sized.
    if (!formstore::keptBool(label, "AutoSize", true) || alignOf(label) != Align::alNone)
        return;
    if (label->wordWrap()) {
        // A wrapping label keeps its width, and its height follows its text.
        label->resize(label->width(), label->heightForWidth(label->width()));
        return;
    }
    // A right-justified label grows to the left.
    const int right = label->x() + label->width();
    // A right-justified label at x 100 and 50 wide that grows to 70 moves to x 80, so its right
    // edge stays at 150.
    label->resize(label->sizeHint());
    if (label->alignment() & Qt::AlignRight)
        label->move(right - label->width(), label->y());
}

} // namespace

bool setStandardProperty(QObject *object, const QByteArray &name, const FormValue &value,
                         Context &context)
{
    // Returns false when no entry has the name or its handler declines; the value is kept only
    // when the handler accepts it.
    for (const Entry &entry : kTable) {
        if (name == entry.name) {
            if (!entry.handler(object, name, value, context))
                return false;
            formstore::keep(object, name, value);
            return true;
        }
    }
    return false;
}

void finishStandardControls(const QList<QObject *> &created)
{
    // Runs once every object is read, so the parents' ShowHint and each label's final text are
    // known.
    for (QObject *object : created) {
        auto *widget = qobject_cast<QWidget *>(object);
        if (!widget)
            continue;
        // A hint of "Save|Saves the file" gives the tooltip "Save". When no ShowHint applies, the
        // tooltip is cleared.
        if (const auto hint = formstore::kept(widget, "Hint"))
            widget->setToolTip(showsHint(widget) ? hint->text.section(QLatin1Char('|'), 0, 0)
                                                 : QString());
        if (auto *label = qobject_cast<QLabel *>(widget))
            sizeLabel(label);
    }
}

bool isFormLoading(const QWidget *root)
{
    // setFormLoading sets this flag while the form is read; the toggled connection of a check box
    // tests it.
    return root->property(kLoading).toBool();
}

void setFormLoading(QWidget *root, bool loading)
{
    root->setProperty(kLoading, loading);
}

} // namespace toolkit::formreading
