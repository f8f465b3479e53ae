// The window operations that the game asks of the table window (`Fenetre`):
// the lists, the trump panel and the points, timers, drawing steps (forwarded
// to the surfaces), bubbles, dialogs (forwarded to the game's other windows,
// each followed by the table window's activation), settings (read from the
// options window) and the system services.
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWindow>

#include "couleur.h"
#include "dialogue.h"
#include "fenetretable.h"
#include "passesevenements.h"
#include "vqoPanel.h"

namespace korval {

// --- Fenetre: lists, panel, points.

void TForm1::videliste() { List->clear(); }

void TForm1::ajouteliste(const std::string& t) { List->addItem(QString::fromStdString(t)); }

void TForm1::repeintliste() { List->repaint(); }

void TForm1::trace(const std::string& ligne) {
  ListBox1->addItem(QString::fromStdString(ligne));
  journal(ligne);
}

void TForm1::journal(const std::string& ligne) {
  if (env_.fichiertrace.isEmpty()) return;
  QFile f(env_.fichiertrace);
  if (f.open(QIODevice::Append | QIODevice::Text)) f.write((ligne + "\n").c_str());
}

void TForm1::montrepanelatout(bool visible) { panelAtout->setVisible(visible); }

void TForm1::montreimageatout(Couleur u, bool visible) {
  if (u >= 1 && u <= 4) imagesatout[u]->setVisible(visible);
}

void TForm1::ecritlabelpreneur(const std::string& nom) {
  // A long name is written smaller, so that it stays whole on the narrow panel.
  ecritAjuste(labelpreneur, QString::fromStdString(nom), policePreneur(), kLargeurLabelPanel,
              kPixelsMinPreneur);
}

void TForm1::ecritpoints(int equipe, const std::string& t) {
  (equipe == kNous ? Edit_Nous : Edit_Eux)->setText(QString::fromStdString(t));
}

std::string TForm1::litpoints(int equipe) {
  return (equipe == kNous ? Edit_Nous : Edit_Eux)->text().toStdString();
}

int TForm1::largeurfenetre() { return largeurecran; }

int TForm1::largeurImage1() { return Image1->width(); }

void TForm1::placeImage1(int gauche, int haut) { Image1->move(gauche, haut); }

void TForm1::desactiveImage1() { Image1->setEnabled(false); }

void TForm1::cachenavigateur() {
  if (navigateur_) navigateur_->cache();
}

// --- Fenetre: timers.

void TForm1::activeminuterie(Minuterie m, bool active) {
  QTimer* t = m == Minuterie::deplacecarte ? Timer_deplacecarte : FlecheTimer;
  if (active == t->isActive()) return;  // an enabled timer keeps its rhythm
  if (active)
    t->start();
  else
    t->stop();
}

bool TForm1::minuterieactive(Minuterie m) {
  return (m == Minuterie::deplacecarte ? Timer_deplacecarte : FlecheTimer)->isActive();
}

// --- Fenetre: drawing.

void TForm1::reinitialisesurfaces() {
  if (surfaces_) surfaces_->reinitialise();
}
void TForm1::dessinetable() {
  if (surfaces_) surfaces_->dessinetable();
}
void TForm1::affichecartesclick() {
  if (surfaces_) surfaces_->affichecartesclick();
}
void TForm1::AfficheAtoutDansEcranVirtuel() {
  if (surfaces_) surfaces_->AfficheAtoutDansEcranVirtuel();
}
void TForm1::memorisefond() {
  if (surfaces_) surfaces_->memorisefond();
}
void TForm1::afficheecran() {
  if (surfaces_) surfaces_->afficheecran();
}
void TForm1::ecrandefond() {
  if (surfaces_) surfaces_->ecrandefond();
}
void TForm1::repeintfenetre() { repaint(); }

void TForm1::dessinecarte(Carte c, Point coin) {
  if (surfaces_) surfaces_->dessinecarte(c, coin);
}
void TForm1::dessinecartemobile(Carte c, Point coin, int reduction) {
  if (surfaces_) surfaces_->dessinecartemobile(c, coin, reduction);
}
void TForm1::dessineimage(Image i, Point coin, ModeCopie mode) {
  if (surfaces_) surfaces_->dessineimage(i, coin, mode);
}
void TForm1::remplitnoir(Point coin, int largeur, int hauteur) {
  if (surfaces_) surfaces_->remplitnoir(coin, largeur, hauteur);
}

void TForm1::pointeurmain(bool main) {
  if (main)
    PaintBox1->setCursor(Qt::PointingHandCursor);
  else
    PaintBox1->unsetCursor();
}

// --- Fenetre: bubbles (none once the window has closed).

namespace {

// While it lives, every input event of the program is dropped; a press or
// release of the left button on `quitter`, a button of `fenetre`, is noted.
class EntreesRetenues : public QObject {
 public:
  EntreesRetenues(const QWidget& fenetre, const QWidget& quitter)
      : fenetre_(fenetre), quitter_(quitter) {
    QCoreApplication::instance()->installEventFilter(this);
  }

