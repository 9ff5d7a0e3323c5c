#pragma once
// TReplaceDlg: the texts of 科目／摘要／全ての検索・置換, with the histories of used texts and the
// start position; checked on OK by the core's rule.
#include <QDialog>
#include <functional>

#include "analysis/analysisdialogs.h"

class QComboBox;
class QPushButton;
class QRadioButton;

class TReplaceDlg : public QDialog {
  Q_OBJECT
public:
  // Opens with `opened`'s caption, histories and texts. `check` runs on OK; a refusal is shown in
  // `messageFont` and the dialog stays open.
  TReplaceDlg(const ReplaceDialogData& opened, std::function<QString(const ReplaceDialogData&)> check,
              const QFont& messageFont, QWidget* parent = nullptr);

  // What it opened with, with the texts entered and the start position.
  ReplaceDialogData entered() const;

  QComboBox* SearchBox = nullptr;  // 検索文字列
  QComboBox* ReplaceBox = nullptr; // 置換文字列
  QRadioButton* FromCursor = nullptr; // カーソル位置から
  QRadioButton* FromTop = nullptr;    // ノートの先頭から
  QPushButton* OKButton = nullptr;
  QPushButton* CancelButton = nullptr;
  QPushButton* HelpButton = nullptr;

public Q_SLOTS:
  void accept() override;

private:
  ReplaceDialogData data_;
  std::function<QString(const ReplaceDialogData&)> check_;
  QFont messageFont_;
};
