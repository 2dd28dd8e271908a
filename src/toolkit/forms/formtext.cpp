/*
 * Turns form text into a FormNode tree and writes FormValues back as text. Tokenizer scans the
 * text on demand, tracking the line for error messages. Parser holds one token of lookahead and
 * descends object by object, collecting named properties and nested objects until end. FormValue's
 * factories tag each value with its kind, and toText with quoteFormString renders a value again in
 * the same notation. Each syntax error raises Error carrying the line where it was found.
 */
#include "toolkit/forms/formtext.h"

#include "toolkit/core/error.h"

namespace toolkit {

namespace {

[[noreturn]] void failAt(int line, const QString &what)
{
    throw Error(QStringLiteral("Chyba ve formuláři na řádku %1: %2").arg(line).arg(what));
}

struct Token {
    enum class Type { End, Identifier, Integer, Float, String, Symbol };
    Type type = Type::End;
    QString text; // identifier, number as written, the string's characters, the symbol
    qint64 integer = 0;
    // Line where the token starts, after leading whitespace; an End token carries the last line
    // reached.
    int line = 1;
};

class Tokenizer {
public:
    // Keeps a reference to the text, which must outlive the tokenizer; parseForm holds it for the
    // whole parse.
    explicit Tokenizer(const QString &text) : m_text(text) {}

    Token next()
    {
        skipSpace();
        Token token;
        token.line = m_line;
        // At the end of text an End token is returned, and each later call returns the same.
        if (m_pos >= m_text.size())
            return token;
        const QChar c = m_text.at(m_pos);
        if (c.isLetter() || c == QLatin1Char('_'))
            return identifier(token);
        // A leading '-' or '$' also starts a number, so a minus is never a symbol token.
        if (c.isDigit() || c == QLatin1Char('-') || c == QLatin1Char('$'))
            return number(token);
        if (c == QLatin1Char('\'') || c == QLatin1Char('#'))
            return string(token);
        // '+' joins strings and ':' separates name from class; any other unlisted character is an
        // error.
        if (QStringLiteral("=:[](),+").contains(c)) {
            token.type = Token::Type::Symbol;
            token.text = c;
            ++m_pos;
            return token;
        }
        failAt(m_line, QStringLiteral("nečekaný znak „%1“.").arg(c));
    }

private:
    void skipSpace()
    {
        while (m_pos < m_text.size()) {
            const QChar c = m_text.at(m_pos);
            // Only newlines advance the line count, so a lone carriage return does not.
            if (c == QLatin1Char('\n'))
                ++m_line;
            else if (!c.isSpace())
                return;
            ++m_pos;
        }
    }

    Token identifier(Token &token)
    {
        const qsizetype start = m_pos;
        while (m_pos < m_text.size()) {
            const QChar c = m_text.at(m_pos);
            // Dots are part of identifiers, so Font.Name is one token and reaches the reader as a
            // single dotted property name.
            if (!c.isLetterOrNumber() && c != QLatin1Char('_') && c != QLatin1Char('.'))
                break;
            ++m_pos;
        }
        token.type = Token::Type::Identifier;
        token.text = m_text.mid(start, m_pos - start);
        return token;
    }

    Token number(Token &token)
    {
        const qsizetype start = m_pos;
        if (m_text.at(m_pos) == QLatin1Char('-'))
            ++m_pos;
        bool ok = false;
        if (m_pos < m_text.size() && m_text.at(m_pos) == QLatin1Char('$')) {
            // digits marks the first hex digit; "-$1F" reads as -31, while a '$' with no digits
            // gives empty text and fails the conversion.
            const qsizetype digits = ++m_pos;
            while (m_pos < m_text.size() && isHexDigit(m_text.at(m_pos)))
                ++m_pos;
            token.type = Token::Type::Integer;
            token.text = m_text.mid(start, m_pos - start);
            token.integer = m_text.mid(digits, m_pos - digits).toLongLong(&ok, 16);
            if (m_text.at(start) == QLatin1Char('-'))
                token.integer = -token.integer;
        } else {
            // A dot or exponent makes it a float; a sign right after e or E is taken too, so
            // 1.5e-3 stays one token.
            bool isFloat = false;
            while (m_pos < m_text.size()) {
                const QChar c = m_text.at(m_pos);
                if (c == QLatin1Char('.') || c == QLatin1Char('e') || c == QLatin1Char('E')) {
                    isFloat = true;
                    if (c != QLatin1Char('.') && m_pos + 1 < m_text.size() &&
                        (m_text.at(m_pos + 1) == QLatin1Char('-') ||
                         m_text.at(m_pos + 1) == QLatin1Char('+')))
                        ++m_pos;
                } else if (!c.isDigit()) {
                    break;
                }
                ++m_pos;
            }
            token.text = m_text.mid(start, m_pos - start);
            if (isFloat) {
                token.type = Token::Type::Float;
                // The float is only checked here; its text is kept as written and converted later.
                token.text.toDouble(&ok);
            } else {
                token.type = Token::Type::Integer;
                // A lone '-' or a value beyond qint64 fails here and raises Error.
                token.integer = token.text.toLongLong(&ok);
            }
        }
        if (!ok)
            failAt(m_line, QStringLiteral("chybné číslo „%1“.").arg(token.text));
        return token;
    }

