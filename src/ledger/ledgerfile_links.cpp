// The ledger file commands' links to the ledger types, bank accounts, date entry and recomputation.
#include "ledger/ledgerfile_links.h"
#include "ledger/app.h"
#include "ledger/ledger.h"
#include "common/host.h"

#include <QFileInfo>

#include "deposit/bankaccounts.h"
#include "ledger/dates.h"
#include "settings/ledgertypes.h"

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
QStringList BankAccountNames(const App& app)
{
  QStringList names;
  for (const KouzaRec& k : app.kouza) {
    if (!k.yKouzaName.isEmpty()) names.append(k.yKouzaName);
  }
  return names;
}

QString SelectedAccountName(const Ledger& lg, const App& app)
{
  if (lg.curItemIndex < 0 || lg.curItemIndex >= kKouzaCount) return app.screen.kouzaBoxText;
  return app.kouza[static_cast<size_t>(lg.curItemIndex)].yKouzaName;
}

void SelectAccountNamedIn(App& app, Ledger& lg, const QString& fileName)
{
  for (int i = 0; i < kKouzaCount; ++i) {
    const QString& name = app.kouza[static_cast<size_t>(i)].yKouzaName;
    if (!name.isEmpty() && fileName.contains(name)) {
      lg.curItemIndex = i;
      app.screen.kouzaBoxText = name;
      return;
    }
  }
}

void WriteBankAccountList(App& app, const Ledger& lg)
{
  // The deposit book's closing balance is the account's balance.
  if (lg.isDeposit() && lg.curItemIndex >= 0 && lg.curItemIndex < kKouzaCount && !lg.depoKouzaZan.isEmpty())
    app.kouza[static_cast<size_t>(lg.curItemIndex)].yKouzaZan = lg.depoKouzaZan;
  // A list that was never read must not replace the file with empty slots.
  if (BankAccountNames(app).isEmpty() && QFileInfo::exists(KouzaFilePath(app))) return;
  WriteKouzaFile(app);
}

void ReadBankAccountsIfPresent(App& app)
{
  if (QFileInfo::exists(KouzaFilePath(app))) ReadKouzaFile(app);
}

void ClearYearBoxAndSet(Ledger& lg, App& app)
{
  lg.yearBox.clear();
  setYMDorTitle(lg, app, false);
}

QString TodayDateText(const Ledger&, const App& app)
{
  const QString d = toDayInit(app, app.com.useWareki() == u'1', false);
  return app.com.mdOnly() == u'1' ? d.right(5) : d;
}
