#include "analysis/qt/fileseldlg.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "analysis/qt/analysisdlg_messages.h"
#include "common/qt/okcanceldlg.h"

TFileSelDlg::TFileSelDlg(const QStringList& names, const QFont& messageFont, QWidget* parent)
    : QDialog(parent), messageFont_(messageFont)
{
  setWindowTitle(QStringLiteral("ファイル選択ダイアログ"));
  auto* lay = new QVBoxLayout(this);
  ListBox1 = new QListWidget(this);
  ListBox1->setObjectName(QStringLiteral("ListBox1"));
  ListBox1->setSelectionMode(QAbstractItemView::MultiSelection); // a click adds or drops a book
  ListBox1->addItems(names);
  lay->addWidget(ListBox1);
  CheckBox1 = new QCheckBox(QStringLiteral("銀行間だけでの並べ替え"), this);
  lay->addWidget(CheckBox1);
  auto* buttons = new QHBoxLayout;
  OKButton = new QPushButton(QStringLiteral("OK"), this);
  OKButton->setDefault(true);
  CancelButton = new QPushButton(QStringLiteral("キャンセル"), this);
  HelpButton = new QPushButton(QStringLiteral("ヘルプ"), this);
  HelpButton->setAutoDefault(false);
  buttons->addStretch();
  buttons->addWidget(OKButton);
  buttons->addWidget(CancelButton);
  buttons->addWidget(HelpButton);
  lay->addLayout(buttons);
  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
  connect(HelpButton, &QPushButton::clicked, this,
          [this] { ShowMsgDialog(this, messageFont_, AnalysisDlgMsg::FileSelHelp, mkInfo, mbOK, mdOk); });
}

FileSelection TFileSelDlg::selection() const
{
  FileSelection s;
  for (int i = 0; i < ListBox1->count(); ++i) {
    if (ListBox1->item(i)->isSelected()) s.names.append(ListBox1->item(i)->text());
  }
  s.banksOnly = CheckBox1->isChecked();
  return s;
}
