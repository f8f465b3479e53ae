#include "couleur.h"

#include <QGuiApplication>
#include <array>

namespace korval {
namespace {

// Windows system colour indices 0..30 and the palette entries that play their
// part under Qt. Index 25 was never assigned.
constexpr QPalette::ColorGroup A = QPalette::Active;
constexpr int kSansEntree = -1;
struct Ligne {
  QPalette::ColorGroup groupe;
  int role;
};
constexpr std::array<Ligne, 31> kSysteme = {{
    {A, QPalette::Midlight},                     // 0 scroll bar
    {A, QPalette::Dark},                         // 1 desktop
    {A, QPalette::Highlight},                    // 2 active caption
    {A, QPalette::Mid},                          // 3 inactive caption
    {A, QPalette::Window},                       // 4 menu
    {A, QPalette::Base},                         // 5 window
    {A, QPalette::Shadow},                       // 6 window frame
    {A, QPalette::WindowText},                   // 7 menu text
    {A, QPalette::Text},                         // 8 window text
    {A, QPalette::HighlightedText},              // 9 caption text
    {A, QPalette::Window},                       // 10 active border
    {A, QPalette::Window},                       // 11 inactive border
    {A, QPalette::Mid},                          // 12 application workspace
    {A, QPalette::Highlight},                    // 13 highlight
    {A, QPalette::HighlightedText},              // 14 highlighted text
    {A, QPalette::Button},                       // 15 button face
    {A, QPalette::Dark},                         // 16 button shadow
    {QPalette::Disabled, QPalette::WindowText},  // 17 grey text
    {A, QPalette::ButtonText},                   // 18 button text
    {A, QPalette::WindowText},                   // 19 inactive caption text
    {A, QPalette::Light},                        // 20 button highlight
    {A, QPalette::Shadow},                       // 21 dark 3D shadow
    {A, QPalette::Midlight},                     // 22 3D light
    {A, QPalette::ToolTipText},                  // 23 tooltip text
    {A, QPalette::ToolTipBase},                  // 24 tooltip background
    {A, kSansEntree},                            // 25 unassigned
    {A, QPalette::Link},                         // 26 hot-tracked item
    {A, QPalette::Highlight},                    // 27 active caption gradient
    {A, QPalette::Mid},                          // 28 inactive caption gradient
    {A, QPalette::Highlight},                    // 29 menu highlight
    {A, QPalette::Window},                       // 30 menu bar
}};

}  // namespace

bool entreeSysteme(int index, EntreePalette& entree) {
  if (index < 0 || index >= static_cast<int>(kSysteme.size())) return false;
  const Ligne& l = kSysteme[static_cast<std::size_t>(index)];
  if (l.role == kSansEntree) return false;
  entree = {l.groupe, static_cast<QPalette::ColorRole>(l.role)};
  return true;
}

QColor versQColor(TColor c, const QPalette& palette) {
  if (estCouleurSysteme(c)) {
    EntreePalette e;
    if (!entreeSysteme(rouge(c), e)) return QColor(0, 0, 0);
    QColor q = palette.color(e.groupe, e.role);
    q.setAlpha(255);
    return q;
  }
  return QColor(rouge(c), vert(c), bleu(c));
}

QColor versQColor(TColor c) { return versQColor(c, QGuiApplication::palette()); }

TColor depuisQColor(const QColor& c) {
  const QColor rgb = c.toRgb();
  return couleurRGB(rgb.red(), rgb.green(), rgb.blue());
}

}  // namespace korval
