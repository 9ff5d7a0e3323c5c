// TEMPORARY placeholders until the ledger types, bank accounts, dates and ReCalc land.
#include "ledger/ledgerfile_links.h"
#include "ledger/app.h"
#include "ledger/ledger.h"
#include "common/host.h"
#include <QHash>

#include "ledger/recalc.h"
#include "settings/ledgertypes.h"

namespace { QHash<const Ledger*, QString> gEra; }
namespace {
const NoteRec& Note(const App& app, int type)
{
  return app.notes[static_cast<size_t>(type >= 0 && type < kNoteCount ? type : 0)];
}
} // namespace

QString LedgerTypeTitle(const App& app, int type) { return Note(app, type).TitleName; }
int FindLedgerType(const App& app, const QString& name) { return FindNoteIndex(app, name); }
QString LedgerTypeNoTitle(const App& app, int type) { return Note(app, type).NoTxt; }
QString LedgerTypeTekiyouList(const App& app, int type) { return Note(app, type).useTekiyou; }

QStringList HeaderTitles(const Ledger& lg, const App& app)
{
  QStringList t;
  const std::array<QString, 13> h = lg.isDeposit() ? app.brec.headings() : Note(app, lg.ledgerType).headings();
  for (const QString& s : h) t.append(s);
  t.append(QStringLiteral("ﾏｰｸ"));
  t.append(QStringLiteral("西暦符号"));
  return t;
}
QStringList BankAccountNames(const App&) { return {}; }
QString SelectedAccountName(const App&) { return QString(); }
void SelectAccountNamedIn(App&, Ledger&, const QString&) {}
void WriteBankAccountList(App&) {}
QString EraBoxText(const Ledger& lg) { return gEra.value(&lg); }
void SetEraBoxText(Ledger& lg, const QString& t) { gEra[&lg] = t; }
void MakeSignForRow(Ledger& lg, App& app, const QString& yearText, int row) {
  QString d = lg.cell(colDate, row);
  if (d.size() == 5) d = yearText + u'.' + d;
  if (app.com.useWareki() == u'1') {
    const int base = EraBoxText(lg) == QStringLiteral("平成") ? 1988 : 2018;
    d = QString::number(d.left(2).toInt() + base) + d.mid(2);
  }
  d.remove(u'.');
  lg.cell(colSign, row) = d;
}
void CommitDateAgain(Ledger&, App&, int) {}
void SetYearBoxAndTitle(Ledger&, App&) {}
void ClearYearBoxAndSet(Ledger&, App&) {}
QString TodayDateText(const Ledger&, const App& app) { return app.host.today().toString(QStringLiteral("yyyy.MM.dd")); }
bool ReCalcSheet(Ledger& lg, App& app) { return ReCalc(lg, app); }
void SetBackupTimerRunning(App& app, bool on) { app.screen.backupTimerOn = on; }
void ReadBankAccountsIfPresent(App&) {}
