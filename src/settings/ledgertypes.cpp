/*
 * Reads and writes the two line-ordered files behind the ledger types: a table of 50 ledger-type
 * records, and one record of deposit-book column titles. A ledger-type record is four integer
 * lines and then 23 text lines. The deposit record is 14 text lines. Both readers and writers walk
 * the same field-pointer tables in order, so one table defines both the read and the write layout.
 * Version gates let a reader skip the heading lines an older file lacks. Below version 140 the
 * readers fill in the price and quantity headings and write the file back in the full layout,
 * unless the folder is read-only.
 */
#include "settings/ledgertypes.h"

#include <QFile>

#include "common/codec.h"
#include "common/host.h"
#include "settings/systemfiles.h"
#include "settings/ledgertypes_messages.h"
#include "settings/linefile.h"

namespace {

// Version gates of the heading lines: files up to 117 lack the memo and department headings,
// files before 140 the price and quantity headings.
enum class Since { Always, V118, V140 };

// Worked values: version 117 is false for V118 and V140; 118 is true for V118 but false for V140;
// 140 is true for both. The final return is reached only by a value outside the enum.
bool HasLine(Since since, int version)
{
  switch (since) {
  case Since::Always: return true;
  case Since::V118: return version > 117;
  case Since::V140: return version >= 140;
  }
  return true;
}

// Pairs a pointer-to-member with the version that introduced its line. The position in kNoteTexts
// is the line's position in the file, so moving an entry changes the layout and misreads existing
// files.
struct NoteText {
  QString NoteRec::*field;
  Since since;
};

// The 23 text lines of a ledger-type record, in file order.
const std::array<NoteText, 23> kNoteTexts = {{
  {&NoteRec::nCode, Since::Always},     {&NoteRec::TitleName, Since::Always},
  {&NoteRec::nDepoCode, Since::Always}, {&NoteRec::nDepoKind, Since::Always},
  {&NoteRec::nKouzaZan, Since::Always}, {&NoteRec::nCheck, Since::Always},
  {&NoteRec::NoTxt, Since::Always},     {&NoteRec::ymdTxt, Since::Always},
  {&NoteRec::kcodeTxt, Since::Always},  {&NoteRec::kamokuTxt, Since::Always},
  {&NoteRec::hcodeTxt, Since::V118},    {&NoteRec::bcodeTxt, Since::V118},
  {&NoteRec::tcodeTxt, Since::Always},  {&NoteRec::tekiyouTxt, Since::Always},
  {&NoteRec::teikaTxt, Since::V140},    {&NoteRec::sryouTxt, Since::V140},
  {&NoteRec::inkinTxt, Since::Always},  {&NoteRec::outkinTxt, Since::Always},
  {&NoteRec::zanTxt, Since::Always},    {&NoteRec::useKamoku, Since::Always},
  {&NoteRec::useTekiyou, Since::Always}, {&NoteRec::nHojyoCode, Since::Always},
  {&NoteRec::ndmystr, Since::Always},
}};

struct BankItemText {
  QString BankItemRec::*field;
  Since since;
};

// Same role as kNoteTexts for BankItem.ini, which has no integer lines: the 13 headings in column
// order, then bDmyTxt.
const std::array<BankItemText, 14> kBankItemTexts = {{
  {&BankItemRec::bNoTxt, Since::Always},     {&BankItemRec::bYmdTxt, Since::Always},
  {&BankItemRec::bKcodeTxt, Since::Always},  {&BankItemRec::bKamokuTxt, Since::Always},
  {&BankItemRec::bHcodeTxt, Since::V118},    {&BankItemRec::bBcodeTxt, Since::V118},
  {&BankItemRec::bTcodeTxt, Since::Always},  {&BankItemRec::bTekiyouTxt, Since::Always},
  {&BankItemRec::bTeikaTxt, Since::V140},    {&BankItemRec::bSryouTxt, Since::V140},
  {&BankItemRec::bInkinTxt, Since::Always},  {&BankItemRec::bOutkinTxt, Since::Always},
  {&BankItemRec::bZanTxt, Since::Always},    {&BankItemRec::bDmyTxt, Since::Always},
}};

// The error-kind, single-OK message the sys-based readers use; the table-based functions call
// host.ShowMsg with the same arguments directly.
void ShowOk(SystemFiles& sys, const QString& text)
{
  sys.host.ShowMsg(text, mkError, mbOK, mdOk);
}

} // namespace

