/*
 * Sets up the folder all data lives in and the first run that fills it. TakeDataDirOption or
 * DefaultDataFolder give the folder. CheckDataFolder runs before the settings are read; it treats
 * a missing settings file as a new set-up and makes the subfolders. InstallSamples then copies the
 * samples compiled into the resources to the places SampleTarget names and picks the first ledger
 * to open. CommandIni and CommandDel both delete ZedaVad.ini: the first rebuilds it at once with a
 * few values kept, the second leaves it gone.
 */
#include "settings/datafolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "common/codec.h"
#include "common/filecase.h"
#include "common/host.h"
#include "settings/systemfiles.h"
#include "settings/comfile.h"
#include "settings/datafolder_messages.h"

// The samples live in penmoor_core, a static library: referencing the initialiser keeps them.
static void InitSampleResources()
{
  Q_INIT_RESOURCE(samples);
}

namespace {

// These are the two sample ledgers in ViraDad. InstallSamples opens the yearly one when
// closingMode is '0', otherwise the monthly one.
const QString kSampleYear = QStringLiteral("令和１(年締用).csv");
const QString kSampleMonth = QStringLiteral("令和１(月締用).csv");

QString Sub(const SystemFiles& sys, const QString& name)
{
  return sys.dataFolder + u'/' + name;
}

// Sample accounts named in the shipped account list: their deposit books go to BankBox.
QStringList SampleAccountNames()
{
  QFile f(QStringLiteral(":/samples/tmpkouza.txt"));
  // A missing or undecodable account list gives no names, so every sample .csv then goes to
  // ViraDad.
  if (!f.open(QIODevice::ReadOnly)) return {};
  QString text;
  if (!FromCp932(f.readAll(), &text)) return {};
  const QStringList lines = SplitLines(text);
  QStringList names;
  // Line 2 of each 9-line record is the account name.
  for (qsizetype i = 1; i < lines.size(); i += 9) {
    // Empty names, meaning free slots, are skipped.
    if (!lines.at(i).isEmpty()) names << lines.at(i);
  }
  return names;
}

// Copies a resource to a plain writable file (QFile::copy would keep the resource's read-only mode).
bool CopyResource(const QString& resource, const QString& target)
{
  QFile f(resource);
  // A resource that cannot be opened gives false without touching the target.
  if (!f.open(QIODevice::ReadOnly)) return false;
  return WriteBytesAtomic(target, f.readAll()).ok;
}

} // namespace

QString DefaultDataFolder()
{
  return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/zozuZU");
}

QString TakeDataDirOption(QStringList& args, QString* error)
{
  const QString opt = QStringLiteral("--data-dir");
  QString dir;
  // Only the first occurrence is taken; later ones stay in args.
  for (qsizetype i = 0; i < args.size(); ++i) {
    const QString& a = args.at(i);
    if (a == opt) {
      // The option given as the last argument, or followed by an empty one, is an error. Only the
      // option itself is removed, and empty is returned.
      if (i + 1 >= args.size() || args.at(i + 1).isEmpty()) {
        if (error) *error = DataFolderMsg::DataDirOptionEmpty;
        args.remove(i);
        return {};
      }
      dir = args.at(i + 1);
      args.remove(i, 2);
      break;
    }
    // This handles the --data-dir=DIR form. A bare "--data-dir=" is removed and reported.
    if (a.startsWith(opt + u'=')) {
      dir = a.mid(opt.size() + 1);
      args.remove(i);
      if (dir.isEmpty()) {
        if (error) *error = DataFolderMsg::DataDirOptionEmpty;
        return {};
      }
      break;
    }
  }
  if (dir.isEmpty()) return {};
  // Run from /work, "--data-dir data" gives "/work/data". cleanPath drops "." and ".." parts.
  return QDir::cleanPath(QFileInfo(dir).absoluteFilePath());
}

