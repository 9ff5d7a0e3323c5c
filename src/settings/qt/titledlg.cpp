/*
 * Qt front ends for two settings dialogs over the state objects TitleDialog and KoumokuDialog,
 * whose decisions come from the title commands. TTitleDlg lists the 50 ledger types in a grid and
 * edits the type under the cursor, storing finished fields into the state and passing them to
 * TitleDialogOk on OK. TKoumokuDlg switches one form between the cash and deposit column titles.
 * The two functions at the end run each dialog modally from the ledger screen and hand the state
 * to the matching OK or cancel command.
 */
#include "settings/qt/titledlg.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "app/app.h"
#include "app/startup.h"
#include "common/host.h"
#include "grid/qt/extgrid.h"
#include "ledger/ledger.h"
#include "ledger/titlecommands.h"
#include "settings/com.h"
#include "settings/ledgertypes_messages.h"

namespace {

// The title fields in the order of the ledger's columns 0 to 12.
const std::array<const char*, 13> kTitleCaptions = {"No",   "年月日", "科目ｺｰﾄﾞ", "科目",     "補助ｺｰﾄﾞ", "部門ｺｰﾄﾞ", "摘要ｺｰﾄﾞ",
                                                    "摘要", "定価",   "数量",     "収入金額", "支出金額", "差引残高"};

// Only columns 4 and 5 (enabled state and label) and columns 8 and 9 (enabled state) follow the
// settings; the other fields keep their defaults.
void ApplyStates(const TitleFieldStates& s, const std::array<QLineEdit*, 13>& edits, const std::array<QLabel*, 13>& labels)
{
  edits[4]->setEnabled(s.hcodeEnabled);
  edits[5]->setEnabled(s.bcodeEnabled);
  labels[4]->setText(s.hcodeLabel);
  labels[5]->setText(s.bcodeLabel);
  edits[8]->setEnabled(s.priceQtyEnabled);
  edits[9]->setEnabled(s.priceQtyEnabled);
}

QHBoxLayout* Buttons(QDialog* d, QPushButton** ok, QPushButton** cancel, QPushButton** help)
{
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  *ok = new QPushButton(QStringLiteral("OK"), d);
  *cancel = new QPushButton(QStringLiteral("キャンセル"), d);
  *help = new QPushButton(QStringLiteral("ヘルプ"), d);
  for (QPushButton* b : {*ok, *cancel, *help}) {
    // With autoDefault off, none of the three becomes the default button that Enter in a line edit
    // would press.
    b->setAutoDefault(false);
    row->addWidget(b);
  }
  row->addStretch(1);
  return row;
}

} // namespace

// ---- 現金出納帳タイプの設定 ----------------------------------------------------------------------

