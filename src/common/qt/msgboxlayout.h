#pragma once
// Where everything of the message box goes, worked out without a widget.
#include <QRect>
#include <QString>
#include <array>

#include "common/host.h"

// Measures of the designed dialog.
struct MsgBoxDesign {
  int designWidth = 560;   // widest window
  int panelHeight = 64;    // the white panel of a message without lines
  int iconWidth = 48;      // Image1, the icon with its margins
  int spacerWidth = 8;     // Bevel1
  QString designCaption = QStringLiteral("ダイアログ");
};

enum MsgBoxButton { bOK, bNo, bCancel, bAll, bHelp, bIgnore, kMsgBoxButtons };

struct MsgBoxLayout {
  struct Button {
    bool visible = false;
    QString caption;
    int result = 0; // 0: closes nothing (Help)
    QRect rect;
  };
  QString caption;
  int kind = mkInfo;
  int width = 0;
  int height = 0;
  QRect panel;
  QRect icon;
  QRect label;
  QString labelText; // lines joined with "\r"
  std::array<Button, kMsgBoxButtons> buttons;
  bool checkVisible = false;
  QRect checkBox;
  int focus = bOK;         // the button that has the focus when shown
  int pointerButton = -1;  // the button the mouse pointer is put on, -1 none
  int buttonCount = 0;
};

// exMessageDlg2's arithmetic. `meiryo`: the dialog font is メイリオ (no empty first line).
MsgBoxLayout LayoutMsgBox(const QString& text, int kind, int buttons, int def, const TextMetrics& m,
                          bool meiryo, const MsgBoxDesign& design = {});

// A panel `panelHeight` high when that is more: the label with it, everything below moved down.
void GrowMsgBoxPanel(MsgBoxLayout& L, int panelHeight);

// Captions of the kinds.
QString MsgKindCaption(int kind);
