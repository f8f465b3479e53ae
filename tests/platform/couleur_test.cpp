// Colour values: plain $00BBGGRR values and system colours through a palette.
#include "couleur.h"

#include <gtest/gtest.h>

namespace korval {
namespace {

// A palette whose every entry used by a system colour is a different colour,
// so that a wrong mapping cannot pass by chance.
QPalette paletteDistincte() {
  // Each role gets its own n, starting at 1, and each group uses its own formula. For role 0,
  // Active is (1,2,3), Disabled is (101,50,50) and Inactive is (200,101,10), so no two entries
  // share a colour.
  QPalette p;
  int n = 1;
  for (int role = 0; role < QPalette::NColorRoles; ++role) {
    const auto r = static_cast<QPalette::ColorRole>(role);
    p.setColor(QPalette::Active, r, QColor(n, 2 * n, 3 * n));
    p.setColor(QPalette::Disabled, r, QColor(100 + n, 50, 50));
    p.setColor(QPalette::Inactive, r, QColor(200, 100 + n, 10));
    ++n;
  }
  return p;
}

TEST(Couleur, ValeursSimples) {
  struct Cas {
    TColor valeur;
    int r, g, b;
    const char* pourquoi;
  } cas[] = {
      {clGray, 128, 128, 128, "the game's grey"},
      {0x0000FF, 255, 0, 0, "red lives in the lowest byte"},
      {0xFF0000, 0, 0, 255, "blue in the third byte"},
      {0x800000, 0, 0, 128, "the default BeginColor is a dark blue"},
      {0xFFFF00, 0, 255, 255, "the default EndColor is aqua"},
      {0x02C0C0C0, 192, 192, 192, "a highest byte other than $FF is ignored"},
  };
  // The palette is passed even for plain values, so a plain value wrongly read through it would
  // show up as a mismatch.
  const QPalette p = paletteDistincte();
  for (const Cas& c : cas) {
    EXPECT_EQ(versQColor(c.valeur, p), QColor(c.r, c.g, c.b)) << c.pourquoi;
    EXPECT_EQ(rouge(c.valeur), c.r) << c.pourquoi;
    EXPECT_EQ(vert(c.valeur), c.g) << c.pourquoi;
    EXPECT_EQ(bleu(c.valeur), c.b) << c.pourquoi;
    // The high byte cannot come back from a QColor, so only the low 24 bits are compared:
    // 0x02C0C0C0 must round-trip to 0xC0C0C0.
    EXPECT_EQ(depuisQColor(QColor(c.r, c.g, c.b)), c.valeur & 0xFFFFFF) << c.pourquoi;
  }
}

TEST(Couleur, CouleursSystemeParLaPalette) {
  struct Cas {
    TColor valeur;
    QPalette::ColorGroup groupe;
    QPalette::ColorRole role;
  } cas[] = {
      {clBtnFace, QPalette::Active, QPalette::Button},
      {clBtnShadow, QPalette::Active, QPalette::Dark},
      {clGrayText, QPalette::Disabled, QPalette::WindowText},
      {clBtnText, QPalette::Active, QPalette::ButtonText},
      {clBtnHighlight, QPalette::Active, QPalette::Light},
      {clWindow, QPalette::Active, QPalette::Base},
      {clWindowText, QPalette::Active, QPalette::Text},
      {clHighlight, QPalette::Active, QPalette::Highlight},
      {0xFF000015, QPalette::Active, QPalette::Shadow},
      {0xFF000016, QPalette::Active, QPalette::Midlight},
  };
  const QPalette p = paletteDistincte();
  // Every system colour maps to one group and role, and clGrayText is the only one that reads the
  // Disabled group.
  for (const Cas& c : cas)
    EXPECT_EQ(versQColor(c.valeur, p), p.color(c.groupe, c.role)) << std::hex << c.valeur;
}

TEST(Couleur, IndexSansCouleurDonneNoir) {
  const QPalette p = paletteDistincte();
  // Indexes with no mapped role give opaque black rather than a palette entry.
  for (TColor c : {0xFF000019u, 0xFF00001Fu, 0xFF0000FFu})
    EXPECT_EQ(versQColor(c, p), QColor(0, 0, 0)) << std::hex << c;
}

TEST(Couleur, LaCouleurSystemeEstOpaque) {
  QPalette p;
  p.setColor(QPalette::Active, QPalette::Button, QColor(10, 20, 30, 40));
  // The palette entry has alpha 40, yet the result must have alpha 255.
  EXPECT_EQ(versQColor(clBtnFace, p).alpha(), 255);
}

TEST(Couleur, CanauxBrutsDUneCouleurSysteme) {
  // The gradient takes the raw bytes: $FF000014 is red 20, not the highlight.
  EXPECT_TRUE(estCouleurSysteme(clBtnHighlight));
  EXPECT_FALSE(estCouleurSysteme(clWhite));
  EXPECT_EQ(rouge(clBtnHighlight), 20);
  EXPECT_EQ(vert(clBtnHighlight), 0);
  EXPECT_EQ(bleu(clBtnHighlight), 0);
}

}  // namespace
}  // namespace korval