bool CheckDataFolder(SystemFiles& sys, bool* newSetup)
{
  *newSetup = false;
  QDir root(sys.dataFolder);
  // A missing folder is made, and only a failure to make it stops the start.
  if (!root.exists() && !QDir().mkpath(sys.dataFolder)) {
    sys.host.ShowMsg(DataFolderMsg::DataFolderMissing.arg(QDir::toNativeSeparators(sys.dataFolder)), mkError, mbOK,
                     mdOk);
    return false;
  }
  *newSetup = !QFile::exists(ComFilePath(sys));
  // What an installation would have made: the folders the samples go into.
  if (*newSetup) {
    for (const QString& d : {kViraDad, kBankBox, kDuzeDive}) QDir().mkpath(Sub(sys, d));
  }
  const QString vira = Sub(sys, kViraDad);
  // ViraDad must exist on every start. For an existing set-up it is not made here.
  if (!QFileInfo(vira).isDir()) {
    sys.host.ShowMsg(DataFolderMsg::ViraDadMissing.arg(QDir::toNativeSeparators(vira)), mkError, mbOK, mdOk);
    return false;
  }
  return true;
}

void MakeDataFolders(SystemFiles& sys)
{
  const QString vira = Sub(sys, kViraDad);
  // DataDir and BankDir change only when this call made the folder. An existing folder leaves them
  // as read from the settings.
  if (!QFileInfo::exists(vira) && QDir().mkpath(vira)) sys.com.DataDir = vira;
  const QString bank = Sub(sys, kBankBox);
  if (!QFileInfo::exists(bank) && QDir().mkpath(bank)) sys.com.BankDir = bank;
}

QString SampleTarget(const QString& resourceName, const QStringList& sampleAccounts)
{
  // Matching ignores case, but the result keeps the standard folder spelling and the rest of the
  // name as given: "viradad/a.csv" becomes "ViraDad/a.csv".
  const QString lower = resourceName.toLower();
  // Samples kept in a folder of the data folder's layout go to that folder.
  for (const QString& d : {kViraDad, kBankBox, kDuzeDive}) {
    if (lower.startsWith(d.toLower() + u'/')) return d + resourceName.mid(d.size());
  }
  // Resources in any other subfolder are not installed.
  if (resourceName.contains(u'/')) return {};
  // The shipped account list becomes gKouza.txt in the data folder itself.
  if (lower == QStringLiteral("tmpkouza.txt")) return QStringLiteral("gKouza.txt");
  if (lower == QStringLiteral("readme.txt")) return resourceName;
  if (lower.endsWith(QStringLiteral(".kmd")) || lower.endsWith(QStringLiteral(".tkd"))) return kDuzeDive + u'/' + resourceName;
  // A .csv named after a sample account is that account's deposit book and goes to BankBox;
  // "X.csv" with account "X" is one. Every other .csv goes to ViraDad.
  if (lower.endsWith(QStringLiteral(".csv"))) {
    const QString base = resourceName.left(resourceName.size() - 4);
    return (sampleAccounts.contains(base) ? kBankBox : kViraDad) + u'/' + resourceName;
  }
  // Anything else lands in the data folder under its own name.
  return resourceName;
}

