/*
 * Builds a right-aligned row of OK, キャンセル and an optional help button, parented to the dialog; OK
 * accepts and キャンセル rejects, while the help button is left unconnected for the caller.
 */
#include "common/qt/dialogbuttons.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

DialogButtons MakeDialogButtons(QDialog* d, const QString& helpCaption, bool okDefault)
{
  DialogButtons b;
  b.row = new QHBoxLayout;
  b.row->addStretch();
  b.ok = new QPushButton(QStringLiteral("OK"), d);
  b.cancel = new QPushButton(QStringLiteral("キャンセル"), d);
  // Without a default, autoDefault is switched off so focusing OK does not let it take Enter.
  if (okDefault) b.ok->setDefault(true);
  else b.ok->setAutoDefault(false);
  b.cancel->setAutoDefault(false);
  b.row->addWidget(b.ok);
  b.row->addWidget(b.cancel);
  if (!helpCaption.isEmpty()) {
    b.help = new QPushButton(helpCaption, d);
    b.help->setAutoDefault(false);
    b.row->addWidget(b.help);
  }
  QObject::connect(b.ok, &QPushButton::clicked, d, &QDialog::accept);
  QObject::connect(b.cancel, &QPushButton::clicked, d, &QDialog::reject);
  return b;
}
