/*
 * Keeps the header row's cells, stripped of leading half-width blanks, as the column titles, and
 * builds the window caption from the ledger type's title or the deposit title. SetTitleCaption
 * first looks up a non-deposit book's type by the name on its grand-total row.
 */
#include "ledger/caption.h"

#include "ledger/ledger.h"
#include "ledger/rowmark.h"
#include "settings/ledgertypes.h"
#include "settings/systemfiles.h"

void KeepTitles(Ledger& lg)
{
  lg.curTitles.clear();
  if (lg.sheet.rowCount() == 0) return;
  for (int c = 0; c < kLedgerCols; ++c) {
    QString t = lg.cell(c, 0);
    qsizetype i = 0;
    while (i < t.size() && t.at(i) == u' ') ++i;
    lg.curTitles.append(t.mid(i));
  }
}

QString WindowCaption(bool deposit, const QString& typeTitle, const QString& path)
{
  const QString title = deposit ? QStringLiteral("預金出納帳") : typeTitle;
  return title + QStringLiteral("（") + path + QStringLiteral("）");
}

QString WindowCaption(const Ledger& lg, const SystemFiles& sys, const QString& path)
{
  return WindowCaption(lg.isDeposit(), LedgerTypeTitle(sys, lg.ledgerType), path);
}

void SetTitleCaption(Ledger& lg, SystemFiles& sys)
{
  if (!lg.isDeposit()) {
    // Row maxl counts only when it lies past the header, inside the sheet, and is marked NGK;
    // otherwise the lookup gets an empty name.
    const bool total = lg.maxl > 0 && lg.maxl < lg.sheet.rowCount() && lg.cell(colMark, lg.maxl) == Mark::NGK;
    const QString name = total ? lg.cell(colKamoku, lg.maxl) : QString();
    lg.ledgerType = FindLedgerType(sys, name);
  }
  lg.caption = WindowCaption(lg, sys, lg.tempPathName);
}