// Picks the 13 heading texts out of the record in ledger column order 0..12, which is also their
// relative order in the file, leaving out the code, path and spare fields.
std::array<QString, 13> NoteRec::headings() const
{
  return {NoTxt, ymdTxt, kcodeTxt, kamokuTxt, hcodeTxt, bcodeTxt, tcodeTxt,
          tekiyouTxt, teikaTxt, sryouTxt, inkinTxt, outkinTxt, zanTxt};
}

std::array<QString, 13> BankItemRec::headings() const
{
  return {bNoTxt, bYmdTxt, bKcodeTxt, bKamokuTxt, bHcodeTxt, bBcodeTxt, bTcodeTxt,
          bTekiyouTxt, bTeikaTxt, bSryouTxt, bInkinTxt, bOutkinTxt, bZanTxt};
}

// Every slot gets list paths under dataFolder; only slots 0 to 2 get nCode "01" and a title, so
// slots 3 to 49 are free. Slot 1 also overrides three headings. Each other field keeps NoteRec's
// initializer, including useNameFlg 1 in every slot, so FindNoteIndex with an empty name picks
// slot 0.
NoteTable DefaultNoteTable(const QString& dataFolder)
{
  NoteTable t;
  for (NoteRec& n : t) {
    n.useKamoku = dataFolder + QStringLiteral("/DuzeDive/Kamoku3.kmd");
    n.useTekiyou = dataFolder + QStringLiteral("/DuzeDive/Tekiyou.tkd");
  }
  for (int i = 0; i < 3; ++i) t[static_cast<size_t>(i)].nCode = QStringLiteral("01");
  t[0].TitleName = QStringLiteral("現金出納帳");
  t[1].TitleName = QStringLiteral("子ども会会計帳");
  t[1].inkinTxt = QStringLiteral("収 入");
  t[1].outkinTxt = QStringLiteral("支 出");
  t[1].zanTxt = QStringLiteral("残 高");
  t[2].TitleName = QStringLiteral("町内会会計簿");
  return t;
}

QString NoteFilePath(const QString& dataFolder)
{
  return dataFolder + QStringLiteral("/NoteCom.ini");
}

QString BankItemFilePath(const QString& dataFolder)
{
  return dataFolder + QStringLiteral("/BankItem.ini");
}

QString NoteFilePath(const SystemFiles& sys) { return NoteFilePath(sys.dataFolder); }

QString BankItemFilePath(const SystemFiles& sys) { return BankItemFilePath(sys.dataFolder); }

// Each record becomes its four integers followed by all 23 text lines, with no version gate, so
// the file is always written in the full layout. OneLine turns line breaks in a text into spaces.
bool WriteNoteTable(const NoteTable& notes, const QString& dataFolder, Host& host)
{
  QStringList lines;
  // 27 lines per record (4 integers + 23 texts), 1350 in all.
  lines.reserve(kNoteCount * 27);
  for (const NoteRec& n : notes) {
    for (int v : {n.useNameFlg, n.dmyNote1, n.dmyNote2, n.dmyNote3}) lines << QString::number(v);
    for (const NoteText& t : kNoteTexts) lines << OneLine(n.*t.field);
  }
  const TextFileResult r = WriteTextLines(NoteFilePath(dataFolder), lines);
  if (!r.ok) host.ShowMsg(WriteFaultMessage(LedgerTypesMsg::NoteWriteError, r), mkError, mbOK, mdOk);
  return r.ok;
}

