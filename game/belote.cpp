/*
 * Builds and drives the main table window. The constructor creates every child: a paint box
 * covering the window, a hidden sky picture that feeds two texture controls, the trump panel, a
 * button bar and timers. dessinefond then picks full-screen or windowed size, builds the
 * off-screen composition (Surfaces), the bubbles and, when a browser can be made, the page
 * handler, and starts the timers. When the launch argument does not match, quitter is 1 and
 * dessinefond, montre, FormActivate and FormClose do nothing. Most Fenetre methods forward to
 * surfaces_, bulles_, pages_ or fenetres_ when these exist, and return fixed defaults otherwise.
 */
#include "belote.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include "GradBtn.h"
#include "boiteerreur.h"
#include "couleur.h"
#include "dialogue.h"
#include "geometrie.h"
#include "images_jeu.h"
#include "son.h"
#include "vqoPanel.h"

namespace korval {

namespace {

constexpr int kLargeurFenetre = 1024;  // the window, whatever the screen
constexpr int kHauteurFenetre = 768;
constexpr int kLargeurImage1 = 537;
constexpr int kHauteurImage1 = 153;
// Used both as the labels' width and as the width ecritlabelpreneur fits the name into, so the two
// stay equal.
constexpr int kLargeurLabelPanel = 66;  // the labels of the trump panel
constexpr int kPixelsMinPreneur = 9;    // the smallest size of the taker's name

// The taker's starting font, shared by construction and ecritlabelpreneur so a rewritten name
// starts from the same size.
QFont policePreneur() { return police(QStringLiteral("Arial"), 11, true); }

// Text colour of a label, a list or an edit, enabled or not.
void couleurTexte(QWidget* w, TColor c) {
  // WindowText colours labels and Text colours lists and edits; setting both in all three groups
  // keeps the colour when the widget is disabled or the window inactive.
  QPalette p = w->palette();
  for (auto groupe : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    p.setColor(groupe, QPalette::WindowText, versQColor(c));
    p.setColor(groupe, QPalette::Text, versQColor(c));
  }
  w->setPalette(p);
}

// The member pointer lets the loop in construisBarre store each new button into its own TForm1
// field.
struct DescriptionBouton {
  TGradBtn* TForm1::*membre;
  const char* nom;
  QRect place;
  const char* legende;
  const char* bulle;
};

// The array's order only sets the creation order; each click handler is attached afterwards by
// member name.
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

// Timers are created stopped; dessinefond and activeminuterie start them.
QTimer* minuterie(QObject* parent, const char* nom, int ms, bool uneFois = false) {
  auto* t = new QTimer(parent);
  t->setObjectName(QString::fromLatin1(nom));
  t->setInterval(ms);
  t->setSingleShot(uneFois);
  return t;
}

}  // namespace

// --- The visible table.

void PaintBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (OnPaint) OnPaint(p);
}

void PaintBox::mousePressEvent(QMouseEvent* e) {
  // The event's fractional position is rounded to an integer point before it reaches the table.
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
  // construis must come first: dessinefond uses PaintBox1, Label9, Panel1 and the timers it
  // creates.
  construis();
  dessinefond();
}

TForm1::~TForm1() = default;

