#include "fenetretable.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <cstdio>
#include <thread>

#include "GradBtn.h"
#include "boiteerreur.h"
#include "chronodemarrage.h"
#include "couleur.h"
#include "dialogue.h"
#include "geometrie.h"
#include "images_jeu.h"
#include "passesevenements.h"
#include "vqoPanel.h"

namespace korval {

namespace {

constexpr int kLargeurFenetre = 1024;  // the window, whatever the screen
constexpr int kHauteurFenetre = 768;   // where the screen's work area allows it
// The window is never made shorter than this: the trick, the hand and the
// bar need it.
constexpr int kHauteurFenetreMin = 600;
constexpr int kLargeurImage1 = 537;
constexpr int kHauteurImage1 = 153;

struct DescriptionBouton {
  TGradBtn* TForm1::*membre;
  const char* nom;
  QRect place;
  const char* legende;
  const char* bulle;
};

const DescriptionBouton kBoutons[] = {
    {&TForm1::GradBtn6, "GradBtn6", {9, 4, 76, 34}, "Nouvelle Partie", "Nouvelle Partie de BELOTE"},
    {&TForm1::GradBtn3, "GradBtn3", {89, 4, 73, 34}, "Configurer", "Configurer le jeu, ect..."},
    {&TForm1::GradBtn8, "GradBtn8", {166, 5, 75, 32}, "Conseil", "Conseille le joueur"},
    {&TForm1::GradBtn1,
     "GradBtn1",
     {246, 5, 75, 33},
     "Page d'aide",
     "Permute entre la page du jeu et la page de documentation en ligne"},
    {&TForm1::GradBtn2,
     "GradBtn2",
     {326, 5, 73, 33},
     "Voir Score",
     "Voir les scores de la partie en cours"},
    {&TForm1::GradBtn7, "GradBtn7", {404, 5, 75, 33}, "A Propos", "A propos de KORVAL"},
    {&TForm1::GradBtn5,
     "GradBtn5",
     {484, 5, 75, 33},
     "Quitter",
     "Quitter le jeu et retour à Windows"},
};

QTimer* minuterie(QObject* parent, const char* nom, int ms, bool uneFois = false) {
  auto* t = new QTimer(parent);
  t->setObjectName(QString::fromLatin1(nom));
  t->setInterval(ms);
  t->setSingleShot(uneFois);
  return t;
}

}  // namespace

QFont TForm1::policePreneur() { return police(QStringLiteral("Arial"), 11, true); }

// --- The visible table.

void PaintBox::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  if (OnPaint) OnPaint(p, e->region());
}

void PaintBox::mousePressEvent(QMouseEvent* e) {
  if (OnMouseDown) OnMouseDown(e->position().toPoint().x(), e->position().toPoint().y());
}

void PaintBox::mouseMoveEvent(QMouseEvent* e) {
  if (OnMouseMove) OnMouseMove(e->position().toPoint().x(), e->position().toPoint().y());
}

// --- Creation.

TForm1::TForm1(EnvironnementTable env, QWidget* parent) : QWidget(parent), env_(std::move(env)) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("KORVAL"));
  QPalette noir = palette();
  noir.setColor(QPalette::Window, Qt::black);
  setPalette(noir);
  // The paint box covers the whole window and paints every pixel of it
  // (black outside the table), so the window paints no background of its
  // own. That also keeps Qt from taking the window for opaque: an opaque
  // window that holds the browser has its dirty areas redrawn without its
  // opaque children (the paint box, the buttons) while the sky texture under
  // the buttons is drawn over them, which left the button bar empty and the
  // table stale.
  setAttribute(Qt::WA_NoSystemBackground);
  construis();
  marqueDemarrage("controles");
  dessinefond();
}

TForm1::~TForm1() = default;

