/*
 * Builds the file selection dialog: a multi-selection list of the given names, the banks-only
 * check box, and OK, Cancel and Help buttons. The help button shows a fixed message in the message
 * font. After exec, selection() reads back the chosen names and the check box.
 */
#include "analysis/qt/fileseldlg.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/qt/dialogbuttons.h"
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
  const DialogButtons buttons = MakeDialogButtons(this, QStringLiteral("ヘルプ"));
  OKButton = buttons.ok;
  CancelButton = buttons.cancel;
  HelpButton = buttons.help;
  lay->addLayout(buttons.row);
  connect(HelpButton, &QPushButton::clicked, this,
          [this] { ShowMsgDialog(this, messageFont_, AnalysisDlgMsg::FileSelHelp, mkInfo, mbOK, mdOk); });
}

// Walks the list by index, so names come out in list order rather than in the order they were
// clicked; with nothing selected, names is empty.
FileSelection TFileSelDlg::selection() const
{
  FileSelection s;
  for (int i = 0; i < ListBox1->count(); ++i) {
    if (ListBox1->item(i)->isSelected()) s.names.append(ListBox1->item(i)->text());
  }
  s.banksOnly = CheckBox1->isChecked();
  return s;
}
