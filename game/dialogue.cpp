#include "dialogue.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QShowEvent>
#include <QTextDocument>
#include <cstdio>

#include "imagejpeg.h"
#include "images_jeu.h"
#include "jpeg.h"
#include "noms.h"
#include "vqoPanel.h"

namespace korval {

ImagesCouleurs imagesCouleursDuJeu() {
  return {QImage(), images::charge("Coeur"), images::charge("Carreau"), images::charge("Pique"),
          images::charge("Trefle")};
}

QImage logoKorval() {
  const QByteArray octets = images::octets("LogoKorval");
  try {
    return imageJpeg(std::string_view(octets.constData(), static_cast<size_t>(octets.size())));
  } catch (const ErreurJpeg& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return QImage();
  }
}

QFont police(const QString& nom, int pixels, bool gras) {
  QFont f(nom);
  // MS Sans Serif has no metric-compatible face here; the nearest in width is
  // Liberation Sans (the Arial-compatible one), not the wider default.
  if (nom == QLatin1String("MS Sans Serif"))
    f.setFamilies({nom, QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
  f.setPixelSize(pixels);
  f.setBold(gras);
  // Arial Black is a face of its own, black whether bold or not; where it is
  // missing, the heaviest Arial-compatible face stands in for it.
  if (nom == QLatin1String("Arial Black")) {
    f.setFamilies({nom, QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    f.setWeight(QFont::Black);
  }
  return f;
}

QImage fondBlancTransparent(const QImage& image) {
  QImage r = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < r.height(); ++y) {
    auto* ligne = reinterpret_cast<QRgb*>(r.scanLine(y));
    for (int x = 0; x < r.width(); ++x)
      if ((ligne[x] & 0xFFFFFF) == 0xFFFFFF) ligne[x] = 0;
  }
  return r;
}

QLabel* etiquette(QWidget* parent, const char* nom, int x, int y, const QString& texte,
                  const QFont& f, TColor couleur) {
  auto* l = new QLabel(parent);
  l->setObjectName(QString::fromLatin1(nom));
  l->setTextFormat(Qt::PlainText);
  l->setText(texte);
  l->setFont(f);
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, versQColor(couleur));
  l->setPalette(p);
  l->setAutoFillBackground(false);
  l->move(x, y);
  l->adjustSize();
  return l;
}

void couleurTexte(QWidget* w, TColor c) {
  QPalette p = w->palette();
  for (auto groupe : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    p.setColor(groupe, QPalette::WindowText, versQColor(c));
    p.setColor(groupe, QPalette::Text, versQColor(c));
  }
  w->setPalette(p);
}

void ecritAjuste(QLabel* l, const QString& nom, QFont f, int largeur, int pixelsMin,
                 const QString& suite) {
  const auto isole = [](const QString& n) {
    return QString::fromStdString(nomisole(n.toStdString()));
  };
  const QString ligne = isole(nom) + suite;
  int pixels = f.pixelSize();
  while (pixels > pixelsMin && QFontMetrics(f).horizontalAdvance(ligne) > largeur)
    f.setPixelSize(--pixels);
  const QFontMetrics m(f);
  const bool coupe = m.horizontalAdvance(ligne) > largeur;
  l->setFont(f);
  // The name is cut before it is set apart, so that the cut keeps the isolate's end.
  l->setText(
      coupe ? isole(m.elidedText(nom, Qt::ElideRight, largeur - m.horizontalAdvance(suite))) + suite
            : ligne);
  l->setToolTip(coupe ? bulleTexte(ligne) : QString());
}

QString bulleTexte(const QString& texte) {
  // Tooltips guess the format from the text: a text that could pass for
  // markup is escaped inside an explicit paragraph, so that it shows as typed.
  if (!Qt::mightBeRichText(texte)) return texte;
  return QStringLiteral("<p style='white-space:pre'>") + texte.toHtmlEscaped() +
         QStringLiteral("</p>");
}

QString boitesaisie(QWidget* parent, const QString& titre, const QString& question,
                    const QString& defaut) {
  QInputDialog boite(parent);
  boite.setWindowTitle(titre);
  boite.setInputMode(QInputDialog::TextInput);
  boite.setLabelText(question);
  boite.setTextValue(defaut);
  boite.setOkButtonText(QStringLiteral("OK"));
  boite.setCancelButtonText(QStringLiteral("Annuler"));
  // The prompt, the line and the two buttons with their words, nothing else:
  // no grip, no icon, and the box just as large as what it holds.
  boite.setSizeGripEnabled(false);
  if (QLayout* l = boite.layout()) l->setSizeConstraint(QLayout::SetFixedSize);
  for (QLabel* l : boite.findChildren<QLabel*>()) l->setTextFormat(Qt::PlainText);
  for (QAbstractButton* b : boite.findChildren<QAbstractButton*>()) b->setIcon(QIcon());
  return boite.exec() == QDialog::Accepted ? boite.textValue() : defaut;
}

TGradBtn* boutonGris(QWidget* parent, const char* nom, const QRect& place, const QString& legende,
                     const QFont& f, TTextStyle style) {
  auto* b = new TGradBtn(parent);
  b->setObjectName(QString::fromLatin1(nom));
  b->setGeometry(place);
  b->setBeginColor(clGray);
  b->setEndColor(clWhite);
  b->setGradientStyle(TGradientStyle::gsHorizCenter);
  b->setTextStyle(style);
  b->setFont(f);
  b->setCaption(legende);
  return b;
}

QFrame* panneau(QWidget* parent, const char* nom, const QRect& place, QFrame::Shadow relief,
                TColor couleur) {
  auto* p = new QFrame(parent);
  p->setObjectName(QString::fromLatin1(nom));
  p->setGeometry(place);
  p->setFrameStyle(QFrame::Panel | relief);
  p->setLineWidth(1);
  QPalette fond = p->palette();
  fond.setColor(QPalette::Window, versQColor(couleur));
  p->setPalette(fond);
  p->setAutoFillBackground(true);
  return p;
}

FenetreKorval::FenetreKorval(const char* nom, QLabel* imageCiel, QWidget* parent,
                             Qt::WindowFlags drapeaux, QSize tailleClient, int bordure,
                             TColor couleur)
    : QDialog(parent, drapeaux), imageCiel_(imageCiel) {
  setObjectName(QString::fromLatin1(nom));
  setModal(true);
  setFixedSize(tailleClient.width() + 2 * bordure, tailleClient.height() + 2 * bordure);
  QPalette fond = palette();
  fond.setColor(QPalette::Window, versQColor(couleur));
  setPalette(fond);
  setAutoFillBackground(true);
  client_ = new QWidget(this);
  client_->setObjectName(QStringLiteral("client"));
  client_->setGeometry(bordure, bordure, tailleClient.width(), tailleClient.height());
}

TvqoTexture* FenetreKorval::poseTexture(QWidget* dans) const {
  auto* t = new TvqoTexture(dans);
  t->setObjectName(QStringLiteral("vqoTexture1"));
  t->setAlign(TAlign::alClient);
  t->setTexture(imageCiel_);
  t->lower();
  return t;
}

void FenetreKorval::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // The window system's own show events (after mapping, on a restore from
  // minimised) are not a new showing: the show handler runs once per show.
  if (e->spontaneous()) return;
  FormShow();
  if (!dejaMontree_) {
    dejaMontree_ = true;
    centreSurProprietaire();
  }
}

// Once only: later shows leave the window where it was, or where the show
// handler put it.
void FenetreKorval::centreSurProprietaire() {
  QRect zone;
  if (const QWidget* p = parentWidget()) {
    zone = p->window()->frameGeometry();
  } else if (const QScreen* ecran = QGuiApplication::primaryScreen()) {
    zone = ecran->availableGeometry();
  } else {
    return;
  }
  move(zone.center() - QPoint(width() / 2, height() / 2));
}

}  // namespace korval
