/*
 * Shows a message box laid out by LayoutMsgBox on a fixed set of widgets made once in the
 * constructor. exMessageDlg2 computes the layout, applies it and keeps it in layout_, which button
 * clicks, Escape and the pointer placement read later. Each button closes the dialog with its
 * layout result, so exec returns a MsgResult. ShowMsgDialog beeps, runs the dialog modally and
 * reports the check box.
 */
#include "common/qt/okcanceldlg.h"

#include "common/qt/fonttextmetrics.h"

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

TOKCancelDlg::TOKCancelDlg(QWidget* parent) : QDialog(parent)
{
  setWindowTitle(QStringLiteral("ダイアログ"));
  Panel = new QWidget(this);
  // The white palette colour is only painted when the widget fills its background.
  Panel->setAutoFillBackground(true);
  QPalette pal = Panel->palette();
  pal.setColor(QPalette::Window, Qt::white);
  Panel->setPalette(pal);
  Image1 = new QLabel(Panel);
  Image1->setAlignment(Qt::AlignCenter);
  Label1 = new QLabel(Panel);
  Label1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // Plain text, so "<" in a message is never taken as markup.
  Label1->setTextFormat(Qt::PlainText);
  OKButton = new QPushButton(QStringLiteral("OK"), this);
  NoButton = new QPushButton(QStringLiteral("いいえ(&N)"), this);
  CancelButton = new QPushButton(QStringLiteral("キャンセル"), this);
  AllButton = new QPushButton(QStringLiteral("すべて(&A)"), this);
  HelpButton = new QPushButton(QStringLiteral("ヘルプ(&H)"), this);
  IgnoreButton = new QPushButton(QStringLiteral("無視(&I)"), this);
  CheckBox1 = new QCheckBox(QStringLiteral("今後、このメッセージは表示しない"), this);
  CheckBox1->hide();
  // Tab goes OK, キャンセル, いいえ, then the rest, not the left-to-right order of the row.
  setTabOrder(OKButton, CancelButton);
  setTabOrder(CancelButton, NoButton);
  setTabOrder(NoButton, AllButton);
  setTabOrder(AllButton, HelpButton);
  setTabOrder(HelpButton, IgnoreButton);
  for (int b = 0; b < kMsgBoxButtons; ++b) {
    QPushButton* btn = button(b);
    btn->setAutoDefault(true);
    connect(btn, &QPushButton::clicked, this, [this, b] {
      // The result is read from layout_ at click time, so it follows the latest exMessageDlg2;
      // Help's 0 leaves the dialog open.
      const int r = layout_.buttons[static_cast<size_t>(b)].result;
      if (r != 0) done(r);
    });
  }
}

QPushButton* TOKCancelDlg::button(int which) const
{
  switch (which) {
  case bOK: return OKButton;
  case bNo: return NoButton;
  case bCancel: return CancelButton;
  case bAll: return AllButton;
  case bHelp: return HelpButton;
  case bIgnore: return IgnoreButton;
  default: return nullptr;
  }
}

void TOKCancelDlg::exMessageDlg2(const QString& text, int kind, int buttons, int def)
{
  const FontTextMetrics m(font());
  const bool meiryo = font().family() == QStringLiteral("メイリオ") || font().family() == QStringLiteral("Meiryo");
  layout_ = LayoutMsgBox(text, kind, buttons, def, m, meiryo);
  // QLabel breaks lines at "\n", while the layout joins them with "\r".
  Label1->setText(QString(layout_.labelText).replace(u'\r', u'\n'));
  // The font's own line spacing may be more than its height: the whole text stays in sight.
  GrowMsgBoxPanel(layout_, Label1->sizeHint().height() + 20);
  const MsgBoxLayout& L = layout_;

  setWindowTitle(L.caption);
  static const QStyle::StandardPixmap icons[] = {QStyle::SP_MessageBoxWarning, QStyle::SP_MessageBoxCritical,
                                                 QStyle::SP_MessageBoxInformation, QStyle::SP_MessageBoxQuestion};
  // The icon table is in MsgKind order; a kind outside 0 to 3 gets the information icon.
  const int k = (kind >= 0 && kind <= 3) ? kind : mkInfo;
  Image1->setPixmap(style()->standardIcon(icons[k], nullptr, this).pixmap(32, 32));
  Panel->setGeometry(L.panel);
  Image1->setGeometry(L.icon);
  Label1->setGeometry(L.label);
  for (int b = 0; b < kMsgBoxButtons; ++b) {
    QPushButton* btn = button(b);
    const auto& lb = L.buttons[static_cast<size_t>(b)];
    btn->setText(lb.caption);
    btn->setGeometry(lb.rect);
    btn->setVisible(lb.visible);
    // The focus button is made default, so Enter presses it.
    btn->setDefault(b == L.focus);
  }
  CheckBox1->setVisible(L.checkVisible);
  if (L.checkVisible) CheckBox1->setGeometry(L.checkBox);
  setFixedSize(L.width, L.height);
  button(L.focus)->setFocus();
  // Cleared so the next activation places the pointer again for this message.
  pointerPlaced_ = false;
}

void TOKCancelDlg::showEvent(QShowEvent* e)
{
  QDialog::showEvent(e);
  button(layout_.focus)->setFocus();
}

bool TOKCancelDlg::event(QEvent* e)
{
  // Once per message, at the first activation and only with tag 0, the pointer goes 60 px right of
  // the button's left edge and 25 px above the frame's bottom.
  if (e->type() == QEvent::WindowActivate && tag == 0 && !pointerPlaced_ && layout_.pointerButton >= 0) {
    pointerPlaced_ = true;
    const QPushButton* b = button(layout_.pointerButton);
    const int x = b->mapToGlobal(QPoint(60, 0)).x();
    const int y = frameGeometry().bottom() - 25;
    QCursor::setPos(x, y);
  }
  return QDialog::event(e);
}

void TOKCancelDlg::keyPressEvent(QKeyEvent* e)
{
  if (e->key() == Qt::Key_Escape) {
    // Escape returns mrCancel when キャンセル is shown, the OK result when only one button is shown,
    // and otherwise does nothing.
    if (layout_.buttons[bCancel].visible) done(mrCancel);
    else if (layout_.buttonCount <= 1) done(layout_.buttons[bOK].result);
    e->accept();
    return;
  }
  QDialog::keyPressEvent(e);
}

// The close box and any reject return mrCancel rather than QDialog's 0.
void TOKCancelDlg::reject() { done(mrCancel); }

int ShowMsgDialog(QWidget* parent, const QFont& font, const QString& text, int kind, int buttons, int def,
                  bool* checked)
{
  QApplication::beep();
  TOKCancelDlg dlg(parent);
  dlg.setFont(font);
  dlg.exMessageDlg2(text, kind, buttons, def);
  const int r = dlg.exec();
  // The check box is read after exec returns, while the dialog still exists.
  if (checked) *checked = dlg.CheckBox1->isChecked();
  return r;
}