void TForm1::construis() {
  PaintBox1 = new PaintBox(this);
  PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
  // PaintBox1Paint fills every pixel, black outside the table, so Qt need not erase it. Mouse
  // tracking lets moves without a pressed button reach FormMouseMove.
  PaintBox1->setAttribute(Qt::WA_OpaquePaintEvent);
  PaintBox1->setMouseTracking(true);
  PaintBox1->OnPaint = [this](QPainter& p) { PaintBox1Paint(p); };
  PaintBox1->OnMouseDown = [this](int x, int y) { table.cliquecarte(x, y); };
  PaintBox1->OnMouseMove = [this](int x, int y) { table.FormMouseMove(x, y); };

  Image1 = new QWidget(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  // Created after the paint box, so it lies above it; mouse transparency lets clicks and moves
  // reach the table underneath.
  Image1->setAttribute(Qt::WA_TransparentForMouseEvents);
  Image1->setAttribute(Qt::WA_NoSystemBackground);
  Image1->resize(kLargeurImage1, kHauteurImage1);

  ImageCiel = new QLabel(this);
  ImageCiel->setObjectName(QStringLiteral("ImageCiel"));
  ImageCiel->setPixmap(QPixmap::fromImage(images::charge("ImageCiel")));
  // Kept hidden: it only serves as the picture source for the two texture controls.
  ImageCiel->hide();

  ListBox1 = new QListWidget(this);
  ListBox1->setObjectName(QStringLiteral("ListBox1"));
  // The hidden list keeps every trace line; see trace.
  ListBox1->hide();

  construisPanelAtout();
  construisBarre();

  Timer_deplacecarte = minuterie(this, "Timer_deplacecarte", 50);
  Timer_netdetection = minuterie(this, "Timer_netdetection", 1000);
  TimerFindeLogo = minuterie(this, "TimerFindeLogo", 3000);
  // Single-shot: it fires once, a second after dessinefond starts it.
  TimerDemarrage = minuterie(this, "TimerDemarrage", 1000, true);
  FlecheTimer = minuterie(this, "FlecheTimer", 50);
  connect(Timer_deplacecarte, &QTimer::timeout, this, [this] { table.AnimationEncours(); });
  connect(FlecheTimer, &QTimer::timeout, this, [this] { table.bougefleche(); });
  connect(Timer_netdetection, &QTimer::timeout, this, [this] {
    // pages_ exists only when a browser was created, so each timer checks it.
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
  // alClient fits the texture inside the panel's bevel: with the default outer bevel of width 1,
  // it covers 68x148 at (1,1).
  vqoTexture2->setAlign(TAlign::alClient);
  vqoTexture2->setTexture(ImageCiel);

  const QFont f = police(QStringLiteral("Arial"), 12, true);
  Label2 = etiquette(panelAtout, "Label2", 2, 4, QStringLiteral("Preneur"), f, clNavy);
  labelpreneur = etiquette(panelAtout, "labelpreneur", 2, 20, QString(), policePreneur(), clMaroon);
  Labelatout = etiquette(panelAtout, "Labelatout", 2, 42, QStringLiteral("Atout"), f, clNavy);
  // Centred on the panel's width, whatever the name's length.
  for (QLabel* l : {Label2, labelpreneur, Labelatout}) {
    // Each label gets the panel's width and a height of 15, so centring works whatever the text's
    // length.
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
  // All four suit pictures share the same 44x44 place and stay hidden; montreimageatout shows one
  // by its suit number 1..4.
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
  // Hidden here; the page handler receives this label through liens in dessinefond.
  Image_Logo_Internet->hide();
}

void TForm1::construisBarre() {
  Panel1 = new QWidget(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  // Its final place and width are set in dessinefond, once the window size is known.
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
  // The list only shows messages: it takes no clicks and never scrolls.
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
  // Points are written only through ecritpoints, so the edits are read-only and never take the
  // focus.
  for (QLineEdit* e : {Edit_Nous, Edit_Eux}) {
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setAlignment(Qt::AlignCenter);
    e->setFont(fp);
  }

  // In full screen this text is replaced by the chosen video mode.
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
    // Stores the button into the field named by the table row.
    this->*d.membre = b;
  }
  GradBtn6->OnClick = [this](TGradBtn*) { table.nouvellepartieClick(); };
  GradBtn3->OnClick = [this](TGradBtn*) { Configurer1Click(); };
  GradBtn8->OnClick = [this](TGradBtn*) { table.GradBtn8Click(); };
  // The "Page d'aide" button goes to the page handler; "A Propos" (GradBtn7) opens the about box
  // through fenetres_.
  GradBtn1->OnClick = [this](TGradBtn*) { AproposdeKorval1Click(); };
  GradBtn2->OnClick = [this](TGradBtn*) { Button1Click(); };
  GradBtn7->OnClick = [this](TGradBtn*) { GradBtn7Click(); };
  GradBtn5->OnClick = [this](TGradBtn*) { Quitter1Click(); };

  // Hidden until the window is first activated.
  Panel1->hide();
}

void TForm1::test() {
  quitter = 0;
  // quitter is 1 unless the second argument equals env_.codelancement; the size is checked first,
  // so at(1) always exists when read.
  if (env_.arguments.size() < 2 || env_.arguments.at(1) != env_.codelancement) quitter = 1;
}

void TForm1::dessinefond() {
  test();
  if (quitter == 1) return;

  // Without the settings callback the game runs windowed.
  pleinecran = env_.ChargeIniModeVideoUniquement ? env_.ChargeIniModeVideoUniquement() : false;
  modevideo = Init_ModeVideo(env_.ecran.width(), env_.ecran.height());

  if (pleinecran) {
    // modevideo indexes modesvideo; its entry gives the size and format written in Label9.
    const ModeVideo& m = modesvideo[static_cast<size_t>(modevideo)];
    setWindowFlag(Qt::FramelessWindowHint, true);
    largeurecran = m.largeurmode;
    hauteurecran = m.hauteurmode;
    Label9->setText(QStringLiteral("Mode: ") + QString::number(largeurecran) + "x" +
                    QString::number(hauteurecran) + " " + QString::fromLatin1(m.formatmode));
    Label9->adjustSize();
    // modechange is true only when a display object exists and the switch succeeded; otherwise the
    // user is told the mode is missing.
    modechange = env_.affichage && changeecran(*env_.affichage, largeurecran, hauteurecran);
    if (!modechange && env_.boitemessage)
      env_.boitemessage(QString::fromStdString(messagemodeabsent(m)));
  } else {
    // Windowed play always uses mode 0 and a 1024x768 client area.
    modevideo = 0;
    // A dialog's border: the caption with its title and a close box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    largeurecran = kLargeurFenetre;
    hauteurecran = kHauteurFenetre;
  }
  // The client area has the mode's size: the window system adds its frame
  // around it, so the button bar shows whole.
  setFixedSize(largeurecran, hauteurecran);
  PaintBox1->setGeometry(0, 0, largeurecran, hauteurecran);
  // placetable sets table.etat for this size, including hauteurtable, which Surfaces and the bar's
  // place below rely on.
  placetable(table.etat, largeurecran, hauteurecran);

  surfaces_ = std::make_unique<Surfaces>(table.etat, env_.images, largeurecran, hauteurecran,
                                         [this] { PaintBox1->repaint(surfaces_->rectangle()); });
  surfaces_->prepare();
  bulles_ = std::make_unique<Bulles>(table.etat, *surfaces_, [this] { return horloge(); });

  // The bar sits right under the table, from x=1, across the whole width.
  Panel1->setGeometry(1, table.etat.hauteurtable, largeurecran, kHauteurBarre);

  if (env_.creenavigateur) navigateur_ = env_.creenavigateur(this);
  if (navigateur_) {
    LiensPages liens;
    liens.GradBtn1 = GradBtn1;
    liens.Image_Logo_Internet = Image_Logo_Internet;
    liens.TimerFindeLogo = TimerFindeLogo;
    liens.connexionactive = env_.connexionactive;
    liens.laissepasserevenements = [] {
      // Waits for the next event (the page's end, a timer, the user) rather than spinning.
      QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    };
    liens.boitesaisie = env_.boitesaisie;
    liens.nomjoueur1 = [this] { return QString::fromStdString(texte("Joueur1_Nom")); };
    // The page handler is built only when a browser exists; without one, every pages_ call is
    // skipped.
    pages_ = std::make_unique<Pages>(*navigateur_, env_.dossier, env_.serveurs, std::move(liens));
  }
  // Raised after the browser is created, so the trump panel and the bar stay above it.
  panelAtout->raise();
  Panel1->raise();

  Timer_deplacecarte->start();
  Timer_netdetection->start();
  TimerFindeLogo->start();
  // FlecheTimer is not started here; activeminuterie starts it when needed.
  TimerDemarrage->start();
}

void TForm1::montre() {
  if (quitter == 1) return;
  const QScreen* ecran = QGuiApplication::primaryScreen();
  // After a switch (or when the screen already had the mode's size) the
  // window covers the screen; otherwise it stands centred on it.
  ModeAffichage actuel;
  // Covers the screen only when the switch happened and the current mode really has the chosen
  // size. Otherwise the window is centred; for example, on a 1920x1080 screen a 1024x768 window
  // moves to (448,156).
  if (pleinecran && modechange && env_.affichage && env_.affichage->actuel(actuel) &&
      actuel.largeur == largeurecran && actuel.hauteur == hauteurecran) {
    if (ecran) move(ecran->geometry().topLeft());
    showFullScreen();
    return;
  }
  if (ecran) {
    const QRect g = ecran->geometry();
    move(g.x() + (g.width() - largeurecran) / 2, g.y() + (g.height() - hauteurecran) / 2);
  }
  show();
}

void TForm1::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // FormActivate runs on the first show only; afterwards each dialog call runs it again.
  if (!activee_) {
    activee_ = true;
    FormActivate();
  }
}

void TForm1::FormActivate() {
  if (quitter == 1) return;
  // The page area is everything above the bar: from (1,1), the window's width, Panel1's top as
  // height.
  if (pages_) pages_->FormActivate(QRect(1, 1, largeurecran, Panel1->y()));
  Panel1->show();
  // The trump panel stays over the browser.
  panelAtout->raise();
  // start() on a running timer restarts its interval, so the logo's three seconds count from this
  // activation.
  TimerFindeLogo->start();
}

// --- Buttons and timers.

void TForm1::Quitter1Click() {
  // Nothing draws after this: the timers that draw stop with the window.
  for (QTimer* t :
       {Timer_deplacecarte, FlecheTimer, Timer_netdetection, TimerFindeLogo, TimerDemarrage})
    t->stop();
  close();
}

void TForm1::closeEvent(QCloseEvent* e) {
  // Settings are saved before the base handler accepts the close.
  FormClose();
  QWidget::closeEvent(e);
}

void TForm1::FormClose() {
  // Saving errors are shown to the user and go no further, so the display mode below is still
  // restored.
  if (quitter == 1) return;
  if (fenetres_) {
    try {
      fenetres_->sauveIni();
    } catch (const std::exception& x) {
      afficheErreur(QString::fromUtf8(x.what()), this);
    }
  }
  if (pleinecran && env_.affichage) env_.affichage->restaure();
}

void TForm1::Button1Click() {
  if (!fenetres_) return;
  fenetres_->montreForm5();
  // Each dialog is followed by FormActivate, which shows the bar again, raises the trump panel
  // over the browser and restarts the logo timer.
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
  // Only a result of 1 copies the shuffle (CheckBox1) and sound (CheckBox4) choices into the table
  // state.
  if (resultat == 1) {
    table.etat.melangechaquedonne = fenetres_->coche("CheckBox1") ? 1 : 0;
    table.etat.sonactif = fenetres_->coche("CheckBox4") ? 1 : 0;
  }
}

void TForm1::TimerDemarrageTimer() {
  TimerDemarrage->stop();
  // Reseeds the random generator a second after start-up, then places Form4.
  hasard_.reseme();
  if (fenetres_) fenetres_->placeForm4(410, 290);
}

void TForm1::chargeIni() {
  // The trump panel is hidden even when there are no dialogs to load settings from.
  montrepanelatout(false);
  if (!fenetres_) return;
  fenetres_->chargeIni();
  table.etat.sonactif = fenetres_->coche("CheckBox4") ? 1 : 0;
  table.etat.melangechaquedonne = fenetres_->coche("CheckBox1") ? 1 : 0;
}

void TForm1::PublicationWeb(int nous, int eux) {
  if (pages_) pages_->PublicationWeb(nous, eux);
}

void TForm1::AproposdeKorval1Click() {
  if (pages_) pages_->AproposdeKorval1Click();
}

void TForm1::PaintBox1Paint(QPainter& p) {
  // Only the table rectangle comes from the composition; the rest is the
  // window's black.
  const QRect r = surfaces_ ? surfaces_->rectangle() : QRect();
  // The region left after subtracting the table rectangle may be several rectangles; each is
  // filled black.
  const QRegion autour = QRegion(PaintBox1->rect()) - QRegion(r);
  for (const QRect& z : autour) p.fillRect(z, Qt::black);
  // The same rectangle is read from Virtuel and drawn at its own top-left, so the composition
  // shares the paint box's coordinates.
  if (surfaces_ && !r.isEmpty()) p.drawImage(r.topLeft(), surfaces_->Virtuel(), r);
}

// --- Fenetre: lists, panel, points.

void TForm1::videliste() { List->clear(); }

void TForm1::ajouteliste(const std::string& t) { List->addItem(QString::fromStdString(t)); }

void TForm1::repeintliste() { List->repaint(); }

void TForm1::trace(const std::string& ligne) {
  ListBox1->addItem(QString::fromStdString(ligne));
  if (!env_.fichiertrace.isEmpty()) {
    QFile f(env_.fichiertrace);
    // The file is opened in append mode for each line; when it cannot be opened, the line is only
    // kept in the list.
    if (f.open(QIODevice::Append | QIODevice::Text)) f.write((ligne + "\n").c_str());
  }
}

void TForm1::montrepanelatout(bool visible) { panelAtout->setVisible(visible); }

void TForm1::montreimageatout(Couleur u, bool visible) {
  // Suits outside 1..4 are ignored.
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
  // Any value other than deplacecarte selects FlecheTimer.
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
  // Every drawing call does nothing until dessinefond has built surfaces_.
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

// --- Fenetre: bubbles.

void TForm1::afficheprends(Place preneur) {
  // The CheckBox7 setting is read through a callback, when the bubble needs it.
  if (bulles_) bulles_->afficheprends(preneur, [this] { return coche("CheckBox7"); });
}

void TForm1::affichepasse(Place joueur) {
  if (bulles_) bulles_->affichepasse(joueur);
}

// --- Fenetre: dialogs, each followed by the table window's activation.

int TForm1::montreForm3(const std::string& t) {
  // Without dialogs each call returns a fixed answer: Form3 and Form8 return 1, Form4 returns 2,
  // Form7 returns 0.
  if (!fenetres_) return 1;
  const int r = fenetres_->montreForm3(t);
  FormActivate();
  return r;
}

int TForm1::montreForm4(Carte retournee) {
  if (!fenetres_) return 2;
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
  if (!fenetres_) return 0;
  const Couleur r = fenetres_->montreForm7();
  FormActivate();
  return r;
}

int TForm1::montreForm8(Place preneur, std::int32_t atout) {
  if (!fenetres_) return 1;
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
  // Reads the current colour group's Text colour, which couleurTexte sets alike in all three
  // groups.
  return depuisQColor(List->palette().color(QPalette::Text));
}

void TForm1::ecritcouleurliste(std::uint32_t couleur) { couleurTexte(List, couleur); }

// --- Fenetre: system.

void TForm1::resemehasard() { hasard_.reseme(); }

int TForm1::hasard(int n) { return hasard_.tire(n); }

// Without a clock callback the time is always 0; tickcount gives the same value.
std::uint32_t TForm1::horloge() { return env_.horloge ? env_.horloge() : 0; }

std::uint32_t TForm1::tickcount() { return horloge(); }

// Handles pending events and returns at once, unlike the browser's version, which waits for more.
void TForm1::laissepasserevenements() { QCoreApplication::processEvents(); }

void TForm1::jouesoncarte() {
  // The sound player is created on the first card sound; the folder and the file name are joined
  // as they are, with no separator added.
  if (!son_) son_ = std::make_unique<Son>();
  son_->joue(env_.dossier + QStringLiteral("Carte.wav"));
}

}  // namespace korval