bool InstallSamples(SystemFiles& sys, bool newSetup, QString* sampleName, const std::function<void()>& firstRunDialog)
{
  if (!newSetup) return false;
  // The dialog runs before anything is copied, and closingMode is read only after it.
  if (sys.com.PathName.isEmpty() && firstRunDialog) firstRunDialog();

  InitSampleResources();
  const QString duze = Sub(sys, kDuzeDive);
  // CodeDir points at DuzeDive only when that folder exists or could be made.
  if (QDir().mkpath(duze)) sys.com.CodeDir = duze;
  const QStringList accounts = SampleAccountNames();
  const QString prefix = QStringLiteral(":/samples/");
  QDirIterator it(prefix, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString resource = it.next();
    const QString name = resource.mid(prefix.size());
    const QString rel = SampleTarget(name, accounts);
    if (rel.isEmpty()) continue;
    const QString target = Sub(sys, rel);
    // Each target's parent folder is made first, for samples in nested folders.
    QDir().mkpath(QFileInfo(target).absolutePath());
    // The read-me is always refreshed; nothing the user already has is replaced.
    const bool overwrite = rel.compare(QStringLiteral("Readme.txt"), Qt::CaseInsensitive) == 0;
    // A file already there under any letter case is kept.
    if (!overwrite && !ExistingPathIgnoringCase(target).isEmpty()) continue;
    CopyResource(resource, target); // a failed copy is not reported: the sample is simply missing
  }

  // A sample is chosen to open only when no ledger path is stored; DataDir and PathName then point
  // at it.
  if (sys.com.PathName.isEmpty()) {
    *sampleName = sys.com.closingMode() == u'0' ? kSampleYear : kSampleMonth;
    sys.com.DataDir = Sub(sys, kViraDad);
    sys.com.PathName = sys.com.DataDir + u'/' + *sampleName;
  }
  sys.host.ShowMsg(DataFolderMsg::FirstRunHint, mkInfo, mbOK, mdOk);
  return true;
}

bool CommandIni(SystemFiles& sys, bool& SaveOn, const std::function<void()>& convertAndSave)
{
  // Refused while the open ledger has unsaved changes.
  if (SaveOn) {
    sys.host.ShowMsg(DataFolderMsg::IniSaveFirst, mkWarning, mbOK, mdOk);
    return false;
  }
  if (sys.host.ShowMsg(DataFolderMsg::IniAsk, mkConfirm, mbOKCancel, mdOk) != mrOk) return false;
  // These four values are copied out before the settings are rebuilt and put back afterwards.
  const QString userName = sys.com.pUserName;
  const QString sectCode = sys.com.pSectCode;
  const QString sectionName = sys.com.pSectionName;
  const QString pathName = sys.com.PathName;
  const QString ini = ComFilePath(sys);
  // A settings file that cannot be deleted stops the reset with nothing changed.
  if (QFile::exists(ini) && !QFile::remove(ini)) {
    sys.host.ShowMsg(DataFolderMsg::IniDeleteFailed.arg(QDir::toNativeSeparators(ini)), mkError, mbOK, mdOk);
    return false;
  }
  const QString fontName = sys.com.FoName;
  const int fontSize = sys.com.FoSize;
  // With the file gone, ReadComFile takes its missing-file path and loads the defaults with the
  // current screen font.
  ReadComFile(sys, fontName, fontSize);
  sys.com.pUserName = userName;
  sys.com.pSectCode = sectCode;
  sys.com.pSectionName = sectionName;
  sys.com.PathName = pathName;
  // Made anew at once: without it the next start would take this folder for a new one.
  if (!WriteComFile(sys)) return false;
  if (convertAndSave) convertAndSave();
  // SaveOn is cleared only after convertAndSave has run.
  SaveOn = false;
  sys.host.ShowMsg(DataFolderMsg::IniDone, mkInfo, mbOK, mdOk);
  return true;
}

bool CommandDel(SystemFiles& sys, bool SaveOn)
{
  if (SaveOn) {
    sys.host.ShowMsg(DataFolderMsg::DelSaveFirst, mkWarning, mbOK, mdOk);
    return false;
  }
  if (sys.host.ShowMsg(DataFolderMsg::DelAsk, mkConfirm, mbOKCancel, mdOk) != mrOk) return false;
  const QString ini = ComFilePath(sys);
  // With no settings file there is nothing to delete, so this returns false with no message.
  if (!QFile::exists(ini)) return false;
  // Unlike CommandIni, nothing is written again, so the next start is a first run.
  if (!QFile::remove(ini)) {
    sys.host.ShowMsg(DataFolderMsg::DelFailed.arg(QDir::toNativeSeparators(ini)), mkError, mbOK, mdOk);
    return false;
  }
  sys.host.ShowMsg(DataFolderMsg::DelDone, mkInfo, mbOK, mdOk);
  return true;
}
