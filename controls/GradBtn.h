// The gradient push button: a button that draws itself completely (a colour
// gradient in one of six styles, a three-dimensional frame, its caption in one
// of three text styles, a focus rectangle), sinks while pressed, and is clicked
// by the left mouse button, by Enter and by its caption's accelerator.
//
// Its look is composed in `Offscreen` and reaches the screen in one copy; the
// background is never erased. Colours are `TColor` values ($00BBGGRR; system
// colours through the widget's palette, except in the gradient, which takes
// the raw bytes). Handlers are plain callables assigned to the `On...` members.
#pragma once

#include <QImage>
#include <QPoint>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>

#include "couleur.h"

namespace korval {

class TGradBtn;

// Keys and mouse buttons held during an input event.
struct TShiftState {
  Qt::KeyboardModifiers touches;
  Qt::MouseButtons boutons;
  bool operator==(const TShiftState&) const = default;
};

using TNotifyEvent = std::function<void(TGradBtn* sender)>;
using TMouseEvent =
    std::function<void(TGradBtn* sender, Qt::MouseButton button, TShiftState shift, int x, int y)>;
using TMouseMoveEvent = std::function<void(TGradBtn* sender, TShiftState shift, int x, int y)>;
// `key` is a Qt::Key; a handler that sets it to 0 consumes it.
using TKeyEvent = std::function<void(TGradBtn* sender, int& key, TShiftState shift)>;
// A typed character; a handler may replace it, or cancel it with a null character.
using TKeyPressEvent = std::function<void(TGradBtn* sender, QChar& key)>;

// n * d / m with a 64-bit product, truncated toward zero.
constexpr int MulDivTrunc(int n, int d, int m) {
  return static_cast<int>(static_cast<long long>(n) * d / m);
}

class TGradBtn : public QWidget {
  Q_OBJECT

 public:
  enum class TGradientStyle : quint8 {
    gsHorizontal,
    gsVertical,
    gsElliptic,
    gsRectangle,
    gsVertCenter,
    gsHorizCenter
  };
  Q_ENUM(TGradientStyle)
  enum class TTextStyle : quint8 { tsNormal, tsRaised, tsInset };
  Q_ENUM(TTextStyle)
  enum class TShadeType : quint8 { stLight, stHeavy };
  Q_ENUM(TShadeType)
  enum class TPreset : quint8 { None, GoldCoast, LimeBox, Aluminum, SunRise, BrassedOff };
  Q_ENUM(TPreset)
  enum class TJustification : quint8 { jLeft, jCenter, jRight };
  Q_ENUM(TJustification)

  // The published properties, in the order window descriptions store them.
  Q_PROPERTY(quint32 DisabledColor READ DisabledColor WRITE setDisabledColor)
  Q_PROPERTY(quint32 BtnHiliteClr READ BtnHiliteClr WRITE setBtnHiliteClr)
  Q_PROPERTY(quint32 BtnShadowClr READ BtnShadowClr WRITE setBtnShadowClr)
  Q_PROPERTY(int BtnFrameSize READ BtnFrameSize WRITE setBtnFrameSize)
  Q_PROPERTY(quint32 TxtHiliteClr READ TxtHiliteClr WRITE setTxtHiliteClr)
  Q_PROPERTY(quint32 TxtShadowClr READ TxtShadowClr WRITE setTxtShadowClr)
  Q_PROPERTY(quint32 BeginColor READ BeginColor WRITE setBeginColor)
  Q_PROPERTY(quint32 EndColor READ EndColor WRITE setEndColor)
  Q_PROPERTY(bool SwapColors READ SwapColors WRITE setSwapColors)
  Q_PROPERTY(bool ShowFocus READ ShowFocus WRITE setShowFocus)
  Q_PROPERTY(TGradientStyle GradientStyle READ GradientStyle WRITE setGradientStyle)
  Q_PROPERTY(TTextStyle TextStyle READ TextStyle WRITE setTextStyle)
  Q_PROPERTY(TShadeType TextShadeType READ TextShadeType WRITE setTextShadeType)
  Q_PROPERTY(TPreset Presets READ Presets WRITE setPresets)
  Q_PROPERTY(TJustification Justification READ Justification WRITE setJustification)
  Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
  Q_PROPERTY(quint32 FontColor READ FontColor WRITE setFontColor)
  Q_PROPERTY(bool TabStop READ TabStop WRITE setTabStop)

