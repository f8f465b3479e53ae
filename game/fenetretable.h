// The table window `TForm1`: the frame of the game program. Its creation
// (`dessinefond`) checks the launch code, chooses the window's size from the
// screen's proportions, switches the display into full screen when the
// setting asks for it, sets the table's geometry and prepares the drawing
// surfaces; it then hosts the game (`table`) and implements every window
// operation the game asks for (`Fenetre`, in operationstable.cpp): drawing, card moves, bubbles,
// timers, the message list, the trump panel, the dialogs (forwarded to the
// game's other windows) and the settings (read from the options window).
// Around the table stand the button bar, the trump panel and the browser of
// the online pages.
#pragma once

#include <QFont>
#include <QImage>
#include <QListWidget>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "bulles.h"
#include "ecran.h"
#include "fenetre.h"
#include "fenetresjeu.h"
#include "hasard.h"
#include "modevideo.h"
#include "navigateur.h"
#include "pages.h"
#include "surfaces.h"
#include "table.h"

class QLabel;
class QLineEdit;

namespace korval {

class TGradBtn;
class TvqoPanel;
class TvqoTexture;

// The visible table: shows the composition, and hands presses and pointer
// moves to the game.
class PaintBox : public QWidget {
  Q_OBJECT
 public:
  using QWidget::QWidget;
  // Paints `zone` of the box.
  std::function<void(QPainter&, const QRegion& zone)> OnPaint;
  std::function<void(int x, int y)> OnMouseDown;
  std::function<void(int x, int y)> OnMouseMove;

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
};

// What the table window takes from the program around it.
struct EnvironnementTable {
  QStringList arguments;  // the command line, the program first
  QString codelancement;  // the game runs only when the first argument is this
  QString dossier;        // the program's folder, ending with "/"
  QSize ecran;            // the screen's size in pixels
  // The screen's work area (its geometry less the desktop's panels), in the
  // screen's coordinates; empty: unknown, the whole screen.
  QRect travail;
  // The height that the window system's frame (title bar and borders) adds
  // to a window with a caption, as far as it can be told before the window
  // is shown.
  int cadre = 0;
  // The full-screen setting, read once at creation.
  std::function<bool()> ChargeIniModeVideoUniquement;
  Affichage* affichage = nullptr;  // display modes; null: none offered
  // The record of a switched display; null: none is kept.
  MemoireAffichage* memoire = nullptr;
  // The message box of the creation (the full-screen mode is not offered).
  std::function<void(const QString&)> boitemessage;
  // The browser over the table.
  std::function<std::unique_ptr<Navigateur>(QWidget* parent)> creenavigateur;
  ServeursPages serveurs;
  std::function<bool()> connexionactive;
  // Plays a wave file as the card sound (son.h); none: no sound.
  std::function<void(const QString&)> joueson;
  // Millisecond clock and tick count (the same 32-bit monotonic clock).
  std::function<std::uint32_t()> horloge;
  // Sleeps until that clock reaches the given time (the bubbles' frames);
  // none: no sleep.
  std::function<void(std::uint32_t)> attends;
  // The input box of the score publication (caption, prompt, default).
  std::function<QString(const QString&, const QString&, const QString&)> boitesaisie;
  // Every trace line is also appended to this file when set (for tests and
  // debugging); empty: none.
  QString fichiertrace;
  ImagesTable images;
  // When set, gives the pictures in place of `images`, once the creation
  // needs them.
  std::function<ImagesTable()> chargeimages;
};

class TForm1 : public QWidget, public Fenetre {
  Q_OBJECT

 public:
  // Builds the window and runs its creation handler `dessinefond`.
  explicit TForm1(EnvironnementTable env, QWidget* parent = nullptr);
  ~TForm1() override;

  // The game's other windows, created after this one.
  void setFenetres(FenetresJeu* fenetres) { fenetres_ = fenetres; }

  Table table{*this};

  // --- State of the creation.
  std::uint8_t quitter = 0;  // the launch code was missing
  bool pleinecran = false;
  int modevideo = 0;
  int largeurecran = 0, hauteurecran = 0;
  bool modechange = false;  // the display was switched into the mode

  // --- Handlers.
  void test();
  void dessinefond();
  void FormActivate();
  void Quitter1Click();
  // A request to end from outside the window (a signal, the session's end):
  // as "Quitter", with no box left waiting for a user who may be gone. A
  // save that fails is said on standard error only; during the close
  // already, the box it shows closes and the program ends.
  void demandeFin();
  void Button1Click();
  void GradBtn7Click();
  void Configurer1Click();
  void TimerDemarrageTimer();
  void PublicationWeb(int nous, int eux);
  void AproposdeKorval1Click() override;
  // The table window's part of the settings load at start: the trump panel
  // hidden, the settings loaded by the other windows, then the sound and
  // shuffle options copied into the game. Settings that could not be read
  // are not saved at the end: what is in their place stays.
  void chargeIni();

  // Shows the window as its creation placed it: centred, or over the whole
  // screen after a switch into the full-screen mode.
  void montre();

  Surfaces* surfaces() const { return surfaces_.get(); }
  Bulles* bulles() const { return bulles_.get(); }
  Pages* pages() const { return pages_.get(); }
  Navigateur* navigateur() const { return navigateur_.get(); }

