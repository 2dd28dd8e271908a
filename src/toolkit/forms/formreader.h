#pragma once
// Windows built from form files (text, UTF-8; see formtext.h for the notation), and
// written back in the same notation, so that reading and writing a form is a round trip.
//
// Reading a form into a window:
//   - the root object's class must be the window's class (with or without its namespace)
//     or a registered class name; the children are made by the classes registered under their form
//     class names (the standard controls are registered already: TPanel, TBevel, TLabel, TShape,
//     TBitBtn, TButton, TCheckBox, TTimer, TSpeedButton);
//   - each object is named, put in the enclosing control (an object that is no widget, such
//     as a timer, in the window), and, being a Component, put in its loading state before its
//     properties are set; the properties are set in the order written;
//   - a property is our controls' Qt property of that name (a dotted name goes through a
//     settings object: Number.Decimal; Items.Strings sets a string-list property), else one
//     of the standard controls' table (Left, Top, Width, Height, Align, Caption, Color,
//     Font.*, Hint, Enabled, TabOrder, ...). Events name a slot of the window, with the
//     parameters (QObject *Sender) or none; an error event (QObject *Sender,
//     const QString &ErrorMsg);
//   - when every object is read: references to later objects are set, the aligned controls
//     are placed, the tab order follows the TabOrder values (a container's controls come
//     right after it), then each Component leaves its loading state and runs Loaded, in the
//     order of creation (the window first), and a Form runs OnCreate.
// A form that does not read, an unknown class, an unknown property or a wrong value raises
// Error naming the line and the object. The window's Width and Height are its outer size;
// the client area is 8 pixels narrower and 27 lower (ClientWidth and ClientHeight set it
// directly).

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>

class QWidget;

namespace toolkit {

using ClassFactory = std::function<QObject *(QWidget *parent)>;

// Makes objects of a form class; registering a name again replaces its factory.
void registerClass(const QByteArray &className, ClassFactory factory);
template <class T> void registerClass(const QByteArray &className)
{
    registerClass(className, [](QWidget *parent) -> QObject * { return new T(parent); });
}
bool isClassRegistered(const QByteArray &className);

void readForm(QWidget *root, const QString &text);
// Reads the form file at a path (a Qt resource path such as ":/forms/Unit1.dfm").
void readFormFile(QWidget *root, const QString &path);

// The window and every object the reader made in it, in the notation of the form file:
// first Left, Top, Width, Height and TabOrder, then the other values read from the standard
// controls' table as they were read, then the stored Qt properties of our own classes in
// their declared order (empty texts, Currency zero, unset references and unassigned events
// left out, as the classic streaming leaves them out), then the children in creation order.
QString writeForm(const QWidget *root);

} // namespace toolkit