bool WriteNoteFile(SystemFiles& sys) { return WriteNoteTable(sys.notes, sys.dataFolder, sys.host); }

// Reads every line with no version gate, into a copy that is assigned back only when all 50
// records read without a fault. A file that ends early still counts as read: later records get
// flags of 0 and empty texts. A missing file fails with CannotOpen at the first record and is
// reported.
bool RereadNoteTable(NoteTable& notes, const QString& dataFolder, Host& host)
{
  const QString path = NoteFilePath(dataFolder);
  NoteTable read = notes;
  LineFileReader in(path);
  for (NoteRec& n : read) {
    for (int* v : {&n.useNameFlg, &n.dmyNote1, &n.dmyNote2, &n.dmyNote3}) in.readInt(v);
    for (const NoteText& t : kNoteTexts) in.readText(&(n.*t.field));
    if (!in.ok()) {
      host.ShowMsg(ReadFaultMessage(LedgerTypesMsg::NoteOpenError, in, path), mkError, mbOK, mdOk);
      return false;
    }
  }
  notes = read;
  return true;
}

bool ReadNoteFile(SystemFiles& sys)
{
  const QString path = NoteFilePath(sys);
  const int version = sys.com.gVersion;
  // A missing file gives the default table. It is written first, and then, below version 140,
  // BankItem.ini is read so its upgrade still runs. Both results must be true.
  if (!QFile::exists(path)) {
    sys.notes = DefaultNoteTable(sys.dataFolder);
    const bool written = sys.dataFolderReadOnly || WriteNoteFile(sys);
    // The deposit-book titles of an older folder still want their upgrade.
    return (version >= 140 || ReadBankItemFile(sys)) && written;
  }
  LineFileReader in(path);
  // Reads straight into sys.notes, so records read before a fault keep their new values.
  for (NoteRec& n : sys.notes) {
    for (int* v : {&n.useNameFlg, &n.dmyNote1, &n.dmyNote2, &n.dmyNote3}) in.readInt(v);
    for (const NoteText& t : kNoteTexts) {
      // A skipped line leaves the field as it was in sys.notes. Example: version 117 reads 19 of
      // the 23 text lines, skipping the memo, department, price and quantity headings.
      if (HasLine(t.since, version)) in.readText(&(n.*t.field));
    }
    if (!in.ok()) {
      // In a read-only folder keepCopy is false, so no .bad copy is made there.
      ShowOk(sys, ReadFaultMessage(LedgerTypesMsg::NoteOpenError, in, path, !sys.dataFolderReadOnly));
      return false;
    }
  }
  // The price and quantity lines were skipped in every file below 140, so all 50 records get these
  // texts. The write-back makes the file full-layout, and BankItem.ini is read for the same
  // upgrade.
  if (version < 140) {
    for (NoteRec& n : sys.notes) {
      n.teikaTxt = QStringLiteral("価格");
      n.sryouTxt = QStringLiteral("数量");
    }
    const bool written = sys.dataFolderReadOnly || WriteNoteFile(sys);
    return ReadBankItemFile(sys) && written;
  }
  return true;
}

bool ReadNoteAndBankItemFiles(SystemFiles& sys)
{
  const bool notes = ReadNoteFile(sys);
  // Older than 140, ReadNoteFile has read and upgraded the titles already: read again with the
  // same version, the upgraded file would be taken for the old layout.
  if (sys.com.gVersion < 140) return notes;
  // ReadBankItemFile runs even when the ledger types failed; the result is true only if both
  // succeed.
  return ReadBankItemFile(sys) && notes;
}