  // --- Controls of the window description.
  PaintBox* PaintBox1;
  QWidget* Image1;    // the hand area over the user's hand
  QLabel* ImageCiel;  // hidden: the sky texture of every textured control
  TvqoPanel* panelAtout;
  TvqoTexture* vqoTexture2;
  QLabel* Label2;  // "Preneur"
  QLabel* labelpreneur;
  QLabel* Labelatout;  // "Atout"
  QWidget* panel3;
  std::array<QLabel*, 5> imagesatout{};  // by suit: 1 Image3, 2 Image5, 3 Image2, 4 Image4
  QLabel* Image_Logo_Internet;
  QListWidget* ListBox1;  // hidden trace list
  QWidget* Panel1;        // the button bar
  TvqoTexture* vqoTexture1;
  QListWidget* List;
  QLabel* LabelNous;
  QLineEdit* Edit_Nous;
  QLabel* LabelEux;
  QLineEdit* Edit_Eux;
  QLabel* Label9;
  TGradBtn* GradBtn6;  // "Nouvelle Partie"
  TGradBtn* GradBtn3;  // "Configurer"
  TGradBtn* GradBtn8;  // "Conseil"
  TGradBtn* GradBtn1;  // "Page d'aide"
  TGradBtn* GradBtn2;  // "Voir Score"
  TGradBtn* GradBtn7;  // "A Propos"
  TGradBtn* GradBtn5;  // "Quitter"
  QTimer* Timer_deplacecarte;
  QTimer* Timer_netdetection;
  QTimer* TimerFindeLogo;
  QTimer* TimerDemarrage;
  QTimer* FlecheTimer;

  // --- Fenetre.
  void videliste() override;
  void ajouteliste(const std::string& texte) override;
  void repeintliste() override;
  void trace(const std::string& ligne) override;
  // A line for the trace file only (when one is set), not the trace list.
  void journal(const std::string& ligne);
  void montrepanelatout(bool visible) override;
  void montreimageatout(Couleur u, bool visible) override;
  void ecritlabelpreneur(const std::string& nom) override;
  void ecritpoints(int equipe, const std::string& texte) override;
  std::string litpoints(int equipe) override;
  int largeurfenetre() override;
  int largeurImage1() override;
  void placeImage1(int gauche, int haut) override;
  void desactiveImage1() override;
  void cachenavigateur() override;
  void activeminuterie(Minuterie m, bool active) override;
  bool minuterieactive(Minuterie m) override;
  void reinitialisesurfaces() override;
  void dessinetable() override;
  void affichecartesclick() override;
  void AfficheAtoutDansEcranVirtuel() override;
  void memorisefond() override;
  void afficheecran() override;
  void ecrandefond() override;
  void repeintfenetre() override;
  void afficheprends(Place preneur) override;
  void affichepasse(Place joueur) override;
  int montreForm3(const std::string& texte) override;
  int montreForm4(Carte retournee) override;
  void cacheboutonForm7(Couleur u) override;
  void montreboutonsForm7() override;
  Couleur montreForm7() override;
  int montreForm8(Place preneur, std::int32_t atout) override;
  void videlistesscore() override;
  bool coche(std::string_view controle) override;
  int valeur(std::string_view controle) override;
  std::string texte(std::string_view controle) override;
  bool active(std::string_view controle) override;
  std::uint32_t litcouleurliste() override;
  void ecritcouleurliste(std::uint32_t couleur) override;
  void resemehasard() override;
  int hasard(int n) override;
  std::uint32_t horloge() override;
  std::uint32_t tickcount() override;
  void laissepasserevenements() override;
  void jouesoncarte() override;
  void dessinecarte(Carte c, Point coin) override;
  void dessinecartemobile(Carte c, Point coin, int reduction) override;
  void dessineimage(Image i, Point coin, ModeCopie mode) override;
  void remplitnoir(Point coin, int largeur, int hauteur) override;
  void pointeurmain(bool main) override;
  void montrefeuillescore() override;

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  static constexpr int kLargeurLabelPanel = 66;  // the labels of the trump panel
  static constexpr int kPixelsMinPreneur = 9;    // the smallest size of the taker's name
  static QFont policePreneur();

  void construis();
  void construisPanelAtout();
  void construisBarre();
  void FormClose();
  // Every other window of the program still shown (a question of the
  // bidding, the score sheet, the options, the publication's name box, a
  // message box) closes as if cancelled: the game behind each goes on at
  // once to its end, and none is left on screen to keep the program alive.
  void fermedialogues();
  void PaintBox1Paint(QPainter& p, const QRegion& zone);
  // After the first frame: the browser starts (unless the window is closing).
  void demarrenavigateur();
  // After a bubble, which holds the window's thread: the input that came
  // meanwhile is dropped rather than handed to whatever opens next (where a
  // dialog would swallow it), except a press of "Quitter", a request to end
  // that ends the game now.
  void releveentrees();
  // The longest time the events pending after a bubble are given.
  static constexpr int kReleveMs = 100;

  EnvironnementTable env_;
  FenetresJeu* fenetres_ = nullptr;
  std::unique_ptr<Surfaces> surfaces_;
  std::unique_ptr<Bulles> bulles_;
  std::unique_ptr<Navigateur> navigateur_;
  std::unique_ptr<Pages> pages_;
  Hasard hasard_;
  bool activee_ = false;  // first activation done
  bool peinte_ = false;   // the table painted once
  // The close handler has run: a game still on the stack opens no dialog and
  // shows no bubble any more, so that nothing holds the program.
  bool fermee_ = false;
  // The settings were read into the other windows: only then are they saved.
  bool reglageslus_ = false;
  // The end was asked for from outside (`demandeFin`): nobody may be there
  // to answer a box.
  bool sansutilisateur_ = false;
};

}  // namespace korval
