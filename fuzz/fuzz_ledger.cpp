// The ledger reader on arbitrary bytes: no crash, no sanitizer report, the file read never changes,
// and the sheet always ends on its grand total row within the row limit.
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "common/codec.h"
#include "app/app.h"
#include "ledger/ledger.h"
#include "ledger/ledgerfile.h"
#include "ledger/lineformat.h"
#include "ledger/recalc_messages.h"
#include "ledger/rowmark.h"
#include "scripted_host.h"
#include "settings/ledgertypes.h"

namespace {

QTemporaryDir* Dir()
{
  static QTemporaryDir* d = [] {
    static int argc = 1;
    static char name[] = "fuzz_ledger";
    static char* argv[] = {name, nullptr};
    new QCoreApplication(argc, argv);
    auto* t = new QTemporaryDir;
    QDir(t->path()).mkpath(QStringLiteral("ViraDad"));
    return t;
  }();
  return d;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  QTemporaryDir* dir = Dir();
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const QString path = dir->path() + QStringLiteral("/ViraDad/fuzz.csv");
  {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
    f.write(bytes);
  }
  ScriptedHost host;
  App app(host);
  app.dataFolder = dir->path();
  app.notes = DefaultNoteTable(dir->path());
  app.com.DataDir = dir->path() + QStringLiteral("/ViraDad");
  app.com.PathName = path;
  Ledger lg;
  FileOpen1Execute(lg, app, FileOpen1Sender::Form1);

  QFile f(path);
  if (!f.open(QIODevice::ReadOnly) || f.readAll() != bytes) std::abort(); // reading changed the file
  if (lg.maxl < 1 || lg.maxl > kMaxLedgerRows + 1 || lg.sheet.rowCount() != lg.maxl + 1) {
    std::fprintf(stderr, "maxl %d, rows %d\n", lg.maxl, lg.sheet.rowCount());
    std::abort();
  }
  // The sheet ends on its grand total row, unless the file had one among its rows or the
  // recomputation stopped on a faulty row (it says so, and a save is refused).
  bool total = false;
  for (int r = 1; r <= lg.maxl; ++r) total = total || lg.cell(colMark, r) == Mark::NGK;
  // The message as shown has its row number filled in: match what follows the number.
  const QString faultTail = RecalcMsg::RowFault.arg(QString());
  bool fault = false;
  for (const QString& t : host.texts()) fault = fault || t.endsWith(faultTail);
  if (!lg.Sinki && !total && !fault) std::abort();

  // What a save would write can always be encoded again.
  QByteArray out;
  if (!EncodeTextLines(LedgerFileLines(lg, app, nullptr), &out).ok) std::abort();
  return 0;
}