  bool quitter = false;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    switch (e->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick: {
        const auto* m = static_cast<const QMouseEvent*>(e);
        if (m->button() == Qt::LeftButton && defenetre(o) && surquitter(m->globalPosition()))
          quitter = true;
        return true;
      }
      case QEvent::MouseMove:
      case QEvent::Wheel:
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::ShortcutOverride:
      case QEvent::Shortcut:
      case QEvent::ContextMenu:
      case QEvent::TouchBegin:
      case QEvent::TouchUpdate:
      case QEvent::TouchEnd:
      case QEvent::TabletPress:
      case QEvent::TabletMove:
      case QEvent::TabletRelease:
        return true;
      default:
        return false;
    }
  }

 private:
  // The window's own system window or one of its widgets.
  bool defenetre(QObject* o) const {
    if (const auto* w = qobject_cast<QWidget*>(o)) return w->window() == &fenetre_;
    return o->isWindowType() && static_cast<QWindow*>(o) == fenetre_.windowHandle();
  }
  bool surquitter(QPointF global) const {
    return quitter_.isVisible() && quitter_.isEnabled() &&
           quitter_.rect().contains(quitter_.mapFromGlobal(global).toPoint());
  }

  const QWidget& fenetre_;
  const QWidget& quitter_;
};

}  // namespace

void TForm1::releveentrees() {
  if (fermee_) return;
  bool quitter = false;
  {
    EntreesRetenues retenues(*this, *GradBtn5);
    // The events of the window system and those posted; not the timers,
    // whose handlers would hold the bidding meanwhile.
    laissepasser(QEventLoop::AllEvents | QEventLoop::X11ExcludeTimers, kReleveMs);
    quitter = retenues.quitter;
  }
  if (quitter) Quitter1Click();
}

void TForm1::afficheprends(Place preneur) {
  if (fermee_) return;
  if (bulles_) bulles_->afficheprends(preneur, [this] { return coche("CheckBox7"); });
  releveentrees();
}

void TForm1::affichepasse(Place joueur) {
  if (fermee_) return;
  if (bulles_) bulles_->affichepasse(joueur);
  releveentrees();
}

// --- Fenetre: dialogs, each followed by the table window's activation. Once
// the window has closed, each answers at once as a pass (or "Ok").

int TForm1::montreForm3(const std::string& t) {
  if (!fenetres_ || fermee_) return 1;
  const int r = fenetres_->montreForm3(t);
  FormActivate();
  return r;
}

int TForm1::montreForm4(Carte retournee) {
  if (!fenetres_ || fermee_) return 2;
  const int r = fenetres_->montreForm4(retournee);
  FormActivate();
  return r;
}

void TForm1::cacheboutonForm7(Couleur u) {
  if (fenetres_) fenetres_->cacheboutonForm7(u);
}

void TForm1::montreboutonsForm7() {
  if (fenetres_) fenetres_->montreboutonsForm7();
}

Couleur TForm1::montreForm7() {
  if (!fenetres_ || fermee_) return 0;
  const Couleur r = fenetres_->montreForm7();
  FormActivate();
  return r;
}

int TForm1::montreForm8(Place preneur, std::int32_t atout) {
  if (!fenetres_ || fermee_) return 1;
  const int r = fenetres_->montreForm8(preneur, atout);
  FormActivate();
  return r;
}

void TForm1::montrefeuillescore() {
  if (!fenetres_) return;
  fenetres_->montreForm5();
  FormActivate();
}

void TForm1::videlistesscore() {
  if (fenetres_) fenetres_->videlistesscore();
}

// --- Fenetre: settings.

bool TForm1::coche(std::string_view controle) {
  return fenetres_ ? fenetres_->coche(controle) : false;
}
int TForm1::valeur(std::string_view controle) {
  return fenetres_ ? fenetres_->valeur(controle) : 0;
}
std::string TForm1::texte(std::string_view controle) {
  return fenetres_ ? fenetres_->texte(controle) : std::string();
}
bool TForm1::active(std::string_view controle) {
  return fenetres_ ? fenetres_->active(controle) : false;
}

std::uint32_t TForm1::litcouleurliste() {
  return depuisQColor(List->palette().color(QPalette::Text));
}

void TForm1::ecritcouleurliste(std::uint32_t couleur) { couleurTexte(List, couleur); }

// --- Fenetre: system.

void TForm1::resemehasard() { hasard_.reseme(); }

int TForm1::hasard(int n) { return hasard_.tire(n); }

std::uint32_t TForm1::horloge() { return env_.horloge ? env_.horloge() : 0; }

std::uint32_t TForm1::tickcount() { return horloge(); }

void TForm1::laissepasserevenements() { laissepasser(); }

void TForm1::jouesoncarte() {
  if (env_.joueson) env_.joueson(env_.dossier + QStringLiteral("Carte.wav"));
}

}  // namespace korval
