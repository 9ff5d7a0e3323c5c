#pragma once
// TSerchDlg ("摘要検索"): the text 摘要検索集計 looks for.
#include <QDialog>

class QLineEdit;
class QPushButton;

class TSerchDlg : public QDialog {
  Q_OBJECT
public:
  explicit TSerchDlg(const QString& initial, QWidget* parent = nullptr);

  QString text() const;

  QLineEdit* Edit1 = nullptr;
  QPushButton* OKButton = nullptr;
  QPushButton* CancelButton = nullptr;
};
