// The table geometry of each window size: the table area above the bar, the
// hand's top and the resting points of the four seats' cards.
#include "geometrie.h"

#include <gtest/gtest.h>

namespace korval {
namespace {

struct CasGeometrie {
  int largeur, hauteur;
  int hauteurtable, ymain, centrex;
};

TEST(Geometrie, TableAreaHandAndCentreFollowTheWindow) {
  const CasGeometrie cas[] = {
      {1024, 768, 688, 552, 512},   // the window, and the 4/3 full screen
      {1280, 720, 640, 504, 640},   // 16/9
      {1280, 1024, 944, 808, 640},  // 5/4: taller than the title picture
      {1366, 768, 688, 552, 683},   // an odd half width
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(std::to_string(c.largeur) + "x" + std::to_string(c.hauteur));
    Etat e;
    e.xmain = 77;
    placetable(e, c.largeur, c.hauteur);
    EXPECT_EQ(e.largeurtable, c.largeur);
    EXPECT_EQ(e.hauteurtable, c.hauteurtable);
    EXPECT_EQ(e.ymain, c.ymain);
    EXPECT_EQ(e.centrex, c.centrex);
    EXPECT_EQ(e.centrey, 194);  // whatever the mode
    EXPECT_EQ(e.xmain, 77);     // each new game places the hand
  }
}

TEST(Geometrie, CardsComeToRestAroundTheCentre) {
  Etat e;
  placetable(e, 1024, 768);
  EXPECT_EQ(e.ciblepli[1], (Point{429, 214}));  // bottom
  EXPECT_EQ(e.ciblepli[2], (Point{515, 131}));  // right
  EXPECT_EQ(e.ciblepli[3], (Point{429, 68}));   // top
  EXPECT_EQ(e.ciblepli[4], (Point{336, 131}));  // left
  placetable(e, 1366, 768);
  EXPECT_EQ(e.ciblepli[2], (Point{686, 131}));
  EXPECT_EQ(e.ciblepli[4], (Point{507, 131}));
}

}  // namespace
}  // namespace korval