void TForm1::construis() {
  PaintBox1 = new PaintBox(this);
  PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
  PaintBox1->setAttribute(Qt::WA_OpaquePaintEvent);
  PaintBox1->setMouseTracking(true);
  PaintBox1->OnPaint = [this](QPainter& p, const QRegion& zone) { PaintBox1Paint(p, zone); };
  PaintBox1->OnMouseDown = [this](int x, int y) { table.cliquecarte(x, y); };
  PaintBox1->OnMouseMove = [this](int x, int y) { table.FormMouseMove(x, y); };

  Image1 = new QWidget(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setAttribute(Qt::WA_TransparentForMouseEvents);
  Image1->setAttribute(Qt::WA_NoSystemBackground);
  Image1->resize(kLargeurImage1, kHauteurImage1);

  ImageCiel = new QLabel(this);
  ImageCiel->setObjectName(QStringLiteral("ImageCiel"));
  ImageCiel->setPixmap(QPixmap::fromImage(images::charge("ImageCiel")));
  ImageCiel->hide();

  ListBox1 = new QListWidget(this);
  ListBox1->setObjectName(QStringLiteral("ListBox1"));
  ListBox1->hide();

  construisPanelAtout();
  construisBarre();

  Timer_deplacecarte = minuterie(this, "Timer_deplacecarte", 50);
  Timer_netdetection = minuterie(this, "Timer_netdetection", 1000);
  TimerFindeLogo = minuterie(this, "TimerFindeLogo", 3000);
  TimerDemarrage = minuterie(this, "TimerDemarrage", 1000, true);
  FlecheTimer = minuterie(this, "FlecheTimer", 50);
  connect(Timer_deplacecarte, &QTimer::timeout, this, [this] { table.AnimationEncours(); });
  connect(FlecheTimer, &QTimer::timeout, this, [this] { table.bougefleche(); });
  connect(Timer_netdetection, &QTimer::timeout, this, [this] {
    if (pages_) pages_->Timer_netdetectionTimer();
  });
  connect(TimerFindeLogo, &QTimer::timeout, this, [this] {
    if (pages_) pages_->TimerFindeLogoTimer();
  });
  connect(TimerDemarrage, &QTimer::timeout, this, [this] { TimerDemarrageTimer(); });
}

void TForm1::construisPanelAtout() {
  panelAtout = new TvqoPanel(this);
  panelAtout->setObjectName(QStringLiteral("panelAtout"));
  panelAtout->setGeometry(0, 0, 70, 150);
  vqoTexture2 = new TvqoTexture(panelAtout);
  vqoTexture2->setObjectName(QStringLiteral("vqoTexture2"));
  vqoTexture2->setAlign(TAlign::alClient);
  vqoTexture2->setTexture(ImageCiel);

  const QFont f = police(QStringLiteral("Arial"), 12, true);
  Label2 = etiquette(panelAtout, "Label2", 2, 4, QStringLiteral("Preneur"), f, clNavy);
  labelpreneur = etiquette(panelAtout, "labelpreneur", 2, 20, QString(), policePreneur(), clMaroon);
  Labelatout = etiquette(panelAtout, "Labelatout", 2, 42, QStringLiteral("Atout"), f, clNavy);
  // Centred on the panel's width, whatever the name's length.
  for (QLabel* l : {Label2, labelpreneur, Labelatout}) {
    l->resize(kLargeurLabelPanel, 15);
    l->setAlignment(Qt::AlignHCenter);
  }
  // A name written smaller stays in the middle of its line.
  labelpreneur->setAlignment(Qt::AlignCenter);

  panel3 = new QWidget(panelAtout);
  panel3->setObjectName(QStringLiteral("panel3"));
  panel3->setGeometry(13, 60, 44, 44);
  struct Enseigne {
    Couleur u;
    const char* nom;
    const char* image;
  };
  const Enseigne enseignes[] = {{1, "Image3", "Coeur"},
                                {2, "Image5", "Carreau"},
                                {3, "Image2", "Pique"},
                                {4, "Image4", "Trefle"}};
  for (const auto& e : enseignes) {
    auto* l = new QLabel(panel3);
    l->setObjectName(QString::fromLatin1(e.nom));
    l->setPixmap(QPixmap::fromImage(images::charge(e.image)));
    l->setAlignment(Qt::AlignCenter);
    l->setGeometry(0, 0, 44, 44);
    l->hide();
    imagesatout[e.u] = l;
  }

  Image_Logo_Internet = new QLabel(panelAtout);
  Image_Logo_Internet->setObjectName(QStringLiteral("Image_Logo_Internet"));
  Image_Logo_Internet->setPixmap(QPixmap::fromImage(images::charge("Image_Logo_Internet")));
  Image_Logo_Internet->setGeometry(20, 112, 30, 30);
  Image_Logo_Internet->setToolTip(QStringLiteral("Connection internet active"));
  Image_Logo_Internet->hide();
}

void TForm1::construisBarre() {
  Panel1 = new QWidget(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->resize(kLargeurFenetre, kHauteurBarre);
  vqoTexture1 = new TvqoTexture(Panel1);
  vqoTexture1->setObjectName(QStringLiteral("vqoTexture1"));
  vqoTexture1->setAlign(TAlign::alClient);
  vqoTexture1->setTexture(ImageCiel);

  // The message list: one red line, never selected.
  List = new QListWidget(Panel1);
  List->setObjectName(QStringLiteral("List"));
  List->setGeometry(8, 50, 441, 26);
  List->setFont(police(QStringLiteral("Arial"), 14, true));
  List->setSelectionMode(QAbstractItemView::NoSelection);
  List->setFocusPolicy(Qt::NoFocus);
  List->setAttribute(Qt::WA_TransparentForMouseEvents);
  List->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  List->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  List->setFrameShape(QFrame::Box);
  {
    QPalette p = List->palette();
    for (auto g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
      p.setColor(g, QPalette::Base, versQColor(clSilver));
    List->setPalette(p);
  }
  couleurTexte(List, clRed);

  const QFont fp = police(QStringLiteral("Arial"), 13, true);
  LabelNous = etiquette(Panel1, "LabelNous", 572, 9, QStringLiteral("Nous"), fp, clNavy);
  Edit_Nous = new QLineEdit(Panel1);
  Edit_Nous->setObjectName(QStringLiteral("Edit_Nous"));
  Edit_Nous->setGeometry(610, 6, 52, 24);
  LabelEux = etiquette(Panel1, "LabelEux", 672, 9, QStringLiteral("Eux"), fp, clNavy);
  Edit_Eux = new QLineEdit(Panel1);
  Edit_Eux->setObjectName(QStringLiteral("Edit_Eux"));
  Edit_Eux->setGeometry(704, 6, 52, 24);
  for (QLineEdit* e : {Edit_Nous, Edit_Eux}) {
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setAlignment(Qt::AlignCenter);
    e->setFont(fp);
  }

  Label9 = etiquette(Panel1, "Label9", 459, 56, QStringLiteral("resolution"),
                     police(QStringLiteral("Arial"), 13), clYellow);

  const QFont fb = police(QStringLiteral("MS Sans Serif"), 10);
  for (const auto& d : kBoutons) {
    auto* b =
        boutonGris(Panel1, d.nom, d.place, QString::fromUtf8(d.legende), fb, TTextStyle::tsNormal);
    b->setTxtHiliteClr(clHighlightText);
    b->setTxtShadowClr(clMaroon);
    b->setFontColor(clBlack);
    b->setToolTip(QString::fromUtf8(d.bulle));
    this->*d.membre = b;
  }
  GradBtn6->OnClick = [this](TGradBtn*) { table.nouvellepartieClick(); };
  GradBtn3->OnClick = [this](TGradBtn*) { Configurer1Click(); };
  GradBtn8->OnClick = [this](TGradBtn*) { table.GradBtn8Click(); };
  GradBtn1->OnClick = [this](TGradBtn* b) {
    if (pages_) pages_->AproposdeKorval1Click(b->MomentClic());
  };
  GradBtn2->OnClick = [this](TGradBtn*) { Button1Click(); };
  GradBtn7->OnClick = [this](TGradBtn*) { GradBtn7Click(); };
  GradBtn5->OnClick = [this](TGradBtn*) { Quitter1Click(); };

  // Hidden until the window is first activated.
  Panel1->hide();
}

void TForm1::test() {
  quitter = 0;
  if (env_.arguments.size() < 2 || env_.arguments.at(1) != env_.codelancement) quitter = 1;
}

void TForm1::dessinefond() {
  test();
  if (quitter == 1) return;

  // A run that ended without putting the display back left its record: the
  // display returns to the mode that run left before anything else.
  if (env_.affichage && env_.memoire && env_.memoire->restaure(*env_.affichage)) {
    ModeAffichage m;
    if (env_.affichage->actuel(m)) {
      env_.ecran = {m.largeur, m.hauteur};
      env_.travail = QRect(QPoint(0, 0), env_.ecran);
    }
  }

  pleinecran = env_.ChargeIniModeVideoUniquement ? env_.ChargeIniModeVideoUniquement() : false;
  modevideo = Init_ModeVideo(env_.ecran.width(), env_.ecran.height());

  // The switch into the full-screen mode goes on beside the rest of the
  // creation, which does not use the display: the watcher's start, the
  // server's work on the mode and the record take about as long as the
  // pictures and the surfaces. Joined before the creation ends.
  std::jthread bascule;
  if (pleinecran) {
    const ModeVideo& m = modesvideo[static_cast<size_t>(modevideo)];
    setWindowFlag(Qt::FramelessWindowHint, true);
    largeurecran = m.largeurmode;
    hauteurecran = m.hauteurmode;
    Label9->setText(QStringLiteral("Mode: ") + QString::number(largeurecran) + "x" +
                    QString::number(hauteurecran) + " " + QString::fromLatin1(m.formatmode));
    Label9->adjustSize();
    if (env_.affichage)
      bascule = std::jthread([this] {
        modechange = changeecran(*env_.affichage, largeurecran, hauteurecran,
                                 [this](const ModeAffichage& quitte, const ModeAffichage& jeu) {
                                   // The watcher starts here, before the switch.
                                   if (env_.memoire) env_.memoire->note(quitte, jeu);
                                 });
        if (modechange && env_.memoire) env_.memoire->pose(*env_.affichage);
        marqueDemarrage("mode plein ecran");
      });
  } else {
    modevideo = 0;
    // A dialog's border: the caption with its title and a close box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    largeurecran = kLargeurFenetre;
    // Shorter where the work area is: the table loses rows above the bar,
    // and the bar, with the message line and the mode label, stays on screen.
    hauteurecran = kHauteurFenetre;
    if (!env_.travail.isEmpty())
      hauteurecran =
          std::clamp(env_.travail.height() - env_.cadre, kHauteurFenetreMin, kHauteurFenetre);
  }
  // The client area has the mode's size: the window system adds its frame
  // around it, so the button bar shows whole.
  setFixedSize(largeurecran, hauteurecran);
  PaintBox1->setGeometry(0, 0, largeurecran, hauteurecran);
  placetable(table.etat, largeurecran, hauteurecran);

  if (env_.chargeimages) env_.images = env_.chargeimages();
  marqueDemarrage("images");
  // The screen receives the places of the table that changed since it was last shown.
  surfaces_ = std::make_unique<Surfaces>(table.etat, env_.images, largeurecran, hauteurecran,
                                         [this] { PaintBox1->repaint(surfaces_->amontrer()); });
  surfaces_->prepare();
  marqueDemarrage("surfaces");
  bulles_ = std::make_unique<Bulles>(
      table.etat, *surfaces_, [this] { return horloge(); }, env_.attends);

  Panel1->setGeometry(1, table.etat.hauteurtable, largeurecran, kHauteurBarre);

  if (env_.creenavigateur) navigateur_ = env_.creenavigateur(this);
  if (navigateur_) {
    LiensPages liens;
    liens.horloge = [this] { return horloge(); };
    liens.GradBtn1 = GradBtn1;
    liens.Image_Logo_Internet = Image_Logo_Internet;
    liens.TimerFindeLogo = TimerFindeLogo;
    liens.connexionactive = env_.connexionactive;
    liens.laissepasserevenements = [] {
      // Waits for the next event (the page's end, a timer, the user) rather than spinning.
      laissepasser(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    };
    liens.boitesaisie = env_.boitesaisie;
    liens.nomjoueur1 = [this] { return QString::fromStdString(texte("Joueur1_Nom")); };
    pages_ = std::make_unique<Pages>(*navigateur_, env_.dossier, env_.serveurs, std::move(liens));
  }
  marqueDemarrage("navigateur et pages");
  panelAtout->raise();
  Panel1->raise();

  if (bascule.joinable()) {
    bascule.join();
    marqueDemarrage("bascule");
  }
  if (pleinecran && !modechange && env_.boitemessage)
    env_.boitemessage(
        QString::fromStdString(messagemodeabsent(modesvideo[static_cast<size_t>(modevideo)])));

  Timer_deplacecarte->start();
  Timer_netdetection->start();
  TimerFindeLogo->start();
  TimerDemarrage->start();
}

void TForm1::montre() {
  if (quitter == 1) return;
  const QScreen* ecran = QGuiApplication::primaryScreen();
  // After a switch (or when the screen already had the mode's size) the
  // window covers the screen; otherwise it stands centred on it.
  ModeAffichage actuel;
  if (pleinecran && modechange && env_.affichage && env_.affichage->actuel(actuel) &&
      actuel.largeur == largeurecran && actuel.hauteur == hauteurecran) {
    if (ecran) move(ecran->geometry().topLeft());
    showFullScreen();
    return;
  }
  if (ecran) {
    // The screen as the creation knew it (a display put back at the start is
    // not known to Qt yet).
    const QRect g(ecran->geometry().topLeft(), env_.ecran);
    QPoint coin(g.x() + (g.width() - largeurecran) / 2, g.y() + (g.height() - hauteurecran) / 2);
    // Within the work area, frame included, where the window fits there.
    if (const QRect t = env_.travail; !t.isEmpty()) {
      coin.setY(std::max(t.top(), std::min(coin.y(), t.bottom() + 1 - hauteurecran - env_.cadre)));
      coin.setX(std::max(t.left(), std::min(coin.x(), t.right() + 1 - largeurecran)));
    }
    move(coin);
  }
  show();
}

void TForm1::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (!activee_) {
    activee_ = true;
    FormActivate();
  }
}

void TForm1::FormActivate() {
  if (quitter == 1) return;
  if (pages_) pages_->FormActivate(QRect(1, 1, largeurecran, Panel1->y()));
  Panel1->show();
  // The trump panel stays over the browser.
  panelAtout->raise();
  TimerFindeLogo->start();
}

// --- Buttons and timers.

void TForm1::Quitter1Click() {
  // Nothing draws after this: the timers that draw stop with the window.
  for (QTimer* t :
       {Timer_deplacecarte, FlecheTimer, Timer_netdetection, TimerFindeLogo, TimerDemarrage})
    t->stop();
  close();
  // A window that was never shown may get no close event: its close handler
  // runs all the same (once).
  FormClose();
}

void TForm1::demandeFin() {
  sansutilisateur_ = true;
  if (fermee_) {
    QCoreApplication::exit(0);
    return;
  }
  Quitter1Click();
}

void TForm1::closeEvent(QCloseEvent* e) {
  FormClose();
  QWidget::closeEvent(e);
}

void TForm1::FormClose() {
  // Once: a second request to end (another signal) saves nothing again.
  if (quitter == 1 || fermee_) return;
  fermee_ = true;
  // A help page that is still loading no longer holds the program.
  if (pages_) pages_->termine();
  fermedialogues();
  if (fenetres_ && reglageslus_) {
    try {
      fenetres_->sauveIni();
    } catch (const std::exception& x) {
      if (sansutilisateur_) {
        std::fprintf(stderr, "%s\n", x.what());
        std::fflush(stderr);
      } else {
        afficheErreur(QString::fromUtf8(x.what()), this);
      }
    }
  }
  if (pleinecran && env_.affichage) {
    env_.affichage->restaure();
    if (env_.memoire) env_.memoire->efface();
  }
}

void TForm1::fermedialogues() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w == this || !w->isVisible()) continue;
    if (auto* d = qobject_cast<QDialog*>(w))
      d->reject();
    else
      w->close();
  }
}