TTitleDlg::TTitleDlg(TitleDialog& dlg, const Com& com, QWidget* parent) : QDialog(parent), dlg_(dlg)
{
  setWindowTitle(QStringLiteral("現金出納帳タイプの設定"));
  setObjectName(QStringLiteral("TitleDlg"));
  ExtGrid1 = new TExtGrid(this);
  ExtGrid1->setObjectName(QStringLiteral("ExtGrid1"));
  ExtGrid1->setSource(&cells_);
  ExtGrid1->setColLenList(QStringLiteral("35"));
  ExtGrid1->setColSizing(false);
  InsertLabel = new QLabel(QStringLiteral("挿入"), this);
  // Row 0 is the heading row, and grid row r shows slot r - 1. The code keeps this offset of one:
  // cursor + 1 into the grid, row - 1 out of it.
  cells_.setText(0, 0, QStringLiteral("No"));
  cells_.setText(1, 0, QStringLiteral("      出納帳名称"));
  for (int r = 1; r <= kNoteCount; ++r) {
    cells_.setText(0, r, QString::number(r));
    cells_.setText(1, r, dlg_.notes[static_cast<size_t>(r - 1)].TitleName);
  }
  // Called after the 51 rows of cells_ are filled, so the grid picks them up.
  ExtGrid1->rowsChanged();

  auto* titles = new QGroupBox(QStringLiteral("項目"), this);
  auto* tform = new QFormLayout(titles);
  std::array<QLabel*, 13> labels{};
  for (size_t i = 0; i < TitleEdits.size(); ++i) {
    TitleEdits[i] = new QLineEdit(this);
    labels[i] = new QLabel(QString::fromUtf8(kTitleCaptions[i]), this);
    tform->addRow(labels[i], TitleEdits[i]);
  }
  ApplyStates(TitleFieldStatesFor(com), TitleEdits, labels);
  auto* files = new QGroupBox(QStringLiteral("使用ファイル名"), this);
  auto* fform = new QFormLayout(files);
  KamokuEdit = new QLineEdit(this);
  TekiyouEdit = new QLineEdit(this);
  fform->addRow(QStringLiteral("科目リスト"), KamokuEdit);
  fform->addRow(QStringLiteral("摘要リスト"), TekiyouEdit);
  auto* own = new QGroupBox(this);
  auto* oform = new QFormLayout(own);
  DepoCodeEdit = new QLineEdit(this);
  DepoKindEdit = new QLineEdit(this);
  HojyoEdit = new QLineEdit(this);
  oform->addRow(QStringLiteral("科目ｺｰﾄﾞ"), DepoCodeEdit);
  oform->addRow(QStringLiteral("科目名"), DepoKindEdit);
  oform->addRow(QStringLiteral("補助ｺｰﾄﾞ"), HojyoEdit);

  auto* right = new QVBoxLayout;
  right->addWidget(titles);
  right->addWidget(files);
  right->addWidget(own);
  auto* left = new QVBoxLayout;
  left->addWidget(ExtGrid1, 1);
  left->addWidget(InsertLabel);
  auto* top = new QHBoxLayout;
  top->addLayout(left, 1);
  top->addLayout(right);
  auto* box = new QVBoxLayout(this);
  box->addLayout(top, 1);
  box->addLayout(Buttons(this, &OKButton, &CancelButton, &HelpButton));

  // A field left, or the name stored, updates the type under the cursor.
  for (QLineEdit* e : TitleEdits) connect(e, &QLineEdit::editingFinished, this, &TTitleDlg::storeRow);
  for (QLineEdit* e : {KamokuEdit, TekiyouEdit, DepoCodeEdit, DepoKindEdit, HojyoEdit})
    connect(e, &QLineEdit::editingFinished, this, &TTitleDlg::storeRow);
  // A name edited in the grid is stored at once, except while syncing_ marks a cursor move made by
  // the dialog itself.
  connect(ExtGrid1, &TExtGrid::setEditText, this, [this](int, int, const QString&) {
    if (!syncing_) storeRow();
  });
  connect(ExtGrid1, &TExtGrid::selectCell, this, [this](int, int row) {
    // Row 0 is the heading and selects no type.
    if (syncing_ || row < 1) return;
    showRow(row - 1);
  });
  connect(ExtGrid1, &TExtGrid::insertModeChanged, this,
          [this](bool ins) { InsertLabel->setText(ins ? QStringLiteral("挿入") : QStringLiteral("上書")); });
  // The grid takes every key: Esc is the dialog's キャンセル all the same.
  ExtGrid1->setKeyHandler([this](int key, Qt::KeyboardModifiers) {
    if (key != Qt::Key_Escape) return false;
    reject();
    return true;
  });
  connect(OKButton, &QPushButton::clicked, this, &TTitleDlg::okClicked);
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
  connect(HelpButton, &QPushButton::clicked, this, [this] {
    if (host_) host_->ShowMsg(LedgerTypesMsg::TitleDialogHelp, mkInfo, mbOK, mdOk);
  });

  // syncing_ keeps setCurrentCell's selectCell from running showRow early; showRow then runs once,
  // explicitly.
  syncing_ = true;
  ExtGrid1->setCurrentCell(1, dlg_.cursor + 1);
  syncing_ = false;
  showRow(dlg_.cursor);
  resize(700, 600);
}

