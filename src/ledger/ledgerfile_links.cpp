// The ledger file commands' links to the ledger types, bank accounts, date entry and recomputation.
#include "ledger/ledgerfile_links.h"
#include "settings/systemfiles.h"
#include "ledger/ledger.h"
#include "common/host.h"

#include <QFileInfo>

#include "settings/bankaccounts.h"
#include "ledger/dates.h"
#include "settings/ledgertypes.h"

namespace {
// Maps a type outside 0..kNoteCount-1 (for example -1) to note 0, so every caller gets a valid
// record.
const NoteRec& Note(const SystemFiles& sys, int type)
{
  return sys.notes[static_cast<size_t>(type >= 0 && type < kNoteCount ? type : 0)];
}
} // namespace

QString LedgerTypeTitle(const SystemFiles& sys, int type) { return Note(sys, type).TitleName; }
int FindLedgerType(const SystemFiles& sys, const QString& name) { return FindNoteIndex(sys, name); }
QString LedgerTypeNoTitle(const SystemFiles& sys, int type) { return Note(sys, type).NoTxt; }
QString LedgerTypeTekiyouList(const SystemFiles& sys, int type) { return Note(sys, type).useTekiyou; }

QStringList HeaderTitles(const Ledger& lg, const SystemFiles& sys)
{
  QStringList t;
  // Thirteen titles come from the bank record for a deposit book, otherwise from the ledger type's
  // note; the two appended below make the 15.
  const std::array<QString, 13> h = lg.isDeposit() ? sys.brec.headings() : Note(sys, lg.ledgerType).headings();
  for (const QString& s : h) t.append(s);
  t.append(QStringLiteral("ﾏｰｸ"));
  t.append(QStringLiteral("西暦符号"));
  return t;
}
QStringList BankAccountNames(const SystemFiles& sys)
{
  QStringList names;
  // Empty slots are skipped, so the list is empty when no account has a name.
  for (const KouzaRec& k : sys.kouza) {
    if (!k.yKouzaName.isEmpty()) names.append(k.yKouzaName);
  }
  return names;
}

QString SelectedAccountName(const Ledger& lg, const SystemFiles& sys)
{
  // With no valid selection (such as -1), the account box's text stands in for the account name.
  if (lg.curItemIndex < 0 || lg.curItemIndex >= kKouzaCount) return lg.kouzaBoxText;
  return sys.kouza[static_cast<size_t>(lg.curItemIndex)].yKouzaName;
}

void SelectAccountNamedIn(SystemFiles& sys, Ledger& lg, const QString& fileName)
{
  // Slots are tried in order and the first non-empty name found anywhere in the file name wins;
  // with no match the selection stays as it was.
  for (int i = 0; i < kKouzaCount; ++i) {
    const QString& name = sys.kouza[static_cast<size_t>(i)].yKouzaName;
    if (!name.isEmpty() && fileName.contains(name)) {
      lg.curItemIndex = i;
      lg.kouzaBoxText = name;
      return;
    }
  }
}

void WriteBankAccountList(SystemFiles& sys, const Ledger& lg)
{
  // The deposit book's closing balance is the account's balance.
  if (lg.isDeposit() && lg.curItemIndex >= 0 && lg.curItemIndex < kKouzaCount && !lg.depoKouzaZan.isEmpty())
    sys.kouza[static_cast<size_t>(lg.curItemIndex)].yKouzaZan = lg.depoKouzaZan;
  // A list that was never read must not replace the file with empty slots.
  if (BankAccountNames(sys).isEmpty() && QFileInfo::exists(KouzaFilePath(sys))) return;
  WriteKouzaFile(sys);
}

void ReadBankAccountsIfPresent(SystemFiles& sys)
{
  // Without the file, the account list already in the settings is kept.
  if (QFileInfo::exists(KouzaFilePath(sys))) ReadKouzaFile(sys);
}

void ClearYearBoxAndSet(Ledger& lg, SystemFiles& sys)
{
  lg.yearBox.clear();
  setYMDorTitle(lg, sys, false);
}

QString TodayDateText(const Ledger&, const SystemFiles& sys)
{
  // With the month-and-day setting on, only the last five characters are kept, the month-and-day
  // part.
  const QString d = toDayInit(sys, sys.com.useWareki() == u'1', false);
  return sys.com.mdOnly() == u'1' ? d.right(5) : d;
}
