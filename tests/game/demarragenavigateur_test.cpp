// The browser engine's start: without GPU and with Qt Quick's software
// renderer, unless the user's own flags or renderer say otherwise.
#include "demarragenavigateur.h"

#include <gtest/gtest.h>

namespace korval {
namespace {

TEST(DemarrageNavigateur, WithoutGpuUnlessTheUsersFlagsSayOtherwise) {
  struct Cas {
    const char* utilisateur;
    bool rendu;  // QT_QUICK_BACKEND or QSG_RHI_BACKEND set
    const char* drapeaux;
    bool quicklogiciel;
  };
  const Cas cas[] = {
      {"", false, "--disable-gpu", true},
      {"  ", false, "--disable-gpu", true},
      // The user's flags stay as they are written, the flag after them.
      {"--lang=fr  --user-agent=\"a  b\"", false, "--lang=fr  --user-agent=\"a  b\" --disable-gpu",
       true},
      {"--disable-gpu --lang=fr", false, "--disable-gpu --lang=fr", true},
      // A flag about the GPU or a GL backend: the user's choice.
      {"--enable-gpu-rasterization", false, "--enable-gpu-rasterization", false},
      {"--ignore-GPU-blocklist", false, "--ignore-GPU-blocklist", false},
      {"--use-gl=egl", false, "--use-gl=egl", false},
      {"--use-angle=swiftshader", false, "--use-angle=swiftshader", false},
      {"--enable-features=Vulkan", false, "--enable-features=Vulkan", false},
      // A renderer chosen for Qt Quick stays; Chromium still runs without GPU.
      {"", true, "--disable-gpu", false},
  };
  for (const Cas& c : cas) {
    const DemarrageNavigateur d = demarrageNavigateur(c.utilisateur, c.rendu);
    EXPECT_EQ(d.drapeaux.toStdString(), c.drapeaux) << c.utilisateur;
    EXPECT_EQ(d.quicklogiciel, c.quicklogiciel) << c.utilisateur;
  }
}

}  // namespace
}  // namespace korval
