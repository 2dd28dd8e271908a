/*
 * Converts colour values between packed $00BBGGRR integers, Qt colours and form-file text. Values
 * with every top-byte bit set are system colours, mapped through a fixed RGB table by their low
 * byte. One name table serves both reading and writing.
 */
#include "colors.h"

#include <array>
#include <utility>

namespace toolkit {

namespace {

struct NamedColor {
    const char *name;
    TColor value;
};

// Names are matched without regard to case when read, and colorToText writes them as spelled here.
constexpr std::array<NamedColor, 25> kNamed{{
    {"clBlack", clBlack},
    {"clMaroon", clMaroon},
    {"clGreen", clGreen},
    {"clNavy", clNavy},
    {"clTeal", clTeal},
    {"clGray", clGray},
    {"clRed", clRed},
    {"clBlue", clBlue},
    {"clYellow", clYellow},
    {"clWhite", clWhite},
    {"clScrollBar", clScrollBar},
    {"clBackground", clBackground},
    {"clWindow", clWindow},
    {"clWindowFrame", clWindowFrame},
    {"clWindowText", clWindowText},
    {"clHighlight", clHighlight},
    {"clHighlightText", clHighlightText},
    {"clBtnFace", clBtnFace},
    {"clBtnShadow", clBtnShadow},
    {"clGrayText", clGrayText},
    {"clBtnText", clBtnText},
    {"clInfoText", clInfoText},
    {"clInfoBk", clInfoBk},
    {"clSilver", 0xC0C0C0},
    {"clLime", 0x00FF00},
}};

// The system colours as the Fusion style shows them, close to the classic Windows scheme.
QColor systemColor(int index)
{
    // Indices this switch lacks, such as 0 for clScrollBar, fall back to the button-face grey.
    switch (index) {
    case 5:
        return QColor(255, 255, 255); // window
    case 6:
        return QColor(100, 100, 100); // window frame
    case 8:
        return QColor(0, 0, 0); // window text
    case 13:
        return QColor(0, 120, 215); // highlight
    case 14:
        return QColor(255, 255, 255); // highlight text
    case 15:
        return QColor(240, 240, 240); // button face
    case 16:
        return QColor(160, 160, 160); // button shadow
    case 17:
        return QColor(109, 109, 109); // grey text
    case 18:
        return QColor(0, 0, 0); // button text
    case 23:
        return QColor(0, 0, 0); // info text
    case 24:
        return QColor(255, 255, 225); // info background
    default:
        return QColor(240, 240, 240);
    }
}

} // namespace

QColor toQColor(TColor color)
{
    const auto bits = static_cast<std::uint32_t>(color);
    // Only the top byte decides: $FF000005 maps to white through systemColor, while $00FF0000
    // gives RGB(0, 0, 255).
    if ((bits & 0xFF000000u) == 0xFF000000u)
        return systemColor(static_cast<int>(bits & 0xFFu));
    return QColor(static_cast<int>(bits & 0xFF), static_cast<int>((bits >> 8) & 0xFF),
                  static_cast<int>((bits >> 16) & 0xFF));
}

TColor fromRgb(int red, int green, int blue)
{
    // Each component is masked to its low byte, so fromRgb(300, 0, 0) keeps only 300 & 0xFF = 44
    // as red.
    return static_cast<TColor>((blue & 0xFF) << 16 | (green & 0xFF) << 8 | (red & 0xFF));
}

bool colorFromText(const QString &text, TColor *color)
{
    const QString t = text.trimmed();
    for (const auto &named : kNamed) {
        if (t.compare(QLatin1String(named.name), Qt::CaseInsensitive) == 0) {
            *color = named.value;
            return true;
        }
    }
    bool ok = false;
    qint64 v = 0;
    // A leading $ marks hexadecimal, so "$0099FFFF" reads as 10092543.
    if (t.startsWith(QLatin1Char('$')))
        v = t.mid(1).toLongLong(&ok, 16);
    else
        v = t.toLongLong(&ok, 10);
    // The range admits both signed and unsigned 32-bit readings, so "4278190095" and "-16777201"
    // both give clBtnFace.
    if (!ok || v < -2147483648LL || v > 4294967295LL)
        return false;
    *color = static_cast<TColor>(static_cast<std::uint32_t>(v));
    return true;
}

QString colorToText(TColor color)
{
    for (const auto &named : kNamed) {
        if (named.value == color)
            return QString::fromLatin1(named.name);
    }
    // Unnamed values are written as signed decimals, so a system colour missing from the table
    // comes out negative, which colorFromText reads back.
    return QString::number(color);
}

} // namespace toolkit