    // Quoted pieces and #nn character codes written next to each other are one string.
    Token string(Token &token)
    {
        token.type = Token::Type::String;
        // Pieces must touch: the loop stops at the first character that is neither quote nor '#',
        // so whitespace ends the string, and joining across space needs '+' in the parser.
        // 'It''s'#65 gives It's followed by A.
        while (m_pos < m_text.size()) {
            const QChar c = m_text.at(m_pos);
            if (c == QLatin1Char('\'')) {
                ++m_pos;
                for (;;) {
                    // A string may not run past its line; a newline or the end of text inside
                    // quotes raises Error.
                    if (m_pos >= m_text.size() || m_text.at(m_pos) == QLatin1Char('\n'))
                        failAt(m_line, QStringLiteral("neukončený řetězec."));
                    const QChar s = m_text.at(m_pos++);
                    if (s != QLatin1Char('\'')) {
                        token.text.append(s);
                    } else if (m_pos < m_text.size() && m_text.at(m_pos) == QLatin1Char('\'')) {
                        token.text.append(s);
                        ++m_pos;
                    } else {
                        break;
                    }
                }
            } else if (c == QLatin1Char('#')) {
                token.text.append(characterCode());
            } else {
                break;
            }
        }
        return token;
    }

    QString characterCode()
    {
        // start points after '#' and serves only the error text; #$41 is read as hex, #65 as
        // decimal.
        const qsizetype start = ++m_pos;
        const bool hex = m_pos < m_text.size() && m_text.at(m_pos) == QLatin1Char('$');
        if (hex)
            ++m_pos;
        const qsizetype digits = m_pos;
        while (m_pos < m_text.size() &&
               (hex ? isHexDigit(m_text.at(m_pos)) : m_text.at(m_pos).isDigit()))
            ++m_pos;
        bool ok = false;
        const uint code = m_text.mid(digits, m_pos - digits).toUInt(&ok, hex ? 16 : 10);
        // Missing digits, overflow or a code above the last Unicode code point is rejected.
        if (!ok || code > 0x10FFFF)
            failAt(m_line,
                   QStringLiteral("chybný kód znaku „#%1“.").arg(m_text.mid(start, m_pos - start)));
        const char32_t character = code;
        return QString::fromUcs4(&character, 1);
    }

    static bool isHexDigit(QChar c)
    {
        return c.isDigit() || (c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f'));
    }

    const QString &m_text;
    qsizetype m_pos = 0;
    int m_line = 1;
};

class Parser {
public:
    // Reads the first token at once, so m_token always holds the next token not yet consumed.
    explicit Parser(const QString &text) : m_tokens(text) { advance(); }

    FormNode form()
    {
        FormNode root = object();
        // Exactly one top-level object is allowed; anything after its end is an error.
        if (m_token.type != Token::Type::End)
            failAt(m_token.line, QStringLiteral("text za koncem formuláře."));
        return root;
    }

private:
    void advance() { m_token = m_tokens.next(); }

    // Keywords such as object and end match in any letter case.
    bool isKeyword(const char *word) const
    {
        return m_token.type == Token::Type::Identifier &&
               m_token.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }

    bool isSymbol(char symbol) const
    {
        return m_token.type == Token::Type::Symbol && m_token.text == QLatin1Char(symbol);
    }

    void expectSymbol(char symbol)
    {
        if (!isSymbol(symbol))
            failAt(m_token.line, QStringLiteral("očekáváno „%1“.").arg(QLatin1Char(symbol)));
        advance();
    }

    QString expectIdentifier(const QString &what)
    {
        if (m_token.type != Token::Type::Identifier)
            failAt(m_token.line, QStringLiteral("očekáváno %1.").arg(what));
        QString text = m_token.text;
        advance();
        return text;
    }

    FormNode object()
    {
        FormNode node;
        node.line = m_token.line;
        if (!isKeyword("object"))
            failAt(m_token.line, QStringLiteral("očekáváno „object“."));
        advance();
        const QString first = expectIdentifier(QStringLiteral("jméno objektu"));
        // "object Name: Class" sets both; "object Class" alone leaves the name empty.
        if (isSymbol(':')) {
            advance();
            node.name = first;
            node.className = expectIdentifier(QStringLiteral("třída objektu")).toLatin1();
        } else {
            node.className = first.toLatin1();
        }
        for (;;) {
            if (isKeyword("end")) {
                advance();
                return node;
            }
            // Child objects may be interleaved with properties; both keep their written order.
            if (isKeyword("object")) {
                node.children.append(object());
                continue;
            }
            // Checked before reading a property, so a missing end is reported instead of a missing
            // property name.
            if (m_token.type == Token::Type::End)
                failAt(m_token.line, QStringLiteral("chybí „end“ objektu %1.").arg(node.name));
            FormProperty property;
            property.line = m_token.line;
            property.name = expectIdentifier(QStringLiteral("jméno vlastnosti")).toLatin1();
            expectSymbol('=');
            property.value = value();
            node.properties.append(property);
        }
    }

