#include "cli/ledgerjob.h"

#include <QFileInfo>
#include <QTextStream>

#include <cstdio>

#include "cli/cli_messages.h"
#include "common/codec.h"
#include "common/host.h"
#include "app/app.h"
#include "ledger/ledger.h"
#include "ledger/ledgerfile.h"
#include "ledger/lineformat.h"
#include "ledger/recalc.h"
#include "settings/comfile.h"
#include "settings/datafolder.h"
#include "settings/ledgertypes.h"

namespace {

// The settings of the data folder when it has them, the defaults otherwise. The data folder is
// only read: older files are upgraded in memory, missing ones are not created.
void LoadSettings(App& app, const QString& dataFolder)
{
  app.dataFolder = dataFolder;
  app.dataFolderReadOnly = true;
  ReadComFile(app, QString(), 0);
  if (app.com.DataDir.isEmpty()) app.com.DataDir = dataFolder + u'/' + kViraDad;
  if (app.com.BankDir.isEmpty()) app.com.BankDir = dataFolder + u'/' + kBankBox;
  if (app.com.CodeDir.isEmpty()) app.com.CodeDir = dataFolder + u'/' + kDuzeDive;
  ReadNoteAndBankItemFiles(app);
  ReadBankAccountsIfPresent(app);
}

// A deposit book lies in the deposit folder or is named after a bank account.
bool LooksLikeDepositBook(const App& app, const QString& path)
{
  const QFileInfo fi(path);
  if (QFileInfo(app.com.BankDir).absoluteFilePath() == fi.absolutePath()) return true;
  return BankAccountNames(app).contains(fi.completeBaseName());
}

} // namespace

int RunLedgerJob(const LedgerJob& job, App& app, Ledger& lg)
{
  Host& host = app.host;
  LoadSettings(app, job.dataFolder);
  const QFileInfo fi(job.ledger);
  if (!fi.isFile()) {
    host.ShowMsg(CliMsg::LedgerMissingHead + job.ledger + CliMsg::LedgerMissingTail, mkError, mbOK, mdOk);
    return kExitReadError;
  }
  const QString path = fi.absoluteFilePath();
  lg.tempDir = fi.absolutePath();
  lg.keepStartRows = false;
  if (LooksLikeDepositBook(app, path)) {
    lg.menus.Cash1 = false;
    lg.menus.Deposit1 = true;
    app.com.BankPathName = path;
    app.com.BankDir = fi.absolutePath();
  } else {
    app.com.PathName = path;
    app.com.DataDir = fi.absolutePath();
  }
  FileOpen1Execute(lg, app, FileOpen1Sender::Form1);
  if (lg.Sinki) return kExitReadError; // Open found nothing to read and made a new sheet

  // What a save does before it writes: recompute, collect the rows it warns about.
  if (ReCalc(lg, app)) return kExitReadError;
  const bool recalc = job.command == QStringLiteral("recalc");
  SaveRowChecks checks;
  QByteArray bytes;
  // The rows go straight into one buffer; check only wants the rows it collects.
  TextFileResult res = EncodeLedgerFile(lg, app, &checks, &bytes);
  ShowSaveWarnings(app, checks);

  if (recalc) {
    if (lg.partialRead) {
      host.ShowMsg(CliMsg::NotWritten, mkError, mbOK, mdOk);
      return kExitReadError;
    }
    if (res.ok) {
      if (job.output.isEmpty()) {
        if (std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout) !=
                static_cast<size_t>(bytes.size()) ||
            std::fflush(stdout) != 0)
          res.ok = false;
      } else {
        res = WriteBytesAtomic(job.output, bytes);
      }
    }
    if (!res.ok) {
      host.ShowMsg(res.error, mkError, mbOK, mdOk);
      return kExitReadError;
    }
  }
  return lg.readError ? kExitReadError : kExitOk;
}
