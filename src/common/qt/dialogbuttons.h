#pragma once
// The OK / キャンセル (/ help) row of the program's small dialogs.
#include <QString>

class QDialog;
class QHBoxLayout;
class QPushButton;

struct DialogButtons {
  QHBoxLayout* row = nullptr;
  QPushButton* ok = nullptr;
  QPushButton* cancel = nullptr;
  QPushButton* help = nullptr; // made only when a caption is given
};

// Right-aligned buttons; OK accepts and キャンセル rejects `d`. `okDefault`: Enter presses OK;
// otherwise no button takes Enter (the dialog's fields do).
DialogButtons MakeDialogButtons(QDialog* d, const QString& helpCaption = {}, bool okDefault = true);
