/*
 * Builds the first-run dialog from three radio groups and returns the picks through choice(). The
 * date group starts on its first button and is disabled. Each click in the closing group rewrites
 * the label under it. The size group changes the dialog's own font, which choice() reports as the
 * font name and size. Size can be chosen only when dpi is not 96.
 */
#include "settings/qt/installdlg.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Button ids are item indices from 0, which closingChanged, sizeChanged and choice() rely on.
QGroupBox* radioGroup(const QString& title, const QStringList& items, QButtonGroup* group, QWidget* parent)
{
  auto* box = new QGroupBox(title, parent);
  auto* lay = new QVBoxLayout(box);
  for (int i = 0; i < items.size(); ++i) {
    auto* b = new QRadioButton(items.at(i), box);
    group->addButton(b, i);
    lay->addWidget(b);
  }
  return box;
}

} // namespace

TInstallDlg::TInstallDlg(const QFont& baseFont, int dpi, QWidget* parent) : QDialog(parent)
{
  setWindowTitle(QStringLiteral("インストール時の初期設定"));
  // The dialog never starts below 12 points. Example: a 9-point main-window font gives a 12-point
  // dialog.
  QFont f = baseFont;
  if (f.pointSize() < 12) f.setPointSize(12);
  setFont(f);
  auto* lay = new QVBoxLayout(this);

  auto* dates = new QButtonGroup(this);
  QGroupBox* dateBox = radioGroup(QStringLiteral("年月日の入力"),
                                  {QStringLiteral("和暦を使用する"), QStringLiteral("西暦を使用する")}, dates, this);
  dates->button(0)->setChecked(true);
  dateBox->setEnabled(false);
  lay->addWidget(dateBox);
  lay->addWidget(new QLabel(QStringLiteral("和暦入力の場合、29.04.25と表示されます。"), this));

  closing_ = new QButtonGroup(this);
  lay->addWidget(radioGroup(QStringLiteral("合計、繰り越し"), {QStringLiteral("年次締め"), QStringLiteral("月次締め")},
                            closing_, this));
  closingLabel_ = new QLabel(this);
  closingLabel_->setWordWrap(true);
  lay->addWidget(closingLabel_);
  closing_->button(0)->setChecked(true);
  // setChecked does not emit idClicked, so the label for the initial choice is set by a direct
  // call.
  closingChanged(0);
  connect(closing_, &QButtonGroup::idClicked, this, &TInstallDlg::closingChanged);

  // Size entries depend on the size the dialog starts with.
  const int start = f.pointSize();
  QStringList items;
  if (start <= 9) { items = {QStringLiteral("現在のサイズ(9P)"), QStringLiteral("少し大きめ(10P)"), QStringLiteral("大きめ(12P)")}; sizePoints_ = {9, 10, 12}; }
  else if (start == 10) { items = {QStringLiteral("現在のサイズ(10P)"), QStringLiteral("少し大きめ(11P)"), QStringLiteral("大きめ(12P)")}; sizePoints_ = {10, 11, 12}; }
  else if (start == 11) { items = {QStringLiteral("現在のサイズ(11P)"), QStringLiteral("小さめ(9P)"), QStringLiteral("大きめ(12P)")}; sizePoints_ = {11, 9, 12}; }
  else { items = {QStringLiteral("現在のサイズ(12P)"), QStringLiteral("小さめ(9P)"), QStringLiteral("少し大きめ(10P)")}; sizePoints_ = {12, 9, 10}; }
  sizes_ = new QButtonGroup(this);
  QGroupBox* sizeBox = radioGroup(QStringLiteral("文字の大きさ"), items, sizes_, this);
  sizeBox->setToolTip(QStringLiteral("「現在のサイズ」とは、あなたのマシンがいつも使っている文字の大きさです。"));
  lay->addWidget(sizeBox);
  sampleLabel_ = new QLabel(this);
  sampleLabel_->setWordWrap(true);
  lay->addWidget(sampleLabel_);
  // At exactly 96 dpi the third size is checked, the box is disabled and sizeChanged is never
  // connected, so the font stays as set above and choice() reports sizeChosen false.
  sizeChoosable_ = dpi != 96;
  if (!sizeChoosable_) {
    sizes_->button(2)->setChecked(true);
    sizeBox->setEnabled(false);
    sampleLabel_->setText(QStringLiteral("サンプル文字　５月分電気料　8,930\n「文字の大きさ」はサンプルの文字サイズで表示され、ここでの変更はできません。"));
  } else {
    sizes_->button(0)->setChecked(true);
    sampleLabel_->setText(QStringLiteral("文字の大きさを変えると、このプログラムで使う文字の大きさが変わります。ほかの大きさは後から設定できます。"));
    connect(sizes_, &QButtonGroup::idClicked, this, &TInstallDlg::sizeChanged);
  }

  lay->addWidget(new QLabel(QStringLiteral("『設定．．．オプション』で後からでも自由に変更できます。"), this));
  lay->addWidget(new QLabel(QStringLiteral("ここでの設定は最初に表示されるサンプルで利用されます。"), this));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  lay->addWidget(buttons);
}

void TInstallDlg::closingChanged(int id)
{
  closingLabel_->setText(id == 0
                             ? QStringLiteral("年次締めでは１年の最後に合計、繰り越しされ、サンプルは年次締用が表示されます。")
                             : QStringLiteral("月次締めでは１ケ月ごとに合計、繰り越しとなり、サンプルは月次締用が表示されます。"));
}

void TInstallDlg::sizeChanged(int id)
{
  // Ignores ids outside the point list.
  if (id < 0 || id >= sizePoints_.size()) return;
  QFont f = font();
  // Example: with sizePoints_ {12, 9, 10}, clicking id 1 sets the dialog to 9 points.
  f.setPointSize(sizePoints_.at(id));
  setFont(f);
}

TInstallDlg::Choice TInstallDlg::choice() const
{
  Choice c;
  // Yearly unless the second button is checked, so no checked button (-1) also means yearly.
  c.yearlyClosing = closing_->checkedId() != 1;
  // Read from the dialog's font, so the size is the last one sizeChanged set, or the starting
  // size.
  c.fontName = font().family();
  c.fontSize = font().pointSize();
  c.sizeChosen = sizeChoosable_;
  return c;
}
