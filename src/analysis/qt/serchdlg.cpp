/*
 * Builds the 摘要検索 dialog: a prompt, one text field and OK and Cancel. The field opens with the
 * initial text selected, so typing replaces it. text() returns the field as it stands.
 */
#include "analysis/qt/serchdlg.h"

#include "common/qt/dialogbuttons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TSerchDlg::TSerchDlg(const QString& initial, QWidget* parent) : QDialog(parent)
{
  setWindowTitle(QStringLiteral("摘要検索"));
  auto* lay = new QVBoxLayout(this);
  lay->addWidget(new QLabel(QStringLiteral("検索したい文字を入力して下さい。"), this));
  Edit1 = new QLineEdit(initial, this);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  // Sized for twenty hiragana あ in the field's font.
  Edit1->setMinimumWidth(Edit1->fontMetrics().horizontalAdvance(QString(20, QChar(0x3042))));
  Edit1->selectAll();
  lay->addWidget(Edit1);
  const DialogButtons buttons = MakeDialogButtons(this);
  OKButton = buttons.ok;
  CancelButton = buttons.cancel;
  lay->addLayout(buttons.row);
  Edit1->setFocus();
}

QString TSerchDlg::text() const { return Edit1->text(); }
