/*
 * Keeps the bank account records of sys.kouza in gKouza.txt in the data folder, nine lines per
 * record. A missing file gets three sample accounts, written unless the folder is read-only;
 * records from before version 190 get default flags. Read and write failures are shown through the
 * host and return false.
 */
#include "settings/bankaccounts.h"

#include <QFileInfo>

#include <QFile>

#include "common/codec.h"
#include "common/host.h"
#include "settings/bankaccounts_messages.h"
#include "settings/systemfiles.h"
#include "settings/linefile.h"

namespace {

constexpr int kKouzaListLen = 30;

// Every record is written with its ninth line: a version before 190 would have it skipped.
int WrittenVersion(const SystemFiles& sys)
{
  return sys.com.gVersion < 190 ? kVersionNumber : sys.com.gVersion;
}

// "1" and 28 "0": the flags of an account written before version 190 and of a new file.
QString DefaultKouzaList()
{
  return QStringLiteral("1") + QString(28, u'0');
}

} // namespace

std::array<KouzaRec, 3> SampleKouza()
{
  auto rec = [](const char16_t* code, const char16_t* name, const char16_t* depoCode, const char16_t* kind,
                const char16_t* zan) {
    KouzaRec r;
    r.yCode = QString::fromUtf16(code);
    r.yKouzaName = QString::fromUtf16(name);
    r.yDepoCode = QString::fromUtf16(depoCode);
    r.yDepoKind = QString::fromUtf16(kind);
    r.yKouzaZan = QString::fromUtf16(zan);
    r.yCheck = QStringLiteral("確定");
    r.dmystr = QStringLiteral("testString");
    r.yKouzaList = DefaultKouzaList();
    return r;
  };
  return {rec(u"01", u"ＡＢＣ銀行普通", u"131", u"普通預金", u"311800"),
          rec(u"02", u"つばめ銀行当座", u"121", u"当座預金", u"56000"),
          rec(u"03", u"かもめ信用金庫定期", u"141", u"定期預金", u"1590394")};
}

QString KouzaFilePath(const SystemFiles& sys)
{
  return sys.dataFolder + QStringLiteral("/gKouza.txt");
}

bool WriteKouzaFile(SystemFiles& sys)
{
  QStringList lines;
  // Nine lines per record: the six texts, the version, dmystr and the flag list.
  lines.reserve(kKouzaCount * 9);
  const QString version = QString::number(WrittenVersion(sys));
  for (const KouzaRec& k : sys.kouza) {
    for (const QString* t : {&k.yCode, &k.yKouzaName, &k.yDepoCode, &k.yDepoKind, &k.yKouzaZan, &k.yCheck})
      lines << OneLine(*t);
    // Flags beyond 30 characters are not written.
    lines << version << OneLine(k.dmystr) << OneLine(k.yKouzaList.left(kKouzaListLen));
  }
  const TextFileResult r = WriteTextLines(KouzaFilePath(sys), lines);
  if (!r.ok) sys.host.ShowMsg(WriteFaultMessage(BankAccountsMsg::KouzaWriteError, r), mkError, mbOK, mdOk);
  return r.ok;
}

bool ReadKouzaFile(SystemFiles& sys)
{
  const QString path = KouzaFilePath(sys);
  if (!QFile::exists(path)) {
    const std::array<KouzaRec, 3> samples = SampleKouza();
    for (int i = 0; i < kKouzaCount; ++i) {
      KouzaRec& k = sys.kouza[static_cast<size_t>(i)];
      // Records past the third keep their fields; only their version and flags are reset.
      if (i < 3) k = samples[static_cast<size_t>(i)];
      k.yVersion = WrittenVersion(sys);
      k.yKouzaList = DefaultKouzaList();
    }
    // A read-only data folder counts as success with nothing written.
    return sys.dataFolderReadOnly || WriteKouzaFile(sys);
  }
  LineFileReader in(path);
  for (KouzaRec& k : sys.kouza) {
    for (QString* t : {&k.yCode, &k.yKouzaName, &k.yDepoCode, &k.yDepoKind, &k.yKouzaZan, &k.yCheck}) in.readText(t);
    in.readInt(&k.yVersion);
    in.readText(&k.dmystr);
    // A record from before version 190 has no flag line, so none is read; the default flags take
    // their first character from useWareki().
    if (in.ok() && k.yVersion < 190) {
      k.yKouzaList = DefaultKouzaList();
      k.yKouzaList[0] = sys.com.useWareki();
    } else if (in.readText(&k.yKouzaList)) {
      k.yKouzaList.truncate(kKouzaListLen);
    }
    // A failure stops at this record: earlier ones keep what was read, later ones their old
    // values.
    if (!in.ok()) {
      sys.host.ShowMsg(ReadFaultMessage(BankAccountsMsg::KouzaOpenError, in, path, !sys.dataFolderReadOnly), mkError,
                       mbOK, mdOk);
      return false;
    }
  }
  return true;
}

QStringList BankAccountNames(const SystemFiles& sys)
{
  QStringList names;
  for (const KouzaRec& k : sys.kouza) {
    // Records without a name are skipped, so a position in this list need not match the record's
    // index.
    if (!k.yKouzaName.isEmpty()) names.append(k.yKouzaName);
  }
  return names;
}

void ReadBankAccountsIfPresent(SystemFiles& sys)
{
  // No samples are made when the file is absent; a read failure has already shown its message.
  if (QFileInfo::exists(KouzaFilePath(sys))) ReadKouzaFile(sys);
}