    FormValue value()
    {
        const Token token = m_token;
        switch (token.type) {
        case Token::Type::Integer:
            advance();
            return FormValue::fromInteger(token.integer);
        case Token::Type::Float:
            advance();
            return FormValue::fromFloatText(token.text);
        case Token::Type::String:
            // No advance here: joinedString consumes this token and any '+' continuations.
            return FormValue::fromString(joinedString());
        case Token::Type::Identifier:
            advance();
            return FormValue::fromIdentifier(token.text);
        case Token::Type::Symbol:
            if (isSymbol('['))
                return set();
            if (isSymbol('('))
                return list();
            break;
        case Token::Type::End:
            break;
        }
        failAt(token.line, QStringLiteral("očekávána hodnota vlastnosti."));
    }

    QString joinedString()
    {
        QString text = m_token.text;
        advance();
        // 'a' + 'b' gives ab; a '+' must be followed by another string token.
        while (isSymbol('+')) {
            advance();
            if (m_token.type != Token::Type::String)
                failAt(m_token.line, QStringLiteral("za „+“ má následovat řetězec."));
            text += m_token.text;
            advance();
        }
        return text;
    }

    FormValue set()
    {
        advance();
        QStringList members;
        // Members are identifiers separated by commas: [] is empty, [a, b] has two, and a trailing
        // comma fails.
        while (!isSymbol(']')) {
            if (!members.isEmpty())
                expectSymbol(',');
            members.append(expectIdentifier(QStringLiteral("prvek množiny")));
        }
        advance();
        return FormValue::fromSet(members);
    }

    FormValue list()
    {
        advance();
        QStringList strings;
        // List items are strings with no separator between them, each possibly joined with '+'.
        while (!isSymbol(')')) {
            if (m_token.type != Token::Type::String)
                failAt(m_token.line, QStringLiteral("očekáván řetězec seznamu."));
            strings.append(joinedString());
        }
        advance();
        return FormValue::fromList(strings);
    }

    Tokenizer m_tokens;
    Token m_token;
};

} // namespace

FormValue FormValue::fromInteger(qint64 value)
{
    FormValue v;
    v.kind = Kind::Integer;
    v.integer = value;
    return v;
}

FormValue FormValue::fromFloatText(const QString &text)
{
    FormValue v;
    v.kind = Kind::Float;
    v.text = text;
    return v;
}

FormValue FormValue::fromString(const QString &text)
{
    FormValue v;
    v.kind = Kind::String;
    v.text = text;
    return v;
}

FormValue FormValue::fromIdentifier(const QString &name)
{
    FormValue v;
    v.kind = Kind::Identifier;
    v.text = name;
    return v;
}

FormValue FormValue::fromSet(const QStringList &members)
{
    FormValue v;
    v.kind = Kind::Set;
    v.items = members;
    return v;
}

FormValue FormValue::fromList(const QStringList &strings)
{
    FormValue v;
    v.kind = Kind::List;
    v.items = strings;
    return v;
}

double FormValue::toDouble() const
{
    return kind == Kind::Integer ? static_cast<double>(integer) : text.toDouble();
}

QString FormValue::toText(const QString &indent) const
{
    switch (kind) {
    case Kind::Integer:
        return QString::number(integer);
    case Kind::Float:
    case Kind::Identifier:
        return text;
    case Kind::String:
        return quoteFormString(text);
    case Kind::Set:
        return QLatin1Char('[') + items.join(QStringLiteral(", ")) + QLatin1Char(']');
    // Each item goes on its own line, indented two spaces past indent, and the closing parenthesis
    // follows the last item directly.
    case Kind::List: {
        QString out = QStringLiteral("(");
        for (const QString &item : items)
            out += QLatin1Char('\n') + indent + QStringLiteral("  ") + quoteFormString(item);
        return out + QLatin1Char(')');
    }
    }
    return {};
}

QString FormValue::describe() const
{
    const QString written = toText();
    // Text longer than 60 characters is cut to 57 plus three dots, so the result is never more
    // than 60.
    return written.size() > 60 ? written.left(57) + QStringLiteral("...") : written;
}

QString quoteFormString(const QString &text)
{
    QString out;
    bool quoted = false;
    for (const QChar c : text) {
        // Control characters leave the quotes and become decimal codes: "a\nb" is written
        // 'a'#10'b'.
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) {
            if (quoted)
                out += QLatin1Char('\'');
            quoted = false;
            out += QLatin1Char('#') + QString::number(c.unicode());
            continue;
        }
        if (!quoted)
            out += QLatin1Char('\'');
        quoted = true;
        out += c;
        // A quote inside the text is doubled, matching how the tokenizer reads it back.
        if (c == QLatin1Char('\''))
            out += c;
    }
    if (quoted)
        out += QLatin1Char('\'');
    // Empty text still needs a pair of quotes to be a string token.
    return out.isEmpty() ? QStringLiteral("''") : out;
}

FormNode parseForm(const QString &text)
{
    return Parser(text).form();
}

} // namespace toolkit
