#pragma once
// TTitleDlg (現金出納帳タイプの設定): the fifty ledger types in a grid, the fields of the type under
// the cursor beside it. TKoumokuDlg (項目の設定): the column titles of the cash book and of the
// deposit books. The rules are the core's (settings/titledialogs.h); these show and hand back.
#include <QDialog>
#include <array>

#include "grid/cellsource.h"
#include "settings/titledialogs.h"

class QLabel;
class QLineEdit;
class QPushButton;
class TExtGrid;
struct Com;
class Host;

class TTitleDlg : public QDialog {
  Q_OBJECT
public:
  TTitleDlg(TitleDialog& dlg, const Com& com, QWidget* parent = nullptr);
  void setLook(const QFont& font, int rowHeight, bool stringGridMode, bool cellAllSelect);

  // The fields as shown, the name from the grid's cursor row.
  LedgerTypeFields fields() const;
  // OK pressed: what TitleDialogOk decided (valid after the dialog ended with OK).
  TitleDialogResult result() const { return result_; }
  // Where OK and キャンセル take the program's table and the data folder.
  void setTarget(NoteTable* notes, const QString& dataFolder, Host* host);

  TExtGrid* ExtGrid1 = nullptr;
  QLabel* InsertLabel = nullptr;
  QPushButton* OKButton = nullptr;
  QPushButton* CancelButton = nullptr;
  QPushButton* HelpButton = nullptr;
  std::array<QLineEdit*, 13> TitleEdits{}; // columns 0 to 12 (Edit1 … Edit9, Edit14, Edit15, Edit17, Edit18)
  QLineEdit* KamokuEdit = nullptr;   // Edit10 科目リスト
  QLineEdit* TekiyouEdit = nullptr;  // Edit11 摘要リスト
  QLineEdit* DepoCodeEdit = nullptr; // Edit12
  QLineEdit* DepoKindEdit = nullptr; // Edit13
  QLineEdit* HojyoEdit = nullptr;    // Edit16

protected:
  void showEvent(QShowEvent* e) override;

private:
  void showRow(int row);
  void storeRow();
  void okClicked();

  TitleDialog& dlg_;
  TableCells cells_{2, kNoteCount + 1};
  NoteTable* notes_ = nullptr;
  QString dataFolder_;
  Host* host_ = nullptr;
  TitleDialogResult result_;
  bool syncing_ = false;
};

class TKoumokuDlg : public QDialog {
  Q_OBJECT
public:
  TKoumokuDlg(KoumokuDialog& dlg, const Com& com, Host& host, QWidget* parent = nullptr);
  ColumnTitles shown() const;

  QPushButton* CashButton = nullptr;    // 現金設定
  QPushButton* DepositButton = nullptr; // 預金設定
  std::array<QLineEdit*, 13> Edits{};
  std::array<QLabel*, 13> Labels{};
  QPushButton* OKButton = nullptr;
  QPushButton* CancelButton = nullptr;
  QPushButton* HelpButton = nullptr;

private:
  void showSide();
  KoumokuDialog& dlg_;
};

struct Ledger;
struct App;
// 現金出納帳タイプの設定(&P): the dialog; after OK the ledger takes the type (SetTitleClick) and
// the lists in use are read again.
void SetTitleWindowClick(QWidget* parent, Ledger& lg, App& app, const QFont& font, int rowHeight);
// 項目の設定(&M): the dialog; after OK the title row is drawn anew (SetKoumokuClick).
void SetKoumokuWindowClick(QWidget* parent, Ledger& lg, App& app);
