#pragma once
// The text of a form file: its values, the tree of objects it describes, and the reverse,
// values written back in the same notation.
//
//   object Name: TClass            an object, its properties in order, then its children
//     Caption = 'It''s'#13#10'x'   a string; '' is one quote, #nn a character code
//     Width = -11 | 12.5 | $FF     integers (decimal or $hex) and decimal numbers
//     Align = alTop                an identifier (enumeration member, True, a colour name)
//     Font.Style = [fsBold]        a set
//     Items.Strings = (            a string list
//       'a'
//       'b')
//   end
//
// A long string may go on over several lines, joined by a trailing "+".

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

namespace toolkit {

struct FormValue {
    enum class Kind { Integer, Float, String, Identifier, Set, List };

    Kind kind = Kind::Integer;
    qint64 integer = 0;
    QString text;      // a string; an identifier; a decimal number as written
    QStringList items; // the members of a set, the strings of a list

    static FormValue fromInteger(qint64 value);
    static FormValue fromFloatText(const QString &text);
    static FormValue fromString(const QString &text);
    static FormValue fromIdentifier(const QString &name);
    static FormValue fromSet(const QStringList &members);
    static FormValue fromList(const QStringList &strings);

    bool isNumber() const { return kind == Kind::Integer || kind == Kind::Float; }
    double toDouble() const;
    // The value as the form file writes it; a list goes on over the following lines,
    // indented by one more level than indent.
    QString toText(const QString &indent = {}) const;
    // How the value reads in an error message.
    QString describe() const;

    bool operator==(const FormValue &other) const = default;
};

struct FormProperty {
    QByteArray name;
    FormValue value;
    int line = 0;
};

struct FormNode {
    QString name;
    QByteArray className;
    QList<FormProperty> properties;
    QList<FormNode> children;
    int line = 0;
};

// Reads the text of a form file; a text that does not read raises Error naming the line.
FormNode parseForm(const QString &text);

// A string in the notation of the form file: quoted, control characters as #nn.
QString quoteFormString(const QString &text);

} // namespace toolkit

Q_DECLARE_METATYPE(toolkit::FormValue)