// Column 0 is three digits wide plus 8 pixels, and column 1 is 36 digits wide. The grid's fixed
// width adds the scroll bar and both frame sides, leaving no horizontal scrolling. Example: with
// an 8-pixel digit, the columns are 32 and 288 pixels.
void TTitleDlg::setLook(const QFont& font, int rowHeight, bool stringGridMode, bool cellAllSelect)
{
  ExtGrid1->setFont(font);
  if (rowHeight > 0) ExtGrid1->setDefaultRowHeight(rowHeight);
  ExtGrid1->setColumnMode(stringGridMode ? stStringGrid : stExtGrid);
  InsertLabel->setVisible(!stringGridMode);
  ExtGrid1->setCellAllSelect(cellAllSelect);
  const int digit = QFontMetrics(font).horizontalAdvance(u'0');
  ExtGrid1->setColWidth(0, digit * 3 + 8);
  ExtGrid1->setColWidth(1, digit * 36);
  ExtGrid1->setFixedWidth(ExtGrid1->colWidth(0) + ExtGrid1->colWidth(1) + ExtGrid1->verticalScrollBar()->sizeHint().width() +
                          ExtGrid1->frameWidth() * 2 + 2);
}

void TTitleDlg::showEvent(QShowEvent* e)
{
  QDialog::showEvent(e);
  // The first rows stay in sight when the current type is among them.
  if (dlg_.cursor + 1 < ExtGrid1->visibleRowCount()) ExtGrid1->setTopRow(1);
}

// Must be called before exec: okClicked does nothing while notes_ or host_ is null, and Help shows
// nothing without host_.
void TTitleDlg::setTarget(NoteTable* notes, const QString& dataFolder, Host* host)
{
  notes_ = notes;
  dataFolder_ = dataFolder;
  host_ = host;
}

void TTitleDlg::showRow(int row)
{
  // Keeps the cursor in 0..49; for example, 60 shows slot 49.
  dlg_.cursor = std::clamp(row, 0, kNoteCount - 1);
  const LedgerTypeFields f = TitleDialogFields(dlg_, dlg_.cursor);
  for (size_t i = 0; i < TitleEdits.size(); ++i) TitleEdits[i]->setText(f.titles[i]);
  KamokuEdit->setText(f.useKamoku);
  TekiyouEdit->setText(f.useTekiyou);
  DepoCodeEdit->setText(f.nDepoCode);
  DepoKindEdit->setText(f.nDepoKind);
  HojyoEdit->setText(f.nHojyoCode);
}

// commitComposition runs first, so text still in the input method reaches cells_. The name comes
// from the grid cell on the cursor's row, not from a line edit.
LedgerTypeFields TTitleDlg::fields() const
{
  LedgerTypeFields f;
  ExtGrid1->commitComposition();
  f.name = cells_.text(1, dlg_.cursor + 1);
  for (size_t i = 0; i < TitleEdits.size(); ++i) f.titles[i] = TitleEdits[i]->text();
  f.useKamoku = KamokuEdit->text();
  f.useTekiyou = TekiyouEdit->text();
  f.nDepoCode = DepoCodeEdit->text();
  f.nDepoKind = DepoKindEdit->text();
  f.nHojyoCode = HojyoEdit->text();
  return f;
}

// Stores what is on screen into dlg_ for the slot at dlg_.cursor.
void TTitleDlg::storeRow() { StoreTitleDialogRow(dlg_, fields()); }

void TTitleDlg::okClicked()
{
  if (!notes_ || !host_) return;
  // A name still being typed in the grid is committed before fields() reads it.
  if (ExtGrid1->isEditorActive()) ExtGrid1->commitEditor();
  result_ = TitleDialogOk(dlg_, fields(), *notes_, dataFolder_, *host_);
  // The dialog stays open when TitleDialogOk does not report closed; result_ keeps that latest
  // outcome for result().
  if (result_.closed) accept();
}

// ---- 項目の設定 --------------------------------------------------------------------------------

