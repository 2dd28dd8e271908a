#pragma once
// Colours as the stored forms give them: $00BBGGRR values with red in the low byte,
// or named system colours ($FF0000nn, nn the system colour's index).

#include <QColor>
#include <QString>
#include <cstdint>

namespace toolkit {

using TColor = std::int32_t;

constexpr TColor clSystemColor = static_cast<TColor>(0xFF000000u);
constexpr TColor clScrollBar = clSystemColor | 0;
constexpr TColor clBackground = clSystemColor | 1;
constexpr TColor clWindow = clSystemColor | 5;
constexpr TColor clWindowFrame = clSystemColor | 6;
constexpr TColor clWindowText = clSystemColor | 8;
constexpr TColor clHighlight = clSystemColor | 13;
constexpr TColor clHighlightText = clSystemColor | 14;
constexpr TColor clBtnFace = clSystemColor | 15;
constexpr TColor clBtnShadow = clSystemColor | 16;
constexpr TColor clGrayText = clSystemColor | 17;
constexpr TColor clBtnText = clSystemColor | 18;
constexpr TColor clInfoText = clSystemColor | 23;
constexpr TColor clInfoBk = clSystemColor | 24;

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clNavy = 0x800000;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clPaleYellow = 0x0099FFFF; // 10092543: the focus colour of our controls

// The RGB colour that a colour value stands for (system colours as Fusion shows them).
QColor toQColor(TColor color);
// A colour value from RGB.
TColor fromRgb(int red, int green, int blue);

// "clBtnFace", "$0099FFFF" or a decimal number; returns false for an unknown name.
bool colorFromText(const QString &text, TColor *color);
// The name of a named colour, else the decimal value as the form writer stores it.
QString colorToText(TColor color);

} // namespace toolkit
