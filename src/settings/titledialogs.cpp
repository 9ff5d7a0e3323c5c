/*
 * Holds the dialog rules without widgets. The ledger-type dialog works on a copy of the fifty
 * types, made by OpenTitleDialog. A row's fields are read with TitleDialogFields and put back with
 * StoreTitleDialogRow as the cursor moves. TitleDialogOk checks the list files, writes the table,
 * asks whether to switch type, and then refreshes the program's table from the file. The
 * column-title dialog keeps a cash side and a deposit side in a KoumokuDialog, and KoumokuSwitch
 * swaps them; only the deposit side reaches the bank-item record. Two member-pointer tables map
 * column indices 0 to 12 to record fields.
 */
#include "settings/titledialogs.h"

#include <QFileInfo>

#include "common/filecase.h"
#include "common/host.h"
#include "settings/com.h"
#include "settings/ledgertypes_messages.h"

namespace {

// Position i is column i of ColumnTitles. TitlesOf and StoreTitleDialogRow agree with the dialogs'
// thirteen fields only while this order matches kBankTitles.
constexpr std::array<QString NoteRec::*, 13> kNoteTitles = {
    &NoteRec::NoTxt,      &NoteRec::ymdTxt,   &NoteRec::kcodeTxt, &NoteRec::kamokuTxt, &NoteRec::hcodeTxt,
    &NoteRec::bcodeTxt,   &NoteRec::tcodeTxt, &NoteRec::tekiyouTxt, &NoteRec::teikaTxt, &NoteRec::sryouTxt,
    &NoteRec::inkinTxt,   &NoteRec::outkinTxt, &NoteRec::zanTxt};

// The same column order for the deposit-book record: index 10 is the deposit amount, 11 the
// withdrawal amount and 12 the balance.
constexpr std::array<QString BankItemRec::*, 13> kBankTitles = {
    &BankItemRec::bNoTxt,      &BankItemRec::bYmdTxt,   &BankItemRec::bKcodeTxt,  &BankItemRec::bKamokuTxt,
    &BankItemRec::bHcodeTxt,   &BankItemRec::bBcodeTxt, &BankItemRec::bTcodeTxt,  &BankItemRec::bTekiyouTxt,
    &BankItemRec::bTeikaTxt,   &BankItemRec::bSryouTxt, &BankItemRec::bInkinTxt,  &BankItemRec::bOutkinTxt,
    &BankItemRec::bZanTxt};

// The file name part of a path field: what follows the last separator.
QString FilePart(const QString& path)
{
  // lastIndexOf gives -1 when a separator is absent, so with no separator i + 1 is 0 and the whole
  // path is returned. Mixed separators take the later one: "a/b\c.txt" gives "c.txt".
  const qsizetype i = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
  return path.mid(i + 1);
}

// True only when the path has a file part that cannot be found or is not a regular file. A path
// ending in a separator, such as the list folder shown for an empty entry, is never missing.
bool MissingListFile(const QString& path)
{
  // Letter case does not matter, as for the lists themselves.
  if (FilePart(path).isEmpty()) return false;
  // An empty result counts as not found, and a match that is a folder also counts as missing.
  const QString found = ExistingPathIgnoringCase(path);
  return found.isEmpty() || !QFileInfo(found).isFile();
}

// A path without a file part is stored empty: "dir/" becomes "", which later shows again as the
// list folder.
QString StoredPath(const QString& path)
{
  return FilePart(path).isEmpty() ? QString() : path;
}

// Any index outside 0 to kNoteCount - 1, such as -1 or kNoteCount, becomes row 0, so every lookup
// into notes stays in range.
int Clamp(int i) { return i >= 0 && i < kNoteCount ? i : 0; }

} // namespace

ColumnTitles TitlesOf(const BankItemRec& brec)
{
  ColumnTitles t;
  for (size_t i = 0; i < t.size(); ++i) t[i] = brec.*kBankTitles[i];
  return t;
}

void SetTitles(BankItemRec& brec, const ColumnTitles& t)
{
  for (size_t i = 0; i < t.size(); ++i) brec.*kBankTitles[i] = t[i];
}

ColumnTitles TitlesOf(const NoteRec& n)
{
  ColumnTitles t;
  for (size_t i = 0; i < t.size(); ++i) t[i] = n.*kNoteTitles[i];
  return t;
}

