/*
 * Builds the date range dialog: two digit-only fields for start and end, an example box whose
 * lines depend on mdOnly, and OK and Cancel. Enter moves from the start field to the end field,
 * then presses OK. accept() runs the caller's check on both texts and keeps the dialog open when
 * it refuses them.
 */
#include "analysis/qt/serchymddlg.h"

#include "common/qt/dialogbuttons.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "common/qt/okcanceldlg.h"

namespace {

constexpr int kDateDigits = 8; // yyyymmdd, the longest date a range compares

QLineEdit* DigitsField(QWidget* parent)
{
  auto* e = new QLineEdit(parent);
  e->setMaxLength(kDateDigits);
  // The validator accepts any run of digits, the empty text included, and the length cap stops at
  // eight. For example, 20261003 fits, while a ninth digit is refused.
  e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
  // The width fits nine zeros plus a margin, one digit more than the field can hold.
  e->setFixedWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("000000000")) + 12);
  return e;
}

} // namespace

TSerchYmdDlg::TSerchYmdDlg(bool mdOnly, std::function<QString(const DateRangeTexts&)> check,
                           const QFont& messageFont, QWidget* parent)
    : QDialog(parent), check_(std::move(check)), messageFont_(messageFont)
{
  setWindowTitle(QStringLiteral("年月日別集計"));
  auto* lay = new QVBoxLayout(this);

  auto* fields = new QGridLayout;
  startEdit = DigitsField(this);
  startEdit->setObjectName(QStringLiteral("startEdit"));
  endEdit = DigitsField(this);
  endEdit->setObjectName(QStringLiteral("endEdit"));
  fields->addWidget(startEdit, 0, 0);
  fields->addWidget(new QLabel(QStringLiteral("日から"), this), 0, 1);
  fields->addWidget(endEdit, 1, 0);
  fields->addWidget(new QLabel(QStringLiteral("日までを集計します。"), this), 1, 1);
  lay->addLayout(fields);

  exampleBox = new QGroupBox(mdOnly ? QStringLiteral("月日の入力例") : QStringLiteral("年月日の入力例"), this);
  auto* ex = new QVBoxLayout(exampleBox);
  if (mdOnly) {
    ex->addWidget(new QLabel(QStringLiteral("５月２０日．．．0520"), exampleBox));
  } else {
    ex->addWidget(new QLabel(QStringLiteral("和暦（令和８年５月２０日）．．．080520"), exampleBox));
    ex->addWidget(new QLabel(QStringLiteral("西暦（２０２６年１０月３日）．．．20261003"), exampleBox));
  }
  lay->addWidget(exampleBox);

  // Enter belongs to the fields: the first moves on, the second presses OK.
  const DialogButtons buttons = MakeDialogButtons(this, {}, false);
  OKButton = buttons.ok;
  CancelButton = buttons.cancel;
  lay->addLayout(buttons.row);

  // Focus moves on only; the start text is not checked here.
  connect(startEdit, &QLineEdit::returnPressed, endEdit, [this] { endEdit->setFocus(); });
  connect(endEdit, &QLineEdit::returnPressed, this, &TSerchYmdDlg::accept);
  startEdit->setFocus();
}

DateRangeTexts TSerchYmdDlg::texts() const { return {startEdit->text(), endEdit->text()}; }

void TSerchYmdDlg::accept()
{
  // With no check set, any pair of texts, empty ones included, is accepted.
  const QString refused = check_ ? check_(texts()) : QString();
  if (!refused.isEmpty()) {
    ShowMsgDialog(this, messageFont_, refused, mkWarning, mbOK, mdOk);
    // Back to the field to correct: the start when it would be refused on its own.
    const QString start = startEdit->text();
    (check_({start, start}).isEmpty() ? endEdit : startEdit)->setFocus();
    return;
  }
  QDialog::accept();
}
