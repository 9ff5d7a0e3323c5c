#include "settings/datafolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "common/codec.h"
#include "common/filecase.h"
#include "common/host.h"
#include "ledger/app.h"
#include "ledger/ledger.h"
#include "settings/comfile.h"
#include "settings/datafolder_messages.h"

// The samples live in penmoor_core, a static library: referencing the initialiser keeps them.
static void InitSampleResources()
{
  Q_INIT_RESOURCE(samples);
}

namespace {

const QString kSampleYear = QStringLiteral("令和１(年締用).csv");
const QString kSampleMonth = QStringLiteral("令和１(月締用).csv");

QString Sub(const App& app, const QString& name)
{
  return app.dataFolder + u'/' + name;
}

// Sample accounts named in the shipped account list: their deposit books go to BankBox.
QStringList SampleAccountNames()
{
  QFile f(QStringLiteral(":/samples/tmpkouza.txt"));
  if (!f.open(QIODevice::ReadOnly)) return {};
  QString text;
  if (!FromCp932(f.readAll(), &text)) return {};
  const QStringList lines = SplitLines(text);
  QStringList names;
  // Line 2 of each 9-line record is the account name.
  for (qsizetype i = 1; i < lines.size(); i += 9) {
    if (!lines.at(i).isEmpty()) names << lines.at(i);
  }
  return names;
}

// Copies a resource to a plain writable file (QFile::copy would keep the resource's read-only mode).
bool CopyResource(const QString& resource, const QString& target)
{
  QFile f(resource);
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
  for (qsizetype i = 0; i < args.size(); ++i) {
    const QString& a = args.at(i);
    if (a == opt) {
      if (i + 1 >= args.size() || args.at(i + 1).isEmpty()) {
        if (error) *error = kDataDirOptionEmpty;
        args.remove(i);
        return {};
      }
      dir = args.at(i + 1);
      args.remove(i, 2);
      break;
    }
    if (a.startsWith(opt + u'=')) {
      dir = a.mid(opt.size() + 1);
      args.remove(i);
      if (dir.isEmpty()) {
        if (error) *error = kDataDirOptionEmpty;
        return {};
      }
      break;
    }
  }
  if (dir.isEmpty()) return {};
  return QDir::cleanPath(QFileInfo(dir).absoluteFilePath());
}

bool CheckDataFolder(App& app)
{
  app.newSetup = false;
  QDir root(app.dataFolder);
  if (!root.exists() && !QDir().mkpath(app.dataFolder)) {
    app.host.ShowMsg(QDir::toNativeSeparators(app.dataFolder) + kDataFolderMissing, mkError, mbOK, mdOk);
    app.instError = true;
    return false;
  }
  app.newSetup = !QFile::exists(ComFilePath(app));
  // What an installation would have made: the folders the samples go into.
  if (app.newSetup) {
    for (const QString& d : {kViraDad, kBankBox, kDuzeDive}) QDir().mkpath(Sub(app, d));
  }
  const QString vira = Sub(app, kViraDad);
  if (!QFileInfo(vira).isDir()) {
    app.host.ShowMsg(QDir::toNativeSeparators(vira) + kViraDadMissing, mkError, mbOK, mdOk);
    app.instError = true;
    return false;
  }
  return true;
}

void MakeDataFolders(App& app)
{
  const QString vira = Sub(app, kViraDad);
  if (!QFileInfo::exists(vira) && QDir().mkpath(vira)) app.com.DataDir = vira;
  const QString bank = Sub(app, kBankBox);
  if (!QFileInfo::exists(bank) && QDir().mkpath(bank)) app.com.BankDir = bank;
}

QString SampleTarget(const QString& resourceName, const QStringList& sampleAccounts)
{
  const QString lower = resourceName.toLower();
  // Samples kept in a folder of the data folder's layout go to that folder.
  for (const QString& d : {kViraDad, kBankBox, kDuzeDive}) {
    if (lower.startsWith(d.toLower() + u'/')) return d + resourceName.mid(d.size());
  }
  if (resourceName.contains(u'/')) return {};
  if (lower == QStringLiteral("tmpkouza.txt")) return QStringLiteral("gKouza.txt");
  if (lower == QStringLiteral("readme.txt")) return resourceName;
  if (lower.endsWith(QStringLiteral(".kmd")) || lower.endsWith(QStringLiteral(".tkd"))) return kDuzeDive + u'/' + resourceName;
  if (lower.endsWith(QStringLiteral(".csv"))) {
    const QString base = resourceName.left(resourceName.size() - 4);
    return (sampleAccounts.contains(base) ? kBankBox : kViraDad) + u'/' + resourceName;
  }
  return resourceName;
}

bool InstallSamples(Ledger& ledger, App& app, const std::function<void()>& firstRunDialog)
{
  app.instFontSize = 0;
  if (!app.newSetup) return false;
  if (app.com.PathName.isEmpty() && firstRunDialog) firstRunDialog();

  InitSampleResources();
  const QString duze = Sub(app, kDuzeDive);
  if (QDir().mkpath(duze)) app.com.CodeDir = duze;
  const QStringList accounts = SampleAccountNames();
  const QString prefix = QStringLiteral(":/samples/");
  QDirIterator it(prefix, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString resource = it.next();
    const QString name = resource.mid(prefix.size());
    const QString rel = SampleTarget(name, accounts);
    if (rel.isEmpty()) continue;
    const QString target = Sub(app, rel);
    QDir().mkpath(QFileInfo(target).absolutePath());
    // The read-me is always refreshed; nothing the user already has is replaced.
    const bool overwrite = rel.compare(QStringLiteral("Readme.txt"), Qt::CaseInsensitive) == 0;
    if (!overwrite && !ExistingPathIgnoringCase(target).isEmpty()) continue;
    CopyResource(resource, target); // a failed copy is not reported: the sample is simply missing
  }

  if (app.com.PathName.isEmpty()) {
    ledger.SaveName = app.com.closingMode() == u'0' ? kSampleYear : kSampleMonth;
    app.com.DataDir = Sub(app, kViraDad);
    app.com.PathName = app.com.DataDir + u'/' + ledger.SaveName;
  }
  app.host.ShowMsg(kFirstRunHint, mkInfo, mbOK, mdOk);
  return true;
}

bool CommandIni(Ledger& ledger, App& app, const std::function<void()>& convertAndSave)
{
  if (ledger.SaveOn) {
    app.host.ShowMsg(kIniSaveFirst, mkWarning, mbOK, mdOk);
    return false;
  }
  if (app.host.ShowMsg(kIniAsk, mkConfirm, mbOKCancel, mdOk) != mrOk) return false;
  const QString userName = app.com.pUserName;
  const QString sectCode = app.com.pSectCode;
  const QString sectionName = app.com.pSectionName;
  const QString pathName = app.com.PathName;
  const QString ini = ComFilePath(app);
  if (QFile::exists(ini) && !QFile::remove(ini)) {
    app.host.ShowMsg(QDir::toNativeSeparators(ini) + kIniDeleteFailed, mkError, mbOK, mdOk);
    return false;
  }
  const QString fontName = app.com.FoName;
  const int fontSize = app.com.FoSize;
  ReadComFile(app, fontName, fontSize);
  app.com.pUserName = userName;
  app.com.pSectCode = sectCode;
  app.com.pSectionName = sectionName;
  app.com.PathName = pathName;
  // Made anew at once: without it the next start would take this folder for a new one.
  if (!WriteComFile(app)) return false;
  if (convertAndSave) convertAndSave();
  ledger.SaveOn = false;
  app.host.ShowMsg(kIniDone, mkInfo, mbOK, mdOk);
  return true;
}

bool CommandDel(Ledger& ledger, App& app)
{
  if (ledger.SaveOn) {
    app.host.ShowMsg(kDelSaveFirst, mkWarning, mbOK, mdOk);
    return false;
  }
  if (app.host.ShowMsg(kDelAsk, mkConfirm, mbOKCancel, mdOk) != mrOk) return false;
  const QString ini = ComFilePath(app);
  if (!QFile::exists(ini)) return false;
  if (!QFile::remove(ini)) {
    app.host.ShowMsg(QDir::toNativeSeparators(ini) + kDelFailed, mkError, mbOK, mdOk);
    return false;
  }
  app.host.ShowMsg(kDelDone, mkInfo, mbOK, mdOk);
  return true;
}
