#include "cli/ledgerjob.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <algorithm>
#include <cstdio>

#include "analysis/sorting.h"
#include "analysis/tables.h"
#include "cli/cli_messages.h"
#include "common/codec.h"
#include "common/filecommit.h"
#include "common/host.h"
#include "app/app.h"
#include "ledger/ledger.h"
#include "ledger/ledgerfile.h"
#include "ledger/lineformat.h"
#include "ledger/recalc.h"
#include "settings/comfile.h"
#include "settings/datafolder.h"
#include "settings/ledgertypes.h"
#include "lists/listfile.h"
#include "lists/picklist.h"

namespace {

// A deposit book lies in the deposit folder or is named after a bank account.
bool LooksLikeDepositBook(const App& app, const QString& path)
{
  const QFileInfo fi(path);
  if (QFileInfo(app.com.BankDir).absoluteFilePath() == fi.absolutePath()) return true;
  return BankAccountNames(app).contains(fi.completeBaseName());
}

// Fields in the header line of the oldest layout a ledger file has.
constexpr int kFewestHeaderFields = 7;

// A line's cells hold a date (digits and points) or an amount where a ledger row has them.
bool LooksLikeLedgerRow(const QStringList& cells)
{
  const QString& d = cells.at(colDate);
  if (!d.isEmpty() && std::any_of(d.begin(), d.end(), [](QChar c) { return c.isDigit(); }) &&
      std::all_of(d.begin(), d.end(), [](QChar c) { return c == u'.' || c == u'/' || (c >= u'0' && c <= u'9'); }))
    return true;
  for (int c : {colIncome, colExpense, colBalance}) {
    const QString a = ColumnFormats::CommaCut(cells.at(c)).trimmed();
    if (!a.isEmpty() && Amount::tryParse(a)) return true;
  }
  return false;
}

// A file is taken for a ledger when its first line has the fields of a ledger's header or any of
// its lines is a ledger row. Only a file with neither is refused; a line that cannot be decoded
// is left to the reader, which names its fault.
bool LooksLikeLedgerFile(const QString& path)
{
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return true;
  for (bool first = true; !f.atEnd(); first = false) {
    QByteArray line = f.readLine();
    while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
    QString text;
    if (!FromCp932(line, &text)) return true;
    const QStringList fields = SplitLedgerLine(text);
    const int count = LedgerFieldCount(fields.size());
    if (first && count >= kFewestHeaderFields) return true;
    if (LooksLikeLedgerRow(MapLineLayout(fields, LayoutForFieldCount(count)))) return true;
  }
  return false;
}

// The subject list the ledger's type uses, in the order its pick list shows it.
QList<ListEntry> PickOrderSubjects(App& app, const Ledger& lg)
{
  LoadedList list;
  return SubjectsInPickOrder(list, app.com, KamokuListPath(app.com, app.notes, app.dataFolder, lg.ledgerType), app.host);
}

// Runs the sort or table of the job on the open sheet. The exit code when it did not come about;
// `computed`: the command's own recomputation is the last change to the sheet.
int RunAnalysis(const LedgerJob& job, App& app, Ledger& lg, bool* computed)
{
  Host& host = app.host;
  if (job.command == QStringLiteral("sort")) {
    if (job.sortBy == QStringLiteral("subject")) {
      KamokuSortClick(lg, app);
      return lg.menus.KamokuSort ? kExitOk : kExitReadError;
    }
    // Every row: the block from row 1 to the row above the grand total row.
    lg.lno = 1;
    lg.selection = GridSelection{colDate, 1, colSign, std::max(1, lg.maxl - 1)};
    *computed = ymdSortClick(lg, app);
    return lg.sortData ? kExitOk : kExitReadError;
  }
  bool shown = false;
  if (job.criterion == QStringLiteral("subject")) {
    shown = KamokuSerchTable(lg, app, job.value);
  } else if (job.criterion == QStringLiteral("description")) {
    shown = TekiyouSerchTable(lg, app, job.value);
  } else if (job.criterion == QStringLiteral("search")) {
    shown = TSerchTable(lg, app, job.value);
  } else if (job.criterion == QStringLiteral("dates")) {
    // Western dates, whatever form the ledger writes its dates in: the rows' Western-year signs.
    auto sign = [](const QDate& d) { return qint64(d.year()) * 10000 + d.month() * 100 + d.day(); };
    shown = ymdSerchTableOfSigns(lg, app, sign(job.datesFrom), sign(job.datesTo));
  } else {
    const QStringList accounts = BankAccountNames(app);
    for (const QString& name : job.joins) {
      if (!accounts.contains(name)) {
        host.ShowMsg(CliMsg::NoSuchAccount.arg(name), mkError, mbOK, mdOk);
        return kExitUsage;
      }
    }
    const QList<ListEntry> subjects = PickOrderSubjects(app, lg);
    const AllSubjectsResult r = job.joins.isEmpty()
                                    ? kamokuAllTable(lg, app, subjects, true, true)
                                    : KamokuAllGYTable(lg, app, subjects, FileSelection{job.joins, false});
    // No subject with an amount: the table says nothing, the batch must.
    if (r == AllSubjectsResult::NoAmounts) host.ShowMsg(CliMsg::NoSubjectTotals, mkInfo, mbOK, mdOk);
    shown = r == AllSubjectsResult::Shown;
  }
  return shown ? kExitOk : kExitReadError;
}

// check of a data folder (one holding the settings file or a save's journal): a save of several
// files cut short there is reported, not repaired, so the batch writes nothing in the data folder;
// the program repairs it at its next start. -1 when `folder` is no data folder.
int CheckDataFolderSaves(App& app, const QString& folder)
{
  const CommitRecovery r = InterruptedCommits(folder);
  SystemFiles named(app.host);
  named.dataFolder = folder;
  if (r.finished.isEmpty() && r.restored.isEmpty() && r.unresolved.isEmpty())
    return QFileInfo(ComFilePath(named)).isFile() ? kExitOk : -1;
  if (!r.finished.isEmpty())
    app.host.ShowMsg(CliMsg::InterruptedToFinish.arg(r.finished.join(u'\n')), mkWarning, mbOK, mdOk);
  if (!r.restored.isEmpty())
    app.host.ShowMsg(CliMsg::InterruptedToRestore.arg(r.restored.join(u'\n')), mkWarning, mbOK, mdOk);
  if (!r.unresolved.isEmpty())
    app.host.ShowMsg(CliMsg::InterruptedUnreadable.arg(r.unresolved.join(u'\n')), mkError, mbOK, mdOk);
  return kExitReadError;
}

} // namespace