TitleFieldStates TitleFieldStatesFor(const Com& com)
{
  TitleFieldStates s;
  s.hcodeLabel = QStringLiteral("補助ｺｰﾄﾞ");
  s.bcodeLabel = QStringLiteral("部門ｺｰﾄﾞ");
  // The wide papers print every column: their fields stay as they are.
  if (com.PaperName != QStringLiteral("A4YC") && com.PaperName != QStringLiteral("JDL577")) {
    // On other papers a flag of '0' disables the field, and any other value relabels it as a
    // column.
    if (com.useMemo() == u'0') s.hcodeEnabled = false;
    else s.hcodeLabel = QStringLiteral("補助欄");
    if (com.useSect() == u'0') s.bcodeEnabled = false;
    else s.bcodeLabel = QStringLiteral("部門欄");
  }
  // Price and quantity follow the calc flag on every paper, the wide ones included.
  s.priceQtyEnabled = com.useCalc() != u'0';
  return s;
}

// The table is copied, so edits stay in the dialog until OK. The cursor starts on the clamped
// current type: a current of 60 opens on row 0.
TitleDialog OpenTitleDialog(const NoteTable& notes, int current, const QString& codeDir)
{
  TitleDialog d;
  d.notes = notes;
  d.startIndex = Clamp(current);
  d.cursor = d.startIndex;
  d.codeDir = codeDir;
  return d;
}

namespace {

// An empty list path is shown as the list folder.
QString ShownListPath(const TitleDialog& dlg, const QString& stored)
{
  // With codeDir "/x/code", an empty path shows as "/x/code/".
  return stored.isEmpty() ? dlg.codeDir + u'/' : stored;
}

// A path as shown is no change: the entry keeps what was read, even the folder's own text never
// goes in. An edited one without a file name empties the path.
void StoreListPath(const TitleDialog& dlg, QString& stored, const QString& shown)
{
  if (shown == ShownListPath(dlg, stored)) return;
  // An edited path is stored through StoredPath: "/x/code/a.txt" is kept whole, while "/x/other/"
  // is stored as "".
  stored = StoredPath(shown);
}

} // namespace

LedgerTypeFields TitleDialogFields(const TitleDialog& dlg, int row)
{
  // The row is clamped, so an out-of-range row shows the fields of type 0.
  const NoteRec& n = dlg.notes[static_cast<size_t>(Clamp(row))];
  LedgerTypeFields f;
  f.name = n.TitleName;
  f.titles = TitlesOf(n);
  f.useKamoku = ShownListPath(dlg, n.useKamoku);
  f.useTekiyou = ShownListPath(dlg, n.useTekiyou);
  f.nDepoCode = n.nDepoCode;
  f.nDepoKind = n.nDepoKind;
  f.nHojyoCode = n.nHojyoCode;
  return f;
}

void StoreTitleDialogRow(TitleDialog& dlg, const LedgerTypeFields& f)
{
  // The fields go into the cursor row, so they must be stored before the cursor is moved to
  // another row.
  NoteRec& n = dlg.notes[static_cast<size_t>(Clamp(dlg.cursor))];
  n.TitleName = f.name;
  // An empty name clears only the name. The titles, list paths and codes keep their stored values.
  if (f.name.isEmpty()) return;
  for (size_t i = 0; i < kNoteTitles.size(); ++i) n.*kNoteTitles[i] = f.titles[i];
  StoreListPath(dlg, n.useKamoku, f.useKamoku);
  StoreListPath(dlg, n.useTekiyou, f.useTekiyou);
  n.nDepoCode = f.nDepoCode;
  n.nDepoKind = f.nDepoKind;
  n.nHojyoCode = f.nHojyoCode;
}

