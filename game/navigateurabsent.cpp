#include "navigateurabsent.h"

#include <QLabel>
#include <QPalette>
#include <QWidget>

namespace korval {

NavigateurAbsent::NavigateurAbsent(QWidget* parent, const QString& message)
    : etiquette_(new QLabel(parent)) {
  etiquette_->setObjectName(QStringLiteral("WebBrowser1"));
  // Plain text: the reason may carry a file name.
  etiquette_->setTextFormat(Qt::PlainText);
  etiquette_->setText(message);
  etiquette_->setWordWrap(true);
  etiquette_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  etiquette_->setMargin(12);
  // As the page that says the connection is missing: red bold words on black.
  QPalette p = etiquette_->palette();
  p.setColor(QPalette::Window, Qt::black);
  p.setColor(QPalette::WindowText, Qt::red);
  etiquette_->setPalette(p);
  etiquette_->setAutoFillBackground(true);
  QFont f = etiquette_->font();
  f.setBold(true);
  f.setPointSize(12);
  etiquette_->setFont(f);
}

void NavigateurAbsent::place(const QRect& zone) {
  if (etiquette_) etiquette_->setGeometry(zone);
}

void NavigateurAbsent::montre() {
  if (etiquette_) etiquette_->show();
}

void NavigateurAbsent::cache() {
  if (etiquette_) etiquette_->hide();
}

bool NavigateurAbsent::visible() const { return etiquette_ && etiquette_->isVisible(); }

}  // namespace korval
