#pragma once
// What the ledger screen does after the ledger-type dialog and the column-title dialog.
#include <QString>

#include "ledger/commandrow.h"
#include "settings/ledgertypes.h"
#include "settings/titledialogs.h"

struct Ledger;
struct Com;
class Host;

// The title row from a ledger type, each title centred in its column: the memo, department,
// price and quantity titles only where the type has them; the mark and sign titles fixed.
void TitlesFromLedgerType(Ledger& lg, const NoteRec& type);

// After OK in the ledger-type dialog: `type` is current; the title label, the titles, the window
// caption, the lists in use (the type's, else the default files in the list folder), the print
// title; SaveOn.
void SetTitleClick(Ledger& lg, Com& com, const NoteTable& notes, int type);

// After OK in the column-title dialog: the title row from the titles of the book shown (cash: the
// dialog's, "定価" and "数量" for empty price and quantity titles), centred; SaveOn.
void SetKoumokuClick(Ledger& lg, const KoumokuDialog& dlg, const BankItemRec& brec);

// A click on the print title label only says where it is changed.
void KamokuTextClick(Host& host);

// The ledger-type dialog (現金出納帳タイプの設定) and the column-title dialog (項目の設定), windows of
// their own.
inline constexpr WindowKey TitleDlgWindow{"TitleDlg"};
inline constexpr WindowKey KoumokuDlgWindow{"KoumokuDlg"};

// Their rows of the command table (設定).
CommandRows TitleCommands();
