// The gradient button's properties, state and input handling.
#include "GradBtn.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QShortcutEvent>

#include "dessin.h"
#include "passesevenements.h"

namespace korval {

namespace {

TShiftState etatDe(const QSinglePointEvent* e) { return {e->modifiers(), e->buttons()}; }

// What a held left button reports when the pointer crosses the button's edge.
constexpr TShiftState kGaucheTenue{Qt::NoModifier, Qt::LeftButton};

}  // namespace

TGradBtn::TGradBtn(QWidget* parent)
    : QWidget(parent),
      disabledColor_(clGrayText),
      btnHiliteClr_(clBtnHighlight),
      btnShadowClr_(clBtnShadow),
      btnFrameSize_(1),
      txtHiliteClr_(clBtnHighlight),
      txtShadowClr_(clBtnShadow),
      beginColor_(0x800000),
      endColor_(0xFFFF00),
      swapColors_(true),
      showFocus_(true),
      gradientStyle_(TGradientStyle::gsVertCenter),
      textStyle_(TTextStyle::tsRaised),
      textShadeType_(TShadeType::stLight),
      justification_(TJustification::jCenter),
      buttonUp_(true),
      presets_(TPreset::None) {
  resize(75, 25);
  // Paints every pixel itself: nothing beneath is painted, nothing erased.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  setMouseTracking(true);  // OnMouseMove also without a button held
  setTabStop(true);
}

TGradBtn::~TGradBtn() = default;

// ---------------------------------------------------------------- properties

void TGradBtn::setDisabledColor(TColor c) { change(disabledColor_, c); }
void TGradBtn::setBtnHiliteClr(TColor c) { change(btnHiliteClr_, c); }
void TGradBtn::setBtnShadowClr(TColor c) { change(btnShadowClr_, c); }
void TGradBtn::setTxtHiliteClr(TColor c) { change(txtHiliteClr_, c); }
void TGradBtn::setTxtShadowClr(TColor c) { change(txtShadowClr_, c); }
void TGradBtn::setBeginColor(TColor c) { change(beginColor_, c); }
void TGradBtn::setEndColor(TColor c) { change(endColor_, c); }
void TGradBtn::setFontColor(TColor c) { change(fontColor_, c); }
void TGradBtn::setGradientStyle(TGradientStyle v) { change(gradientStyle_, v); }
void TGradBtn::setTextStyle(TTextStyle v) { change(textStyle_, v); }
void TGradBtn::setTextShadeType(TShadeType v) { change(textShadeType_, v); }
void TGradBtn::setJustification(TJustification v) { change(justification_, v); }

void TGradBtn::setBtnFrameSize(int v) {
  if (v > width() / 2 - 5 || v > height() / 2 - 5) return;
  change(btnFrameSize_, v);
}

void TGradBtn::setCaption(const QString& c) {
  if (c == caption_) return;
  caption_ = c;
  prendRaccourci();
  update();
}

// Alt and the accelerator reach the button wherever the focus is in its window.
void TGradBtn::prendRaccourci() {
  if (raccourci_ != 0) releaseShortcut(raccourci_);
  raccourci_ = 0;
  const QKeySequence sequence = QKeySequence::mnemonic(caption_);
  if (sequence.isEmpty()) return;
  raccourci_ = grabShortcut(sequence);
  setShortcutEnabled(raccourci_, isEnabled());
}

// -------------------------------------------------------------------- state

void TGradBtn::echangeCouleurs() {
  echange_ = beginColor_;
  beginColor_ = endColor_;
  endColor_ = echange_;
}

void TGradBtn::MouseDown(Qt::MouseButton button, TShiftState shift, QPoint pos) {
  if (OnMouseDown) OnMouseDown(this, button, shift, pos.x(), pos.y());
  if (!buttonUp_) return;
  const bool appui = button == Qt::LeftButton;
  if (appui) buttonUp_ = false;
  setFocus(Qt::MouseFocusReason);
  if (appui && swapColors_) echangeCouleurs();
  update();
}

void TGradBtn::MouseUp(Qt::MouseButton button, TShiftState shift, QPoint pos) {
  if (OnMouseUp) OnMouseUp(this, button, shift, pos.x(), pos.y());
  if (clickDone_) {
    clickDone_ = false;
    return;
  }
  if (buttonUp_) return;
  if (swapColors_) echangeCouleurs();
  buttonUp_ = true;
  update();
}

void TGradBtn::Click() {
  if (!buttonUp_) {
    clickDone_ = true;
    if (swapColors_) echangeCouleurs();
    buttonUp_ = true;
  }
  update();
  // The released look is on screen before the handler runs, however long it
  // takes. The events that came after the click run first.
  const std::uint64_t moment = laissepasser();
  momentClic_ = moment;
  if (OnClick) OnClick(this);
}

bool TGradBtn::DialogChar(QChar c) {
  const QChar accelerateur = caractereAccelerateur(caption_);
  if (accelerateur.isNull() || accelerateur.toUpper() != c.toUpper() || !isEnabled()) return false;
  Click();
  return true;
}

bool offreCaractereDialogue(QWidget* fenetre, QChar c) {
  if (!fenetre || c.isNull()) return false;
  for (TGradBtn* b : fenetre->findChildren<TGradBtn*>())
    if (b->isVisible() && b->DialogChar(c)) return true;
  return false;
}

// A press that can no longer end by a mouse up (the button was disabled) ends here.
void TGradBtn::finAppui() {
  gaucheTenue_ = false;
  cliqueEnCours_ = false;
  if (buttonUp_) return;
  if (swapColors_) echangeCouleurs();
  buttonUp_ = true;
}

// -------------------------------------------------------------------- input

void TGradBtn::mousePressEvent(QMouseEvent* e) {
  if (!survol_) pointeurEntre();
  if (e->button() == Qt::LeftButton) {
    gaucheTenue_ = true;
    cliqueEnCours_ = true;
  }
  MouseDown(e->button(), etatDe(e), e->position().toPoint());
}

void TGradBtn::mouseReleaseEvent(QMouseEvent* e) {
  const QPoint pos = e->position().toPoint();
  if (e->button() == Qt::LeftButton) {
    gaucheTenue_ = false;
    const bool clic = cliqueEnCours_ && rect().contains(pos);
    cliqueEnCours_ = false;
    if (clic) {
      const QPointer<TGradBtn> vivant(this);
      Click();
      if (!vivant) return;  // the click's handler deleted the button
    }
  }
  MouseUp(e->button(), etatDe(e), pos);
}

// While the left button is held Qt keeps the pointer's events on this widget
// and sends no enter or leave; crossing the edge is noticed here instead.
void TGradBtn::mouseMoveEvent(QMouseEvent* e) {
  const QPoint pos = e->position().toPoint();
  if (gaucheTenue_) {
    const bool dedans = rect().contains(pos);
    if (dedans && !survol_) pointeurEntre();
    if (!dedans && survol_) pointeurSort();
  }
  if (OnMouseMove) OnMouseMove(this, etatDe(e), pos.x(), pos.y());
}

void TGradBtn::enterEvent(QEnterEvent* e) {
  QWidget::enterEvent(e);
  if (!survol_) pointeurEntre();
}

void TGradBtn::leaveEvent(QEvent* e) {
  QWidget::leaveEvent(e);
  if (survol_) pointeurSort();
}

// Coming back in with the left button still held presses the button again.
void TGradBtn::pointeurEntre() {
  survol_ = true;
  if (gaucheTenue_) MouseDown(Qt::LeftButton, kGaucheTenue, QPoint(0, 0));
  if (OnMouseEnter) OnMouseEnter(this);
}

// Leaving with the left button held releases the button.
void TGradBtn::pointeurSort() {
  survol_ = false;
  if (gaucheTenue_) MouseUp(Qt::LeftButton, kGaucheTenue, QPoint(0, 0));
  if (OnMouseLeave) OnMouseLeave(this);
}

void TGradBtn::keyPressEvent(QKeyEvent* e) {
  int touche = e->key();
  if (OnKeyDown) {
    OnKeyDown(this, touche, {e->modifiers(), Qt::NoButton});
    if (touche == 0) return;
  }
  const QString texte = e->text();
  if (texte.size() != 1) {
    QWidget::keyPressEvent(e);
    return;
  }
  QChar c = texte.front();
  // A button wants no characters: a printable one first goes to the
  // accelerators of the window's buttons.
  if (c.isPrint() && offreCaractereDialogue(window(), c)) return;
  if (OnKeyPress) {
    OnKeyPress(this, c);
    if (c.isNull()) return;  // cancelled by the handler
  }
  if (c == QChar(13)) {
    Click();
    return;
  }
  e->ignore();
}

void TGradBtn::keyReleaseEvent(QKeyEvent* e) {
  int touche = e->key();
  if (OnKeyUp) OnKeyUp(this, touche, {e->modifiers(), Qt::NoButton});
  if (touche != 0) QWidget::keyReleaseEvent(e);
}

// Qt's own handling only repaints; here the repaint depends on design mode.
void TGradBtn::focusInEvent(QFocusEvent*) {
  if (OnEnter) OnEnter(this);
  if (!designMode_) update();
}

void TGradBtn::focusOutEvent(QFocusEvent*) {
  if (OnExit) OnExit(this);
  if (!designMode_) update();
}

void TGradBtn::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  if (e->type() == QEvent::EnabledChange) {
    if (!isEnabled()) finAppui();
    if (raccourci_ != 0) setShortcutEnabled(raccourci_, isEnabled());
    update();
  }
}

bool TGradBtn::event(QEvent* e) {
  if (e->type() == QEvent::Shortcut) {
    auto* raccourci = static_cast<QShortcutEvent*>(e);
    if (raccourci_ != 0 && raccourci->shortcutId() == raccourci_) {
      DialogChar(caractereAccelerateur(caption_));
      return true;
    }
  }
  return QWidget::event(e);
}

}  // namespace korval