  explicit TGradBtn(QWidget* parent = nullptr);
  ~TGradBtn() override;

  TColor DisabledColor() const { return disabledColor_; }
  void setDisabledColor(TColor c);
  TColor BtnHiliteClr() const { return btnHiliteClr_; }
  void setBtnHiliteClr(TColor c);
  TColor BtnShadowClr() const { return btnShadowClr_; }
  void setBtnShadowClr(TColor c);
  // Accepted only when at most Width div 2 - 5 and Height div 2 - 5 at the time
  // of the assignment; otherwise ignored. 0 or less draws no frame.
  int BtnFrameSize() const { return btnFrameSize_; }
  void setBtnFrameSize(int v);
  TColor TxtHiliteClr() const { return txtHiliteClr_; }
  void setTxtHiliteClr(TColor c);
  TColor TxtShadowClr() const { return txtShadowClr_; }
  void setTxtShadowClr(TColor c);
  // While a press is shown with SwapColors on, the two read exchanged.
  TColor BeginColor() const { return beginColor_; }
  void setBeginColor(TColor c);
  TColor EndColor() const { return endColor_; }
  void setEndColor(TColor c);
  // Stored only: the change shows at the next paint.
  bool SwapColors() const { return swapColors_; }
  void setSwapColors(bool v) { swapColors_ = v; }
  bool ShowFocus() const { return showFocus_; }
  void setShowFocus(bool v) { showFocus_ = v; }
  TGradientStyle GradientStyle() const { return gradientStyle_; }
  void setGradientStyle(TGradientStyle v);
  TTextStyle TextStyle() const { return textStyle_; }
  void setTextStyle(TTextStyle v);
  TShadeType TextShadeType() const { return textShadeType_; }
  void setTextShadeType(TShadeType v);
  // Applies a ready-made look in design mode; ignored otherwise.
  TPreset Presets() const { return presets_; }
  void setPresets(TPreset p);
  TJustification Justification() const { return justification_; }
  void setJustification(TJustification v);

  // The caption, with "&" marking the accelerator.
  const QString& Caption() const { return caption_; }
  void setCaption(const QString& c);
  // Colour of the caption's main layer (the font's colour).
  TColor FontColor() const { return fontColor_; }
  void setFontColor(TColor c);
  // Whether Tab stops on the button; a mouse press focuses it either way.
  bool TabStop() const { return focusPolicy() == Qt::StrongFocus; }
  void setTabStop(bool v) { setFocusPolicy(v ? Qt::StrongFocus : Qt::ClickFocus); }

  // Set by whatever tool edits window descriptions; never in the running game.
  // In it focus changes do not repaint, no focus rectangle is drawn and
  // presets apply.
  bool DesignMode() const { return designMode_; }
  void setDesignMode(bool v) { designMode_ = v; }

  bool ButtonUp() const { return buttonUp_; }
  bool ClickDone() const { return clickDone_; }
  const QImage& Offscreen() const { return offscreen_; }
  const QString& PlainCaption() const { return plainCaption_; }

  // Ends a press under way (if any) in the released look, lets pending events
  // run so that look is painted, then fires OnClick.
  void Click();
  // For OnClick: the moment the click was taken, as the number of the pass of
  // the pending events it ran first (passesevenements.h). What happened since
  // the click, in that pass or later, reads at least this number: it came
  // while the click waited for its handler.
  std::uint64_t MomentClic() const { return momentClic_; }
  // Composes the whole button in Offscreen; the paint event copies it out.
  void Paint();
  // The accelerator query of the window: clicks and answers true when `c` is
  // the caption's accelerator (any letter case) and the button is enabled.
  bool DialogChar(QChar c);

