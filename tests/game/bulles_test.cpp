// The speech bubbles: where each seat's bubble stands, how its offset moves
// frame after frame on the millisecond clock, how long it lasts, and what is
// left on the table afterwards.
#include "bulles.h"

#include <gtest/gtest.h>

#include <vector>

#include "geometrie.h"
#include "table_aides.h"

namespace korval {
namespace {

using test::px;

TEST(CoinBulle, EachSeatsBubbleSlidesTowardsTheMiddle) {
  struct Cas {
    Place s;
    int t;
    Point coin;
  };
  const Cas cas[] = {
      {1, 0, {412, 394}}, {1, 42, {391, 352}},  // up and a little to the left
      {2, 0, {912, 194}}, {2, 42, {870, 215}},  // to the left and a little down
      {3, 0, {412, -6}},  {3, 42, {433, 15}},   // to the right and down
      {4, 0, {112, 194}}, {4, 42, {154, 173}},  // to the right and a little up
      {2, 7, {905, 197}},                       // half of an odd offset truncates
  };
  for (const Cas& c : cas)
    EXPECT_EQ(coinbulle(c.s, 512, 194, c.t), c.coin) << int(c.s) << " " << c.t;
}

class BullesTest : public ::testing::Test {
 protected:
  BullesTest() {
    placetable(e, 1024, 768);
    e.jeu[21] = 9;
    e.quidonne = 4;
    surfaces.prepare();
    surfaces.dessinetable();
    surfaces.memorisefond();
    bulles.apreschaqueimage = [this](Place s, int t) {
      tailles.push_back(t);
      places.push_back(s);
      derniere = surfaces.Virtuel();
    };
  }