TKoumokuDlg::TKoumokuDlg(KoumokuDialog& dlg, const Com& com, Host& host, QWidget* parent) : QDialog(parent), dlg_(dlg)
{
  setWindowTitle(QStringLiteral("項目の設定"));
  setObjectName(QStringLiteral("KoumokuDlg"));
  CashButton = new QPushButton(QStringLiteral("現金設定"), this);
  DepositButton = new QPushButton(QStringLiteral("預金設定"), this);
  CashButton->setToolTip(QStringLiteral("現金出納帳の項目を変更します。"));
  DepositButton->setToolTip(QStringLiteral("預金出納帳の項目を変更します。"));
  // The group is exclusive, so exactly one side button is checked; the starting side follows
  // dlg_.depositShown.
  auto* group = new QButtonGroup(this);
  for (QPushButton* b : {CashButton, DepositButton}) {
    b->setCheckable(true);
    b->setAutoDefault(false);
    group->addButton(b);
  }
  (dlg_.depositShown ? DepositButton : CashButton)->setChecked(true);
  auto* toggles = new QHBoxLayout;
  toggles->addWidget(CashButton);
  toggles->addWidget(DepositButton);
  toggles->addStretch(1);

  auto* form = new QFormLayout;
  for (size_t i = 0; i < Edits.size(); ++i) {
    Edits[i] = new QLineEdit(this);
    Labels[i] = new QLabel(this);
    form->addRow(Labels[i], Edits[i]);
  }
  auto* box = new QVBoxLayout(this);
  box->addLayout(toggles);
  box->addLayout(form);
  box->addLayout(Buttons(this, &OKButton, &CancelButton, &HelpButton));
  ApplyStates(TitleFieldStatesFor(com), Edits, Labels);
  // The labels other than the memo and department ones follow the side shown.
  showSide();

  // Each switch passes the titles now in the edits and the side to show, and then refills the form
  // from dlg_. Clicking the side already shown also runs this.
  connect(CashButton, &QPushButton::clicked, this, [this] {
    KoumokuSwitch(dlg_, shown(), false);
    showSide();
  });
  connect(DepositButton, &QPushButton::clicked, this, [this] {
    KoumokuSwitch(dlg_, shown(), true);
    showSide();
  });
  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
  // The lambda holds host by reference, so host must outlive the dialog.
  connect(HelpButton, &QPushButton::clicked, this, [&host] { host.ShowMsg(LedgerTypesMsg::KoumokuDialogHelp, mkInfo, mbOK, mdOk); });
}

void TKoumokuDlg::showSide()
{
  const QStringList labels = KoumokuLabels(dlg_.depositShown);
  const ColumnTitles& t = KoumokuFields(dlg_);
  for (size_t i = 0; i < Edits.size(); ++i) {
    // Labels 4 and 5 keep the text ApplyStates set from the settings.
    if (i != 4 && i != 5) Labels[i]->setText(labels.at(static_cast<qsizetype>(i)));
    Edits[i]->setText(t[i]);
  }
}

// The edits as they stand, before anything is stored.
ColumnTitles TKoumokuDlg::shown() const
{
  ColumnTitles t;
  for (size_t i = 0; i < Edits.size(); ++i) t[i] = Edits[i]->text();
  return t;
}

// ---- The ledger screen's side ------------------------------------------------------------------

void SetTitleWindowClick(QWidget* parent, Ledger& lg, App& app, const QFont& font, int rowHeight)
{
  // The dialog works on the state d; app.notes is handed over separately so OK can update and save
  // the table.
  TitleDialog d = OpenTitleDialog(app.notes, lg.ledgerType, app.com.CodeDir);
  TTitleDlg w(d, app.com, parent);
  w.setTarget(&app.notes, app.dataFolder, &app.host);
  w.setLook(font, rowHeight, app.com.inputMode() == u'1', app.com.cursorSelect() == u'0');
  // Any close other than OK, including Esc caught by the grid's key handler, goes to
  // TitleDialogCancel.
  if (w.exec() != QDialog::Accepted) {
    TitleDialogCancel(app.notes, app.dataFolder, app.host);
    return;
  }
  SetTitleClick(lg, app.com, app.notes, w.result().current);
  LoadListsInUse(lg, app);
}

void SetKoumokuWindowClick(QWidget* parent, Ledger& lg, App& app)
{
  QStringList cash;
  // Row 0's 13 cells of the sheet, or 13 empty strings when the sheet has no rows.
  for (int c = 0; c < 13; ++c) cash << (lg.sheet.rowCount() > 0 ? lg.cell(c, 0) : QString());
  KoumokuDialog d = OpenKoumokuDialog(cash, app.brec, lg.isDeposit(), app.dataFolder, app.host);
  TKoumokuDlg w(d, app.com, app.host, parent);
  if (w.exec() != QDialog::Accepted) {
    KoumokuCancel(d, app.brec);
    return;
  }
  // When KoumokuOk fails, the ledger is not updated from the dialog.
  if (!KoumokuOk(d, w.shown(), app.brec, app.dataFolder, app.host)) return;
  SetKoumokuClick(lg, d, app.brec);
}
