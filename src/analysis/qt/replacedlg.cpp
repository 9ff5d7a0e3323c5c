/*
 * Builds the replace dialog from a ReplaceDialogData: two editable combo boxes filled with their
 * histories, the start-position radio pair, and OK, Cancel and Help. entered() copies the opening
 * data and overlays what the widgets hold. accept() runs the caller's check on that same result,
 * so the check sees exactly what OK would hand back.
 */
#include "analysis/qt/replacedlg.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/qt/dialogbuttons.h"
#include "analysis/qt/analysisdlg_messages.h"
#include "common/qt/okcanceldlg.h"

namespace {

QComboBox* HistoryBox(const QStringList& history, const QString& text, QWidget* parent)
{
  auto* b = new QComboBox(parent);
  b->setEditable(true);
  b->setInsertPolicy(QComboBox::NoInsert); // the history changes only when OK is accepted
  b->addItems(history);
  b->setEditText(text);
  // Each box is at least as wide as twenty hiragana あ in its own font.
  b->setMinimumWidth(b->fontMetrics().horizontalAdvance(QString(20, QChar(0x3042))));
  return b;
}

} // namespace

TReplaceDlg::TReplaceDlg(const ReplaceDialogData& opened, std::function<QString(const ReplaceDialogData&)> check,
                         const QFont& messageFont, QWidget* parent)
    : QDialog(parent), data_(opened), check_(std::move(check)), messageFont_(messageFont)
{
  // d refers to the stored copy in data_, not to `opened`.
  const ReplaceDialogData& d = data_;
  setWindowTitle(d.caption);
  auto* lay = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  SearchBox = HistoryBox(d.searchHistory, d.search, this);
  SearchBox->setObjectName(QStringLiteral("SearchBox"));
  ReplaceBox = HistoryBox(d.replaceHistory, d.replacement, this);
  ReplaceBox->setObjectName(QStringLiteral("ReplaceBox"));
  form->addRow(QStringLiteral("検索文字列"), SearchBox);
  form->addRow(QStringLiteral("置換文字列"), ReplaceBox);
  lay->addLayout(form);

  auto* start = new QGroupBox(QStringLiteral("置換開始位置"), this);
  auto* startLay = new QHBoxLayout(start);
  FromCursor = new QRadioButton(QStringLiteral("カーソル位置から"), start);
  FromTop = new QRadioButton(QStringLiteral("ノートの先頭から"), start);
  (d.fromTop ? FromTop : FromCursor)->setChecked(true);
  startLay->addWidget(FromCursor);
  startLay->addWidget(FromTop);
  lay->addWidget(start);

  const DialogButtons buttons = MakeDialogButtons(this, QStringLiteral("ヘルプ(&H)"));
  OKButton = buttons.ok;
  CancelButton = buttons.cancel;
  HelpButton = buttons.help;
  lay->addLayout(buttons.row);
  connect(HelpButton, &QPushButton::clicked, this, [this] {
    // The help text begins with the caption, so it names which of the three replaces is meant.
    ShowMsgDialog(this, messageFont_, windowTitle() + u'\r' + AnalysisDlgMsg::ReplaceHelp, mkInfo, mbOK, mdOk);
  });
  SearchBox->setFocus();
  SearchBox->lineEdit()->selectAll();
}

ReplaceDialogData TReplaceDlg::entered() const
{
  // Caption and histories come back as they opened; only the two texts and the start position
  // change.
  ReplaceDialogData d = data_;
  d.search = SearchBox->currentText();
  d.replacement = ReplaceBox->currentText();
  d.fromTop = FromTop->isChecked();
  return d;
}

void TReplaceDlg::accept()
{
  // With no check set, every OK is accepted. A non-empty refusal is shown as a warning, the dialog
  // stays open, and focus returns to the search box.
  const QString refused = check_ ? check_(entered()) : QString();
  if (!refused.isEmpty()) {
    ShowMsgDialog(this, messageFont_, refused, mkWarning, mbOK, mdOk);
    SearchBox->setFocus();
    return;
  }
  QDialog::accept();
}