void TForm1::Button1Click() {
  if (!fenetres_) return;
  fenetres_->montreForm5();
  FormActivate();
}

void TForm1::GradBtn7Click() {
  if (!fenetres_) return;
  fenetres_->montreForm2();
  FormActivate();
}

void TForm1::Configurer1Click() {
  if (!fenetres_) return;
  const int resultat = fenetres_->montreForm6();
  FormActivate();
  if (resultat == 1) {
    table.etat.melangechaquedonne = fenetres_->coche("CheckBox1") ? 1 : 0;
    table.etat.sonactif = fenetres_->coche("CheckBox4") ? 1 : 0;
  }
}

void TForm1::TimerDemarrageTimer() {
  TimerDemarrage->stop();
  hasard_.reseme();
  if (fenetres_) fenetres_->placeForm4(410, 290);
}

void TForm1::chargeIni() {
  montrepanelatout(false);
  if (!fenetres_) return;
  reglageslus_ = fenetres_->chargeIni();
  table.etat.sonactif = fenetres_->coche("CheckBox4") ? 1 : 0;
  table.etat.melangechaquedonne = fenetres_->coche("CheckBox1") ? 1 : 0;
}

void TForm1::PublicationWeb(int nous, int eux) {
  if (pages_) pages_->PublicationWeb(nous, eux);
}

