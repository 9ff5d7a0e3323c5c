/*
 * Builds the ledger's title row, row 0 of the sheet, either from a ledger type or from the
 * column-title dialog's titles, and supplies the two dialogs' rows of the command table. Both
 * paths write each title through WriteTitle, then the fixed mark and sign titles, then call
 * KeepTitles, and finally set SaveOn. SetTitleClick also makes the chosen type current and updates
 * the title label, the window caption, the list files in use and the print title.
 */
#include "ledger/titlecommands.h"

#include "common/host.h"
#include "ledger/dates.h"
#include "ledger/ledger.h"
#include "ledger/caption.h"
#include "ledger/menus.h"
#include "settings/com.h"
#include "settings/ledgertypes_messages.h"

namespace {

void WriteTitle(Ledger& lg, int col, const QString& title)
{
  // The title goes through lg.fmt.mSetTitleWidht for its column, which the header describes as
  // centring it, before it lands in row 0.
  lg.cell(col, 0) = lg.fmt.mSetTitleWidht(col, title);
}

void FixedTitles(Ledger& lg)
{
  // Written after the other titles, so these two columns always end with the fixed text, whatever
  // the type or dialog gave them.
  WriteTitle(lg, colMark, QStringLiteral("ﾏｰｸ"));
  WriteTitle(lg, colSign, QStringLiteral("西暦符号"));
}

} // namespace

void TitlesFromLedgerType(Ledger& lg, const NoteRec& type)
{
  // An empty sheet gets one row so that row 0 exists to hold the titles.
  if (lg.sheet.rowCount() == 0) lg.sheet.setRowCount(1);
  const ColumnTitles t = TitlesOf(type);
  for (int c = 0; c < static_cast<int>(t.size()); ++c) {
    // An optional column with an empty title is skipped and keeps the title its cell already had;
    // every other column is written, even when its title is empty.
    const bool optional = c == colMemo || c == colBcode || c == colPrice || c == colQty;
    if (optional && t[static_cast<size_t>(c)].isEmpty()) continue;
    WriteTitle(lg, c, t[static_cast<size_t>(c)]);
  }
  FixedTitles(lg);
  KeepTitles(lg);
}

void SetTitleClick(Ledger& lg, Com& com, const NoteTable& notes, int type)
{
  // An out-of-range type falls back to type 0; for example -1 or kNoteCount both select the first
  // type.
  lg.ledgerType = type >= 0 && type < kNoteCount ? type : 0;
  const NoteRec& n = notes[static_cast<size_t>(lg.ledgerType)];
  lg.KamokuText = n.TitleName;
  TitlesFromLedgerType(lg, n);
  lg.caption = WindowCaption(false, n.TitleName, lg.tempPathName);
  // A type without its own list uses the default file in CodeDir; the description list below
  // follows the same rule.
  com.KamokuName = n.useKamoku.isEmpty() ? com.CodeDir + QStringLiteral("/Kamoku3.kmd") : n.useKamoku;
  com.TekiyouName = n.useTekiyou.isEmpty() ? com.CodeDir + QStringLiteral("/Tekiyou.tkd") : n.useTekiyou;
  setPrintTitleOf(lg, com, notes);
  lg.SaveOn = true;
}

void SetKoumokuClick(Ledger& lg, const KoumokuDialog& dlg, const BankItemRec& brec)
{
  if (lg.sheet.rowCount() == 0) lg.sheet.setRowCount(1);
  const ColumnTitles t = lg.isDeposit() ? TitlesOf(brec) : dlg.cash;
  for (int c = 0; c < static_cast<int>(t.size()); ++c) {
    QString title = t[static_cast<size_t>(c)];
    // Only the cash book fills in empty price and quantity titles; deposit titles are written
    // exactly as TitlesOf(brec) gives them.
    if (!lg.isDeposit() && title.isEmpty() && c == colPrice) title = QStringLiteral("定価");
    if (!lg.isDeposit() && title.isEmpty() && c == colQty) title = QStringLiteral("数量");
    WriteTitle(lg, c, title);
  }
  FixedTitles(lg);
  KeepTitles(lg);
  lg.SaveOn = true;
}

void KamokuTextClick(Host& host)
{
  host.ShowMsg(LedgerTypesMsg::TitleLabelClicked, mkInfo, mbOK, mdOk);
}

CommandRows TitleCommands()
{
  CommandRows t;
  // The ledger-type row is separated from the rows above it and enabled only while the cash book
  // is shown; the column-title row sets no condition.
  Add(t, Separated(WindowRow(MenuCaption::Settings, QStringLiteral("SetTitle"), QStringLiteral("現金出納帳タイプの設定(&P)"),
                             TitleDlgWindow)))
      .enabled = When(CashBookShown);
  Add(t, WindowRow(MenuCaption::Settings, QStringLiteral("SetKoumoku"), QStringLiteral("項目の設定(&M)"), KoumokuDlgWindow));
  return t;
}