TitleDialogResult TitleDialogOk(TitleDialog& dlg, const LedgerTypeFields& fields, NoteTable& notes,
                                const QString& dataFolder, Host& host)
{
  TitleDialogResult res;
  // The result starts as the opening type with closed false, so each early return keeps the dialog
  // open and the current type unchanged.
  res.current = dlg.startIndex;
  // The kamoku list is checked before the tekiyou list. Only the first missing file's message is
  // shown, and nothing has been stored yet.
  for (const auto& [path, message] : {std::pair{fields.useKamoku, LedgerTypesMsg::NoKamokuListFile},
                                      std::pair{fields.useTekiyou, LedgerTypesMsg::NoTekiyouListFile}}) {
    if (MissingListFile(path)) {
      host.beep();
      host.ShowMsg(message, mkWarning, mbOK, mdOk);
      return res;
    }
  }
  StoreTitleDialogRow(dlg, fields);
  NoteRec& chosen = dlg.notes[static_cast<size_t>(Clamp(dlg.cursor))];
  // A type without a name keeps its paths from the store, which left them alone.
  StoreListPath(dlg, chosen.useKamoku, fields.useKamoku);
  StoreListPath(dlg, chosen.useTekiyou, fields.useTekiyou);
  // The table is written before the question, so a No still leaves the edits in the file.
  WriteNoteTable(dlg.notes, dataFolder, host);
  if (dlg.cursor != dlg.startIndex) {
    if (host.ShowMsg(LedgerTypesMsg::AskChangeLedgerType, mkConfirm, mbYesNo, mdOkYes) == mrYes) {
      // Agreeing to switch to an unnamed type is refused after the write. The dialog stays open
      // with the edits already on file.
      if (chosen.TitleName.isEmpty()) {
        host.beep();
        host.ShowMsg(LedgerTypesMsg::EmptyLedgerTypeName, mkWarning, mbOK, mdOk);
        return res;
      }
      // Afterwards exactly one type has useNameFlg 1: the one under the cursor.
      for (NoteRec& n : dlg.notes) n.useNameFlg = 0;
      chosen.useNameFlg = 1;
      WriteNoteTable(dlg.notes, dataFolder, host);
      res.current = Clamp(dlg.cursor);
      res.changed = true;
    }
  }
  // What the file now holds is what the program goes on with.
  notes = dlg.notes;
  RereadNoteTable(notes, dataFolder, host);
  res.closed = true;
  return res;
}

void TitleDialogCancel(NoteTable& notes, const QString& dataFolder, Host& host)
{
  // The edits live only in the dialog's copy, so reading the file back restores the program's
  // table.
  RereadNoteTable(notes, dataFolder, host);
}

KoumokuDialog OpenKoumokuDialog(const QStringList& cashTitles, BankItemRec& brec, bool depositBook,
                                const QString& dataFolder, Host& host)
{
  // The file is read again first, so the deposit side opens with what the file holds, not with
  // titles an earlier cancel left in memory.
  RereadBankItemRec(brec, dataFolder, host);
  KoumokuDialog d;
  // Exactly thirteen cash titles are taken. A missing index gives an empty title through value(),
  // and only leading spaces are stripped: "  科目" becomes "科目".
  for (size_t i = 0; i < d.cash.size(); ++i) {
    QString t = cashTitles.value(static_cast<qsizetype>(i));
    qsizetype b = 0;
    while (b < t.size() && t.at(b) == u' ') ++b;
    d.cash[i] = t.mid(b);
  }
  d.deposit = TitlesOf(brec);
  d.depositShown = depositBook;
  return d;
}

const ColumnTitles& KoumokuFields(const KoumokuDialog& dlg)
{
  return dlg.depositShown ? dlg.deposit : dlg.cash;
}

QStringList KoumokuLabels(bool deposit)
{
  return {QStringLiteral("No"),       QStringLiteral("年月日"), QStringLiteral("科目ｺｰﾄﾞ"), QStringLiteral("科目"),
          QStringLiteral("補助ｺｰﾄﾞ"), QStringLiteral("部門ｺｰﾄﾞ"), QStringLiteral("摘要ｺｰﾄﾞ"), QStringLiteral("摘要"),
          QStringLiteral("定価"),     QStringLiteral("数量"),
          deposit ? QStringLiteral("預入れ金額") : QStringLiteral("収入金額"),
          deposit ? QStringLiteral("払戻し金額") : QStringLiteral("支出金額"), QStringLiteral("差引残高")};
}

void KoumokuSwitch(KoumokuDialog& dlg, const ColumnTitles& shown, bool toDeposit)
{
  // Pressing the side already shown changes nothing.
  if (toDeposit == dlg.depositShown) return;
  if (dlg.depositShown) {
    dlg.deposit = shown;
    // Leaving the deposit side marks it, so Cancel still puts its edited titles into the in-memory
    // record. Leaving the cash side sets no such mark.
    dlg.depositLeft = true;
  } else {
    dlg.cash = shown;
  }
  dlg.depositShown = toDeposit;
}

bool KoumokuOk(KoumokuDialog& dlg, const ColumnTitles& shown, BankItemRec& brec, const QString& dataFolder, Host& host)
{
  (dlg.depositShown ? dlg.deposit : dlg.cash) = shown;
  SetTitles(brec, dlg.deposit);
  return WriteBankItemRec(brec, dataFolder, host);
}

void KoumokuCancel(const KoumokuDialog& dlg, BankItemRec& brec)
{
  // Without a switch away from the deposit side, the record keeps the titles read at opening.
  if (dlg.depositLeft) SetTitles(brec, dlg.deposit);
}