void TForm1::AproposdeKorval1Click() {
  if (pages_) pages_->AproposdeKorval1Click();
}

void TForm1::demarrenavigateur() {
  // A window that is closing starts nothing.
  if (fermee_ || !navigateur_) return;
  marqueDemarrage("premiere image");
  // The browser comes once its engine has started, over the window's other
  // children: the trump panel and the button bar go back over it.
  navigateur_->surdemarrage = [this] {
    panelAtout->raise();
    Panel1->raise();
    marqueDemarrage("navigateur demarre");
  };
  navigateur_->demarre();
}

void TForm1::PaintBox1Paint(QPainter& p, const QRegion& zone) {
  if (!peinte_) {
    peinte_ = true;
    marqueDemarrage("premiere peinture");
    // The browser starts once this frame has gone to the screen.
    QMetaObject::invokeMethod(
        this, [this] { demarrenavigateur(); }, Qt::QueuedConnection);
  }
  // Only the table rectangle comes from the composition; the rest is the
  // window's black.
  const QRect r = surfaces_ ? surfaces_->rectangle() : QRect();
  for (const QRect& z : zone - QRegion(r)) p.fillRect(z, Qt::black);
  if (!surfaces_) return;
  for (const QRect& z : zone& r) p.drawImage(z.topLeft(), surfaces_->Virtuel(), z);
}

}  // namespace korval
