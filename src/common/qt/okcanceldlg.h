#pragma once
// The program's own message box: its button texts, its width, Japanese line breaking, and the mouse
// pointer put onto the default button.
#include <QDialog>

#include "common/qt/msgboxlayout.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QWidget;

class TOKCancelDlg : public QDialog {
  Q_OBJECT
public:
  explicit TOKCancelDlg(QWidget* parent = nullptr);

  // Lays the dialog out for a message; show or exec() afterwards.
  void exMessageDlg2(const QString& text, int kind, int buttons, int def);

  QPushButton* OKButton = nullptr;
  QPushButton* NoButton = nullptr;
  QPushButton* CancelButton = nullptr;
  QPushButton* AllButton = nullptr;
  QPushButton* HelpButton = nullptr;
  QPushButton* IgnoreButton = nullptr;
  QCheckBox* CheckBox1 = nullptr;
  QLabel* Image1 = nullptr;
  QLabel* Label1 = nullptr;
  QWidget* Panel = nullptr;

  const MsgBoxLayout& layout() const { return layout_; }
  QPushButton* button(int which) const;
  // Tag 0 puts the pointer on the default button when the dialog is activated.
  int tag = 0;

public Q_SLOTS:
  void reject() override; // the close box and Esc answer キャンセル (2)

protected:
  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void showEvent(QShowEvent* e) override;

private:
  MsgBoxLayout layout_;
  bool pointerPlaced_ = false;
};

// ShowMsg through a fresh dialog in `font`; *checked tells whether the check box was ticked.
int ShowMsgDialog(QWidget* parent, const QFont& font, const QString& text, int kind, int buttons, int def,
                  bool* checked = nullptr);
