#pragma once
// TSerchYmdDlg ("年月日別集計"): the date range of 年月日別集計, checked on OK by the core's rule.
#include <QDialog>
#include <functional>

#include "analysis/analysisdialogs.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TSerchYmdDlg : public QDialog {
  Q_OBJECT
public:
  // `mdOnly`: dates without year (the month-and-day example). `check` runs on OK; a refusal is
  // shown in `messageFont` and the dialog stays open.
  TSerchYmdDlg(bool mdOnly, std::function<QString(const DateRangeTexts&)> check, const QFont& messageFont,
               QWidget* parent = nullptr);

  DateRangeTexts texts() const;

  QLineEdit* startEdit = nullptr;
  QLineEdit* endEdit = nullptr;
  QGroupBox* exampleBox = nullptr;
  QPushButton* OKButton = nullptr;
  QPushButton* CancelButton = nullptr;

public Q_SLOTS:
  void accept() override;

private:
  std::function<QString(const DateRangeTexts&)> check_;
  QFont messageFont_;
};
