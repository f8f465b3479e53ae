// The six ready-made looks of the gradient button, applied in design mode.
#include <array>

#include "GradBtn.h"

namespace korval {

namespace {

struct LignePreset {
  TColor disabledColor, beginColor, endColor;
  int taillePolice;
  const char* nomPolice;
  bool gras;
  TColor couleurPolice;
  TGradientStyle gradientStyle;
  TShadeType textShadeType;
  TTextStyle textStyle;
  TColor txtHiliteClr, txtShadowClr, btnHiliteClr, btnShadowClr;
};

using G = TGradientStyle;
using S = TShadeType;
using T = TTextStyle;

// One row per TPreset member, in order.
constexpr std::array<LignePreset, 6> kPresets = {{
    // None: a plain grey DisabledColor, not the grey-text colour of a new button.
    {0x808080, 0x800000, 0xFFFF00, 8, "MS Sans Serif", false, 0x000000, G::gsVertCenter, S::stLight,
     T::tsRaised, clBtnHighlight, clBtnShadow, clBtnHighlight, clBtnShadow},
    // GoldCoast
    {0x00BBBB, 0x00FFFF, 0x008080, 10, "Arial", true, 0x00BBBB, G::gsVertical, S::stHeavy,
     T::tsRaised, 0xBFFFFF, 0x007171, 0xB3FFFF, 0x616161},
    // LimeBox
    {0x008080, 0x000000, 0x00FF00, 8, "Courier", false, 0x008000, G::gsRectangle, S::stLight,
     T::tsRaised, 0xACFFAC, 0x004000, clBtnHighlight, clBtnShadow},
    // Aluminum
    {0x808080, 0xCECECE, 0x5F5F5F, 10, "Times New Roman", true, 0x000000, G::gsVertical, S::stHeavy,
     T::tsInset, clBtnHighlight, clBtnShadow, 0xFFFFFF, 0x000000},
    // SunRise
    {0x808080, 0x00FFFF, 0x0000FF, 8, "MS Sans Serif", true, 0x000040, G::gsHorizontal, S::stHeavy,
     T::tsRaised, 0xCFE7E6, 0x0058B0, clBtnHighlight, clBtnShadow},
    // BrassedOff
    {0x008080, 0xCEFFFF, 0x92C2C2, 9, "Verdana", false, 0x000080, G::gsElliptic, S::stLight,
     T::tsNormal, 0xEFFFFF, 0x92C2C2, 0xEFFFFF, 0x92C2C2},
}};

}  // namespace

// Writes the preset's row straight into the fields (no repaint per field),
// then repaints once. Choosing the same preset again writes it again.
void TGradBtn::setPresets(TPreset p) {
  if (!designMode_) return;
  const auto rang = static_cast<std::size_t>(p);
  if (rang >= kPresets.size()) return;
  const LignePreset& l = kPresets[rang];
  disabledColor_ = l.disabledColor;
  beginColor_ = l.beginColor;
  endColor_ = l.endColor;
  QFont police = font();
  police.setPointSize(l.taillePolice);
  police.setFamily(QString::fromLatin1(l.nomPolice));
  fontColor_ = l.couleurPolice;
  police.setBold(l.gras);
  police.setItalic(false);
  police.setUnderline(false);
  police.setStrikeOut(false);
  setFont(police);
  gradientStyle_ = l.gradientStyle;
  textShadeType_ = l.textShadeType;
  textStyle_ = l.textStyle;
  if (p == TPreset::BrassedOff) swapColors_ = false;
  txtHiliteClr_ = l.txtHiliteClr;
  txtShadowClr_ = l.txtShadowClr;
  btnHiliteClr_ = l.btnHiliteClr;
  btnShadowClr_ = l.btnShadowClr;
  presets_ = p;
  update();
}

}  // namespace korval
