#pragma once
// The first-run dialog: era or Western dates, yearly or monthly closing, and the font size.
#include <QDialog>

#include "settings/datafolder.h"

class QButtonGroup;
class QLabel;

class TInstallDlg : public QDialog {
  Q_OBJECT
public:
  using Choice = FirstRunChoice;

  // `baseFont` is the main window's font; `dpi` the screen's pixels per inch.
  TInstallDlg(const QFont& baseFont, int dpi, QWidget* parent = nullptr);
  Choice choice() const;

private:
  void closingChanged(int id);
  void sizeChanged(int id);

  QButtonGroup* closing_ = nullptr;
  QButtonGroup* sizes_ = nullptr;
  QLabel* closingLabel_ = nullptr;
  QLabel* sampleLabel_ = nullptr;
  QList<int> sizePoints_;
  bool sizeChoosable_ = false;
};
