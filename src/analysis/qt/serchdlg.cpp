#include "analysis/qt/serchdlg.h"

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
  Edit1->setMinimumWidth(Edit1->fontMetrics().horizontalAdvance(QString(20, QChar(0x3042))));
  Edit1->selectAll();
  lay->addWidget(Edit1);
  auto* buttons = new QHBoxLayout;
  OKButton = new QPushButton(QStringLiteral("OK"), this);
  OKButton->setDefault(true);
  CancelButton = new QPushButton(QStringLiteral("キャンセル"), this);
  buttons->addStretch();
  buttons->addWidget(OKButton);
  buttons->addWidget(CancelButton);
  lay->addLayout(buttons);
  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
  Edit1->setFocus();
}

QString TSerchDlg::text() const { return Edit1->text(); }
