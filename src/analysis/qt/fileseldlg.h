#pragma once
// TFileSelDlg ("ファイル選択ダイアログ"): the deposit books the linked sort and the linked
// all-subject table join, chosen among the bank accounts.
#include <QDialog>

#include "analysis/analysisdialogs.h"

class QCheckBox;
class QListWidget;
class QPushButton;

class TFileSelDlg : public QDialog {
  Q_OBJECT
public:
  TFileSelDlg(const QStringList& names, const QFont& messageFont, QWidget* parent = nullptr);

  // The chosen names in list order and the check box.
  FileSelection selection() const;

  QListWidget* ListBox1 = nullptr;
  QCheckBox* CheckBox1 = nullptr; // 銀行間だけでの並べ替え
  QPushButton* OKButton = nullptr;
  QPushButton* CancelButton = nullptr;
  QPushButton* HelpButton = nullptr;

private:
  QFont messageFont_;
};