  // Where the main caption layer starts, for a caption TW wide and TH high and
  // the press offset a (0 released, 1 pressed).
  static QPoint origineLegende(int w, int h, int tw, int th, TJustification j, int a);

  TNotifyEvent OnClick;
  TMouseEvent OnMouseDown;
  TMouseEvent OnMouseUp;
  TMouseMoveEvent OnMouseMove;
  TNotifyEvent OnMouseEnter;
  TNotifyEvent OnMouseLeave;
  TKeyEvent OnKeyDown;
  TKeyEvent OnKeyUp;
  TKeyPressEvent OnKeyPress;
  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;

 protected:
  bool event(QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void changeEvent(QEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void enterEvent(QEnterEvent* e) override;
  void leaveEvent(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;

 private:
  void MouseDown(Qt::MouseButton button, TShiftState shift, QPoint pos);
  void MouseUp(Qt::MouseButton button, TShiftState shift, QPoint pos);
  void pointeurEntre();
  void pointeurSort();
  void echangeCouleurs();
  void finAppui();
  // Stores a new value and repaints; the value already held changes nothing.
  template <typename T>
  void change(T& champ, T v) {
    if (champ == v) return;
    champ = v;
    update();
  }
  void prendRaccourci();

  // Painting (GradBtnPaint.cpp).
  void peindreDegrade();
  void PaintHorizontal(int r0, int g0, int b0, int dr, int dg, int db);
  void PaintVertical(int r0, int g0, int b0, int dr, int dg, int db);
  void PaintElliptic(int r0, int g0, int b0, int dr, int dg, int db);
  void PaintRectangle(int r0, int g0, int b0, int dr, int dg, int db);
  void PaintVertCenter(int r0, int g0, int b0, int dr, int dg, int db);
  void PaintHorizCenter(int r0, int g0, int b0, int dr, int dg, int db);
  void DrawRaisedText(QPainter& p, int a);
  void DrawInsetText(QPainter& p, int a);
  void DrawNormalText(QPainter& p, int a);
  QPoint placeLegende(QPainter& p, int a) const;
  void dessineCouche(QPainter& p, QPoint pos, TColor couleur, unsigned mesure, unsigned alignement);
  void dessineFocus();

  // Fields, in their declared order.
  TColor disabledColor_;
  TColor btnHiliteClr_;
  TColor btnShadowClr_;
  int btnFrameSize_;
  TColor txtHiliteClr_;
  TColor txtShadowClr_;
  TColor beginColor_;
  TColor endColor_;
  bool swapColors_;
  bool showFocus_;
  TGradientStyle gradientStyle_;
  TTextStyle textStyle_;
  TShadeType textShadeType_;
  TJustification justification_;
  bool buttonUp_;
  bool clickDone_ = false;
  std::uint64_t momentClic_ = 0;
  QImage offscreen_;
  TColor echange_ = 0;  // scratch of the colour exchange
  TPreset presets_;
  QString plainCaption_;

  QString caption_;
  TColor fontColor_ = clBlack;
  bool designMode_ = false;
  // Input state the window system keeps per control on Windows.
  bool gaucheTenue_ = false;    // the left button went down here and is still held
  bool cliqueEnCours_ = false;  // a left press that a release inside turns into a click
  bool survol_ = false;         // the pointer is over the button
  int raccourci_ = 0;           // id of the Alt+accelerator shortcut, 0 when none
};

using TGradientStyle = TGradBtn::TGradientStyle;
using TTextStyle = TGradBtn::TTextStyle;
using TShadeType = TGradBtn::TShadeType;
using TPreset = TGradBtn::TPreset;
using TJustification = TGradBtn::TJustification;

// Offers a typed character to the visible gradient buttons of `fenetre` as an
// accelerator; true when one of them took it.
bool offreCaractereDialogue(QWidget* fenetre, QChar c);

}  // namespace korval
