#pragma once
// The rules of the ledger-type dialog (出納帳名称) and the column-title dialog (項目の設定). The
// windows show the fields these give and hand back what the person typed.
#include <QString>
#include <QStringList>
#include <array>

#include "settings/ledgertypes.h"

struct Com;
class Host;

using ColumnTitles = std::array<QString, 13>; // columns 0 to 12

// Which title fields the dialogs enable, and the labels of the memo and department fields.
struct TitleFieldStates {
  bool hcodeEnabled = true;
  QString hcodeLabel;
  bool bcodeEnabled = true;
  QString bcodeLabel;
  bool priceQtyEnabled = true;
};
TitleFieldStates TitleFieldStatesFor(const Com& com);

// The fields of one ledger type beside the grid.
struct LedgerTypeFields {
  QString name;       // TitleName
  ColumnTitles titles; // NoTxt … zanTxt
  QString useKamoku;
  QString useTekiyou;
  QString nDepoCode;
  QString nDepoKind;
  QString nHojyoCode;
};

struct TitleDialog {
  NoteTable notes;    // the fifty types as edited
  int startIndex = 0; // the type current at opening
  int cursor = 0;     // the row under the cursor, 0-based
  QString codeDir;    // the list folder, shown for an empty list path
};

// Opening: the types, the cursor on the current one.
TitleDialog OpenTitleDialog(const NoteTable& notes, int current, const QString& codeDir);
// The fields shown for `row`: an empty list path shows the list folder and "/".
LedgerTypeFields TitleDialogFields(const TitleDialog& dlg, int row);
// A field left or the name cell stored: the cursor row takes the fields (only the name is emptied
// when the name is empty).
void StoreTitleDialogRow(TitleDialog& dlg, const LedgerTypeFields& fields);

struct TitleDialogResult {
  bool closed = false;  // false: the dialog stays open
  int current = 0;      // the current type afterwards
  bool changed = false; // another type became current
};
// OK with the fields as shown: the list files checked, NoteCom.ini written, the change of type
// asked, the file read again into `notes` (the program's table).
TitleDialogResult TitleDialogOk(TitleDialog& dlg, const LedgerTypeFields& fields, NoteTable& notes,
                                const QString& dataFolder, Host& host);
// Cancel: the file read again, which drops the edits.
void TitleDialogCancel(NoteTable& notes, const QString& dataFolder, Host& host);

// The column-title dialog: the cash book's titles (of the sheet on the screen) and the deposit
// books' titles; one side shown at a time.
struct KoumokuDialog {
  ColumnTitles cash;
  ColumnTitles deposit;
  bool depositShown = false;
  bool depositLeft = false; // the deposit side was switched away from: its fields are kept
};
// Opening: BankItem.ini read again into `brec`; `cashTitles` are the cash book's titles without
// their leading blanks.
KoumokuDialog OpenKoumokuDialog(const QStringList& cashTitles, BankItemRec& brec, bool depositBook,
                                const QString& dataFolder, Host& host);
const ColumnTitles& KoumokuFields(const KoumokuDialog& dlg);
// Labels of the thirteen fields: the amount labels of the deposit side differ.
QStringList KoumokuLabels(bool deposit);
// The other toggle pressed: the fields shown are kept for the side that is left.
void KoumokuSwitch(KoumokuDialog& dlg, const ColumnTitles& shown, bool toDeposit);
// OK: the shown fields kept, BankItem.ini written from the deposit side. False when the write
// failed (shown).
bool KoumokuOk(KoumokuDialog& dlg, const ColumnTitles& shown, BankItemRec& brec, const QString& dataFolder, Host& host);
// Cancel: a deposit side that was switched away from stays in memory.
void KoumokuCancel(const KoumokuDialog& dlg, BankItemRec& brec);

ColumnTitles TitlesOf(const BankItemRec& brec);
void SetTitles(BankItemRec& brec, const ColumnTitles& t);
ColumnTitles TitlesOf(const NoteRec& n);