QString UsageOf(const QStringList& lines)
{
  QString text = lines.join(u'\n');
  text.replace(QStringLiteral("\n"), u'\n' + CliMsg::UsageIndent);
  return CliMsg::UsageLead + text;
}

QString ProgramUsage()
{
  return UsageOf({CliMsg::UsageRecalc, CliMsg::UsageCheck, CliMsg::UsageCheckFolder, CliMsg::UsageSort,
                  CliMsg::UsageTable, CliMsg::UsageHolidays, CliMsg::UsageHelp});
}

void LoadSettingsReadOnly(App& app, const QString& dataFolder)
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

int RunLedgerJob(const LedgerJob& job, App& app, Ledger& lg)
{
  Host& host = app.host;
  LoadSettingsReadOnly(app, job.dataFolder);
  const QFileInfo fi(job.ledger);
  if (job.command == QStringLiteral("check") && fi.isDir()) {
    if (const int code = CheckDataFolderSaves(app, fi.absoluteFilePath()); code >= 0) return code;
  }
  if (!fi.isFile()) {
    const QString notAFile = NotAFileMessage(job.ledger);
    host.ShowMsg(notAFile.isEmpty() ? CliMsg::LedgerMissing.arg(job.ledger) : notAFile, mkError, mbOK, mdOk);
    return kExitReadError;
  }
  const QString path = fi.absoluteFilePath();
  if (!LooksLikeLedgerFile(path)) {
    host.ShowMsg(CliMsg::NotALedger.arg(job.ledger), mkError, mbOK, mdOk);
    return kExitReadError;
  }
  lg.tempDir = fi.absolutePath();
  // Nothing in a batch job goes back to the rows as loaded or undoes a command.
  lg.keepStartRows = false;
  lg.keepUndo = false;
  if (LooksLikeDepositBook(app, path)) {
    lg.deposit = true;
    app.com.BankPathName = path;
    app.com.BankDir = fi.absolutePath();
  } else {
    app.com.PathName = path;
    app.com.DataDir = fi.absolutePath();
  }
  FileOpen1Execute(lg, app, FileOpen1Sender::Form1);
  if (lg.Sinki) return kExitReadError; // Open found nothing to read and made a new sheet

  bool analysisComputed = false;
  if (job.command == QStringLiteral("sort") || job.command == QStringLiteral("table")) {
    // A file read only in part would give a table of part of the book.
    if (lg.partialRead || lg.readError) {
      host.ShowMsg(CliMsg::NotWritten, mkError, mbOK, mdOk);
      return kExitReadError;
    }
    const int code = RunAnalysis(job, app, lg, &analysisComputed);
    if (code != kExitOk) return code;
  }

  // What a save does before it writes (名前を付けて保存 as 上書き保存): recompute, collect the rows it
  // warns about. The sheet was recomputed as it was read; only a sort or a table has changed it
  // since, and a second run would only repeat its warnings. The date sort's own recomputation
  // stands when nothing changed the sheet after it.
  if (lg.recalcFault) return kExitReadError;
  if ((job.command == QStringLiteral("sort") || job.command == QStringLiteral("table")) && !analysisComputed) {
    if (ReCalc(lg, app)) return kExitReadError;
  }
  const bool recalc = job.command != QStringLiteral("check");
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