  Etat e;
  ImagesTable images = test::imagesNumerotees();
  int affichages = 0;
  Surfaces surfaces{e, images, 1024, 768, [this] { ++affichages; }};
  test::HorlogeFactice horloge;
  Bulles bulles{e, surfaces, [this] { return horloge.lis(); }};
  std::vector<int> tailles;
  std::vector<Place> places;
  QImage derniere;  // the composition of the last frame shown
};

TEST_F(BullesTest, APassSlidesForEighteenFramesThenRestsUntil800ms) {
  horloge.pas = 10;  // one reading a frame: 10 ms a frame
  const std::uint32_t debut = horloge.ms;
  bulles.affichepasse(2);
  ASSERT_GE(tailles.size(), 18u);
  for (size_t i = 0; i < 18; ++i) EXPECT_EQ(tailles[i], 8 + 2 * static_cast<int>(i));
  for (size_t i = 18; i < tailles.size(); ++i) EXPECT_EQ(tailles[i], 42);
  EXPECT_GE(horloge.ms - debut, 800u);
  EXPECT_LE(horloge.ms - debut, 840u);  // the frame where time ran out is the last
  EXPECT_EQ(bulles.taillebulle, 42);
  // Every frame and the final one reached the screen.
  EXPECT_EQ(affichages, static_cast<int>(tailles.size()) + 1);
}

TEST_F(BullesTest, ThePassBubbleIsDrawnWhereTheSeatsOffsetPutsIt) {
  horloge.pas = 400;
  bulles.affichepasse(3);
  const Point coin = coinbulle(3, 512, 194, tailles.back());
  // The mask is white on a 5-pixel border: the table shows there, the sprite inside.
  EXPECT_EQ(px(derniere, coin.x + 2, coin.y + 25), px(surfaces.fond(), coin.x + 2, coin.y + 25));
  EXPECT_EQ(px(derniere, coin.x + 60, coin.y + 25), qRgb(250, 250, 1) & 0xFFFFFFu);
  // The turned card is drawn in every frame, beside seat 1 (dealer 4).
  EXPECT_EQ(px(derniere, 406 + 50, 194), 0x808080u);
  // Afterwards the table shows without the bubble, with the turned card.
  EXPECT_EQ(px(surfaces.Virtuel(), coin.x + 60, coin.y + 25),
            px(surfaces.fond(), coin.x + 60, coin.y + 25));
  EXPECT_EQ(px(surfaces.Virtuel(), 406 + 50, 194), 0x808080u);
}

TEST_F(BullesTest, APassLastsItsTimeAcrossTheClocksWrap) {
  horloge.ms = 0xFFFFFF00u;
  horloge.pas = 25;
  bulles.affichepasse(1);
  EXPECT_GE(static_cast<std::uint32_t>(horloge.ms - 0xFFFFFF00u), 800u);
  EXPECT_LE(static_cast<std::uint32_t>(horloge.ms - 0xFFFFFF00u), 900u);
}

TEST_F(BullesTest, ATakeJumpsOnlyOnWholeMultiplesOf125ms) {
  bulles.taillebulle = 42;  // left by a pass bubble
  horloge.pas = 25;         // two readings a frame: 50 ms a frame
  const std::uint32_t debut = horloge.ms;
  bulles.afficheprends(4, [] { return true; });
  EXPECT_GE(horloge.ms - debut, 2500u);
  // The offset reading of frame k comes 50k + 25 ms after the start: a whole
  // multiple of 125 at frames 2, 7, 12, ...; the counter runs 6, 9, 12, 15,
  // 18, 21, 20, 19, ... down to 0 and up again.
  ASSERT_GE(tailles.size(), 8u);
  EXPECT_EQ(tailles[0], 42);  // until the first multiple: the earlier offset
  EXPECT_EQ(tailles[2], 24);
  EXPECT_EQ(tailles[7], 38);
  std::vector<int> attendues;
  int b = 3, p = 3, t = 42;
  for (size_t k = 0; k < tailles.size(); ++k) {
    if (b < 1) p = 1;
    if (b > 20) p = -1;
    b += p;
    if ((50 * k + 25) % 125 == 0) t = 2 * b;
    attendues.push_back(t);
  }
  EXPECT_EQ(tailles, attendues);
  EXPECT_EQ(places.front(), 4);
}

TEST_F(BullesTest, ATakeShowsNothingWhenTheOptionIsOff) {
  horloge.pas = 10;
  const std::uint32_t debut = horloge.ms;
  bulles.afficheprends(2, [] { return false; });
  EXPECT_TRUE(tailles.empty());
  EXPECT_EQ(affichages, 0);
  EXPECT_LE(horloge.ms - debut, 10u);  // one reading: no waiting
}

// With a wait between frames (the program's sleep; here it moves the clock
// to the time asked for): a frame every 16 ms, never one in the past; for
// the take one on each whole multiple of 125 ms, where its offset moves; a
// pass at rest waits for its last frame.
class BullesRythmees : public BullesTest {
 protected:
  struct Image {
    std::uint32_t t;  // ms after the start
    int taille;
  };
  void SetUp() override {
    rythmees.apreschaqueimage = [this](Place, int t) { images.push_back({horloge.ms - debut, t}); };
  }
  void attends(std::uint32_t jusqua) {
    const auto reste = static_cast<std::int32_t>(jusqua - horloge.ms);
    EXPECT_GT(reste, 0) << "a wait for a time already past";
    if (reste > 0) horloge.ms = jusqua;
  }
  std::uint32_t debut = 0;
  std::vector<Image> images;
  Bulles rythmees{e, surfaces, [this] { return horloge.lis(); },
                  [this](std::uint32_t t) { attends(t); }};
};

TEST_F(BullesRythmees, APassSlidesAFrameEvery16msThenRestsUntilItsTimeIsUp) {
  for (std::uint32_t depart : {1000u, 0xFFFFFF00u}) {  // across the clock's wrap too
    images.clear();
    horloge.ms = debut = depart;
    rythmees.affichepasse(2);
    // 18 frames slide, the 19th finds the offset at rest; the last one comes
    // when the time has run out.
    ASSERT_EQ(images.size(), 20u) << depart;
    for (size_t i = 0; i < 19; ++i) {
      EXPECT_EQ(images[i].t, 16 * i);
      EXPECT_EQ(images[i].taille, std::min(8 + 2 * static_cast<int>(i), 42));
    }
    EXPECT_EQ(images.back().t, 801u);
    EXPECT_EQ(images.back().taille, 42);
    EXPECT_EQ(static_cast<std::uint32_t>(horloge.ms - depart), 801u);
  }
}

TEST_F(BullesRythmees, ATakeMovesOnEachWholeMultipleOf125ms) {
  horloge.ms = debut = 5000;
  rythmees.taillebulle = 42;
  rythmees.afficheprends(3, [] { return true; });
  EXPECT_EQ(images.back().t, 2512u);  // the frame where time ran out
  int b = 3, p = 3, taille = 42, multiples = 0;
  for (size_t k = 0; k < images.size(); ++k) {
    if (b < 1) p = 1;
    if (b > 20) p = -1;
    b += p;
    if (images[k].t % 125 == 0) {
      taille = 2 * b;
      ++multiples;
    }
    EXPECT_EQ(images[k].taille, taille) << "frame " << k << " at " << images[k].t << " ms";
    if (k > 0) {
      EXPECT_LE(images[k].t - images[k - 1].t, 16u);
    }
  }
  EXPECT_EQ(multiples, 21);  // 0, 125, ..., 2500
}

}  // namespace
}  // namespace korval
