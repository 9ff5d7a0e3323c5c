#pragma once
// The bank account list: 50 account slots kept in gKouza.txt, 9 lines per slot.
#include <QString>
#include <QStringList>
#include <array>

struct SystemFiles;

inline constexpr int kKouzaCount = 50;

// One account. An empty yKouzaName marks a free slot; the name is also its deposit book's file name.
struct KouzaRec {
  QString yCode;
  QString yKouzaName;
  QString yDepoCode;
  QString yDepoKind;
  QString yKouzaZan;             // plain number text
  QString yCheck;                // "確定" once saved
  int yVersion = 0;              // version of the program that last wrote the file
  QString dmystr;
  QString yKouzaList;            // per-account flags; position 1 is the account's useWareki

  bool operator==(const KouzaRec&) const = default;
};

using KouzaTable = std::array<KouzaRec, kKouzaCount>;

// The three sample accounts of a new list.
std::array<KouzaRec, 3> SampleKouza();

QString KouzaFilePath(const SystemFiles& sys);

// Fills sys.kouza from gKouza.txt. A missing file is created with the sample accounts in the first
// three slots (the table then holds what was written; with sys.dataFolderReadOnly it is only
// held). False when a message was shown.
bool ReadKouzaFile(SystemFiles& sys);
// Writes the 50 slots; line 7 of each is the settings' version (this program's when that one
// would leave out line 9, which is always written).
bool WriteKouzaFile(SystemFiles& sys);

// The names of the accounts in use, in slot order.
QStringList BankAccountNames(const SystemFiles& sys);
// Reads gKouza.txt when it exists.
void ReadBankAccountsIfPresent(SystemFiles& sys);
