// Ready-made looks of the gradient button, in and out of design mode.
#include <gtest/gtest.h>

#include <QFontInfo>

#include "GradBtn.h"

namespace korval {
namespace {

// Outside design mode a preset is refused. Presets stays None, and the begin colour set just
// before, the vertical-centre gradient and the clGrayText disabled colour are all expected to be
// left as they were.
TEST(Presets, IgnoresHorsConception) {
  TGradBtn b;
  b.setBeginColor(0x112233);
  b.setPresets(TPreset::GoldCoast);
  EXPECT_EQ(b.Presets(), TPreset::None);
  EXPECT_EQ(b.BeginColor(), 0x112233u);
  EXPECT_EQ(b.GradientStyle(), TGradientStyle::gsVertCenter);
  EXPECT_EQ(b.DisabledColor(), clGrayText);
  // The same through the published property, as a window description sets it.
  EXPECT_TRUE(b.setProperty("Presets", QVariant::fromValue(TPreset::SunRise)));
  // The property write itself succeeds, yet the preset is still refused. Presets reads None and
  // the gradient has not moved.
  EXPECT_EQ(b.Presets(), TPreset::None);
  EXPECT_EQ(b.GradientStyle(), TGradientStyle::gsVertCenter);
}

// SwapColors is checked after each preset. This shows that GoldCoast writes SwapColors false
// itself, rather than leaving whatever BrassedOff set.
TEST(Presets, BrassedOffPuisGoldCoastGardeSwapColorsFaux) {
  TGradBtn b;
  b.setDesignMode(true);
  b.setPresets(TPreset::BrassedOff);
  EXPECT_FALSE(b.SwapColors());
  EXPECT_EQ(b.GradientStyle(), TGradientStyle::gsElliptic);
  b.setPresets(TPreset::GoldCoast);
  EXPECT_EQ(b.Presets(), TPreset::GoldCoast);
  EXPECT_FALSE(b.SwapColors());
  // GoldCoast's whole row.
  EXPECT_EQ(b.DisabledColor(), 0x00BBBBu);
  EXPECT_EQ(b.BeginColor(), 0x00FFFFu);
  EXPECT_EQ(b.EndColor(), 0x008080u);
  EXPECT_EQ(b.font().pointSize(), 10);
  EXPECT_EQ(b.font().family(), "Arial");
  EXPECT_TRUE(b.font().bold());
  EXPECT_FALSE(b.font().italic());
  EXPECT_EQ(b.FontColor(), 0x00BBBBu);
  EXPECT_EQ(b.GradientStyle(), TGradientStyle::gsVertical);
  EXPECT_EQ(b.TextShadeType(), TShadeType::stHeavy);
  EXPECT_EQ(b.TextStyle(), TTextStyle::tsRaised);
  EXPECT_EQ(b.TxtHiliteClr(), 0xBFFFFFu);
  EXPECT_EQ(b.TxtShadowClr(), 0x007171u);
  EXPECT_EQ(b.BtnHiliteClr(), 0xB3FFFFu);
  EXPECT_EQ(b.BtnShadowClr(), 0x616161u);
}

// Setting the same preset again after a hand edit of BeginColor restores the preset's begin
// colour. A preset is therefore applied on every call, not only when the value changes.
TEST(Presets, LeMemePresetDefaitLesRetouches) {
  TGradBtn b;
  b.setDesignMode(true);
  b.setPresets(TPreset::LimeBox);
  b.setBeginColor(0x0000FF);
  b.setPresets(TPreset::LimeBox);
  EXPECT_EQ(b.BeginColor(), 0x000000u);
  EXPECT_EQ(b.GradientStyle(), TGradientStyle::gsRectangle);
  EXPECT_EQ(b.BtnHiliteClr(), clBtnHighlight);
}

// Choosing None after Aluminum loads None's own row. Its disabled colour is plain grey, not the
// clGrayText of a new button in the first test.
TEST(Presets, NoneNeRendPasLaCouleurGriseeSysteme) {
  TGradBtn b;
  b.setDesignMode(true);
  b.setPresets(TPreset::Aluminum);
  b.setPresets(TPreset::None);
  EXPECT_EQ(b.DisabledColor(), 0x808080u);  // a new button has $FF000011
  EXPECT_EQ(b.BeginColor(), 0x800000u);
  EXPECT_EQ(b.GradientStyle(), TGradientStyle::gsVertCenter);
  EXPECT_EQ(b.TextStyle(), TTextStyle::tsRaised);
  EXPECT_EQ(b.TextShadeType(), TShadeType::stLight);
  EXPECT_FALSE(b.font().bold());
  EXPECT_EQ(b.font().pointSize(), 8);
  EXPECT_EQ(b.BtnHiliteClr(), clBtnHighlight);
  EXPECT_EQ(b.BtnShadowClr(), clBtnShadow);
}

// A preset writes only its look. Frame size, focus display, justification and caption set
// beforehand are expected to survive SunRise, while SwapColors, gradient and font colour come from
// SunRise's row.
TEST(Presets, CeQuUnPresetLaisse) {
  TGradBtn b;
  b.setDesignMode(true);
  b.setBtnFrameSize(3);
  b.setShowFocus(false);
  b.setJustification(TJustification::jRight);
  b.setCaption("&Ok");
  b.setPresets(TPreset::SunRise);
  EXPECT_EQ(b.BtnFrameSize(), 3);
  EXPECT_FALSE(b.ShowFocus());
  EXPECT_TRUE(b.SwapColors());
  EXPECT_EQ(b.Justification(), TJustification::jRight);
  EXPECT_EQ(b.Caption(), "&Ok");
  EXPECT_EQ(b.GradientStyle(), TGradientStyle::gsHorizontal);
  EXPECT_EQ(b.FontColor(), 0x000040u);
}

TEST(Presets, MembreInconnuIgnore) {
  TGradBtn b;
  b.setDesignMode(true);
  b.setPresets(TPreset::GoldCoast);
  // A TPreset value outside the declared members is ignored whole. The previous preset and its
  // colours stay.
  b.setPresets(static_cast<TPreset>(6));
  EXPECT_EQ(b.Presets(), TPreset::GoldCoast);
  EXPECT_EQ(b.BeginColor(), 0x00FFFFu);
}

TEST(Presets, DescriptionLueEnConception) {
  // Properties set in the order a description stores them: the preset
  // overwrites the colours before it, the justification and caption after it win.
  for (bool conception : {true, false}) {
    TGradBtn b;
    b.setDesignMode(conception);
    b.setProperty("BeginColor", QVariant::fromValue<quint32>(0x0000FF));
    b.setProperty("Presets", QVariant::fromValue(TPreset::Aluminum));
    b.setProperty("Justification", QVariant::fromValue(TJustification::jLeft));
    b.setProperty("Caption", QStringLiteral("&Jouer"));
    // In design mode Aluminum's begin colour replaces the one set before it. Outside design mode
    // the preset is dropped and the earlier value stays.
    EXPECT_EQ(b.BeginColor(), conception ? 0xCECECEu : 0x0000FFu) << conception;
    EXPECT_EQ(b.Presets(), conception ? TPreset::Aluminum : TPreset::None) << conception;
    EXPECT_EQ(b.Justification(), TJustification::jLeft) << conception;
    EXPECT_EQ(b.Caption(), "&Jouer") << conception;
  }
}

}  // namespace
}  // namespace korval