// Writes all 14 lines regardless of gVersion, so the result is in the full layout.
bool WriteBankItemRec(const BankItemRec& brec, const QString& dataFolder, Host& host)
{
  QStringList lines;
  for (const BankItemText& t : kBankItemTexts) lines << OneLine(brec.*t.field);
  const TextFileResult r = WriteTextLines(BankItemFilePath(dataFolder), lines);
  if (!r.ok) host.ShowMsg(WriteFaultMessage(LedgerTypesMsg::BankItemWriteError, r), mkError, mbOK, mdOk);
  return r.ok;
}

bool WriteBankItemFile(SystemFiles& sys) { return WriteBankItemRec(sys.brec, sys.dataFolder, sys.host); }

// Unlike RereadNoteTable, a missing BankItem.ini is not an error: brec stays untouched and the
// call succeeds.
bool RereadBankItemRec(BankItemRec& brec, const QString& dataFolder, Host& host)
{
  const QString path = BankItemFilePath(dataFolder);
  if (!QFile::exists(path)) return true;
  BankItemRec read = brec;
  LineFileReader in(path);
  for (const BankItemText& t : kBankItemTexts) in.readText(&(read.*t.field));
  if (!in.ok()) {
    host.ShowMsg(ReadFaultMessage(LedgerTypesMsg::BankItemOpenError, in, path), mkError, mbOK, mdOk);
    return false;
  }
  brec = read;
  return true;
}

bool ReadBankItemFile(SystemFiles& sys)
{
  const QString path = BankItemFilePath(sys);
  // A missing file resets sys.brec to the member defaults and writes it out, unless the folder is
  // read-only.
  if (!QFile::exists(path)) {
    sys.brec = BankItemRec{};
    return sys.dataFolderReadOnly || WriteBankItemFile(sys);
  }
  const int version = sys.com.gVersion;
  LineFileReader in(path);
  for (const BankItemText& t : kBankItemTexts) {
    // Same gates as the ledger types: a skipped line keeps sys.brec's current value.
    if (HasLine(t.since, version)) in.readText(&(sys.brec.*t.field));
  }
  if (!in.ok()) {
    ShowOk(sys, ReadFaultMessage(LedgerTypesMsg::BankItemOpenError, in, path, !sys.dataFolderReadOnly));
    return false;
  }
  // Every file below 140 is rewritten, including 118 to 139 files whose memo and department lines
  // were read.
  if (version < 140) {
    sys.brec.bTeikaTxt = QStringLiteral("価格");
    sys.brec.bSryouTxt = QStringLiteral("数量");
    return sys.dataFolderReadOnly || WriteBankItemFile(sys);
  }
  return true;
}

// Scans from slot 0, and the first match wins, so duplicate titles resolve to the lowest slot. No
// match also gives 0, so a caller cannot tell "not found" from slot 0. Example: with the default
// table, an empty name matches slot 0, since all 50 flags are 1.
int FindNoteIndex(const SystemFiles& sys, const QString& typeName)
{
  for (int i = 0; i < kNoteCount; ++i) {
    const NoteRec& n = sys.notes[static_cast<size_t>(i)];
    if (typeName.isEmpty() ? n.useNameFlg == 1 : n.TitleName == typeName) return i;
  }
  return 0;
}

const NoteRec& NoteOf(const NoteTable& notes, int type)
{
  // Any index outside 0..49, such as -1 or 50, reads slot 0.
  return notes[static_cast<size_t>(type >= 0 && type < kNoteCount ? type : 0)];
}

// These wrappers inherit the slot-0 fallback of NoteOf and FindNoteIndex.
QString LedgerTypeTitle(const SystemFiles& sys, int type) { return NoteOf(sys.notes, type).TitleName; }
int FindLedgerType(const SystemFiles& sys, const QString& name) { return FindNoteIndex(sys, name); }
QString LedgerTypeNoTitle(const SystemFiles& sys, int type) { return NoteOf(sys.notes, type).NoTxt; }
QString LedgerTypeTekiyouList(const SystemFiles& sys, int type) { return NoteOf(sys.notes, type).useTekiyou; }
