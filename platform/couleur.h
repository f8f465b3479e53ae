// Colour values as the windows describe them: a 32-bit value with red in the
// lowest byte, then green, then blue ($00BBGGRR). A value whose highest byte
// is $FF names a system colour by the index in its lowest byte; system colours
// are looked up in a Qt palette, so they follow the desktop's theme.
#pragma once

#include <QColor>
#include <QPalette>
#include <cstdint>

namespace korval {

using TColor = std::uint32_t;

// The sixteen plain colours the window descriptions name.
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clOlive = 0x008080;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clTeal = 0x808000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clAqua = 0xFFFF00;
inline constexpr TColor clWhite = 0xFFFFFF;

// System colours (highest byte $FF, index in the lowest byte).
inline constexpr TColor clWindow = 0xFF000005;
inline constexpr TColor clWindowText = 0xFF000008;
inline constexpr TColor clHighlight = 0xFF00000D;
inline constexpr TColor clHighlightText = 0xFF00000E;
inline constexpr TColor clBtnFace = 0xFF00000F;
inline constexpr TColor clBtnShadow = 0xFF000010;
inline constexpr TColor clGrayText = 0xFF000011;
inline constexpr TColor clBtnText = 0xFF000012;
inline constexpr TColor clBtnHighlight = 0xFF000014;

// Raw channels of a value (the highest byte ignored: a system colour is not
// resolved here).
constexpr int rouge(TColor c) { return static_cast<int>(c & 0xFF); }
constexpr int vert(TColor c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int bleu(TColor c) { return static_cast<int>((c >> 16) & 0xFF); }

// The plain value of red, green and blue (each 0..255).
constexpr TColor couleurRGB(int r, int g, int b) {
  return static_cast<TColor>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}

constexpr bool estCouleurSysteme(TColor c) { return (c >> 24) == 0xFF; }

// The palette entry standing for a system colour index; false for an index
// that names no colour (such an index gives black, as it did on Windows).
struct EntreePalette {
  QPalette::ColorGroup groupe;
  QPalette::ColorRole role;
};
bool entreeSysteme(int index, EntreePalette& entree);

// The colour to paint with: a system colour through `palette`, any other value
// from its three low bytes.
QColor versQColor(TColor c, const QPalette& palette);
// The same through the application's palette.
QColor versQColor(TColor c);

// The plain value of a Qt colour (alpha dropped).
TColor depuisQColor(const QColor& c);

}  // namespace korval
