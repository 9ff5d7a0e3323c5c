#pragma once
// Ledger types (NoteCom.ini, 50 slots) and the deposit-book column titles (BankItem.ini).
#include <QString>
#include <array>

struct SystemFiles;
class Host;

inline constexpr int kNoteCount = 50;

// One ledger type. An empty TitleName marks a free slot.
struct NoteRec {
  int useNameFlg = 1;
  int dmyNote1 = 0, dmyNote2 = 0, dmyNote3 = 0;
  QString nCode;
  QString TitleName;
  QString nDepoCode = QStringLiteral("111");
  QString nDepoKind = QStringLiteral("現金");
  QString nKouzaZan = QStringLiteral("0");
  QString nCheck;
  QString NoTxt = QStringLiteral("No");
  QString ymdTxt = QStringLiteral("年月日");
  QString kcodeTxt = QStringLiteral("Kｺｰﾄﾞ");
  QString kamokuTxt = QStringLiteral("科目");
  QString hcodeTxt = QStringLiteral("メモ");
  QString bcodeTxt = QStringLiteral("Bｺｰﾄﾞ");
  QString tcodeTxt = QStringLiteral("Tｺｰﾄﾞ");
  QString tekiyouTxt = QStringLiteral("摘  要");
  QString teikaTxt = QStringLiteral("価格");
  QString sryouTxt = QStringLiteral("数量");
  QString inkinTxt = QStringLiteral("収入金額");
  QString outkinTxt = QStringLiteral("支出金額");
  QString zanTxt = QStringLiteral("差引残高");
  QString useKamoku;
  QString useTekiyou;
  QString nHojyoCode;
  QString ndmystr;

  // Headings of ledger columns 0..12.
  std::array<QString, 13> headings() const;
  bool operator==(const NoteRec&) const = default;
};

using NoteTable = std::array<NoteRec, kNoteCount>;

// Column titles shared by every deposit book.
struct BankItemRec {
  QString bNoTxt = QStringLiteral("No");
  QString bYmdTxt = QStringLiteral("年月日");
  QString bKcodeTxt = QStringLiteral("Kｺｰﾄﾞ");
  QString bKamokuTxt = QStringLiteral("科目");
  QString bHcodeTxt = QStringLiteral("メモ");
  QString bBcodeTxt = QStringLiteral("Bｺｰﾄﾞ");
  QString bTcodeTxt = QStringLiteral("Tｺｰﾄﾞ");
  QString bTekiyouTxt = QStringLiteral("摘  要");
  QString bTeikaTxt = QStringLiteral("価格");
  QString bSryouTxt = QStringLiteral("数量");
  QString bInkinTxt = QStringLiteral("預入金額");
  QString bOutkinTxt = QStringLiteral("払戻金額");
  QString bZanTxt = QStringLiteral("差引残高");
  QString bDmyTxt;

  std::array<QString, 13> headings() const;
  bool operator==(const BankItemRec&) const = default;
};

// The 50 ledger types of a new NoteCom.ini; list paths lie below `dataFolder`.
NoteTable DefaultNoteTable(const QString& dataFolder);

QString NoteFilePath(const SystemFiles& sys);
QString BankItemFilePath(const SystemFiles& sys);
QString NoteFilePath(const QString& dataFolder);
QString BankItemFilePath(const QString& dataFolder);

// Writes the whole table (the whole record) atomically; a failure is shown and leaves the file as
// it was.
bool WriteNoteTable(const NoteTable& notes, const QString& dataFolder, Host& host);
bool WriteBankItemRec(const BankItemRec& brec, const QString& dataFolder, Host& host);
// Reads the file of the present layout again into `notes` (`brec`); a file that cannot be read
// whole is shown and leaves them as they were.
bool RereadNoteTable(NoteTable& notes, const QString& dataFolder, Host& host);
bool RereadBankItemRec(BankItemRec& brec, const QString& dataFolder, Host& host);

// Fill sys.notes from NoteCom.ini, creating the file with defaults when it is missing. Layouts of
// older versions follow sys.com.gVersion as it stands when called; files older than 140 are
// written back in the full layout, and BankItem.ini is then read and upgraded too. With
// sys.dataFolderReadOnly nothing is created or written: defaults and upgrades stay in memory.
// False when a message was shown.
bool ReadNoteFile(SystemFiles& sys);
bool WriteNoteFile(SystemFiles& sys);

// Same for sys.brec and BankItem.ini.
bool ReadBankItemFile(SystemFiles& sys);
bool WriteBankItemFile(SystemFiles& sys);

// Start-up: the ledger types and the deposit-book titles, each file read (and upgraded) once.
bool ReadNoteAndBankItemFiles(SystemFiles& sys);

// Index of the ledger type named `typeName` (slot 0 when none matches); an empty name takes the
// first slot whose useNameFlg is 1.
int FindNoteIndex(const SystemFiles& sys, const QString& typeName);

// The ledger type `type` (type 0 for one out of range) and its texts.
const NoteRec& NoteOf(const NoteTable& notes, int type);
QString LedgerTypeTitle(const SystemFiles& sys, int type);
// The type whose title is `name`; the type with useNameFlg 1 for an empty name; else 0.
int FindLedgerType(const SystemFiles& sys, const QString& name);
QString LedgerTypeNoTitle(const SystemFiles& sys, int type);
QString LedgerTypeTekiyouList(const SystemFiles& sys, int type);
