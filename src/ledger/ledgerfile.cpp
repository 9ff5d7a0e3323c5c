#include "ledger/ledgerfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <sys/stat.h>

#include "common/codec.h"
#include "common/codec_messages.h"
#include "common/filefilter.h"
#include "common/messages.h"
#include "common/host.h"
#include "common/textutil.h"
#include "settings/systemfiles.h"
#include "ledger/dates.h"
#include "ledger/ledger.h"
#include "ledger/backups.h"
#include "ledger/ledgerreader.h"
#include "ledger/lineformat.h"
#include "settings/bankaccounts.h"
#include "settings/ledgertypes.h"
#include "ledger/ledgerfile_messages.h"
#include "ledger/recalc.h"
#include "ledger/rowmark.h"
#include "ledger/rowedit.h"
#include "ledger/screen.h"
#include "ledger/screensettings.h"

namespace M = LedgerFileMsg;

namespace {

int Ask(SystemFiles& sys, const QString& text, int kind, int buttons, int def)
{
  return sys.host.ShowMsg(text, kind, buttons, def);
}

void Tell(SystemFiles& sys, const QString& text, int kind = mkInfo)
{
  sys.host.ShowMsg(text, kind, mbOK, mdOk);
}

// Folder of a path, as the settings keep it.
QString FolderOf(const QString& path) { return QFileInfo(path).absolutePath(); }

bool OnRemovableDrive(const SystemFiles& sys, const QString& path)
{
  const QString abs = QFileInfo(path).absoluteFilePath();
  for (const QString& d : sys.host.removableDrives()) {
    if (!d.isEmpty() && abs.startsWith(d)) return true;
  }
  return false;
}

// The ledger type's title as used in file dialogs.
QString DialogTitle(const Ledger& lg, const SystemFiles& sys)
{
  return lg.isDeposit() ? QStringLiteral("預金出納帳") : LedgerTypeTitle(sys, lg.ledgerType);
}

// The file at `path` as it stands: size and last write, and the hash of `bytes` (its contents as
// just written) or of what it holds now. An empty stamp when there is no such file.
Ledger::DiskStamp StampOf(const QString& path, const QByteArray* bytes)
{
  Ledger::DiskStamp s;
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode)) return s;
  QByteArray now;
  if (!bytes) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return s;
    now = f.readAll();
    bytes = &now;
  }
  s.path = path;
  s.size = static_cast<qint64>(st.st_size);
  s.mtimeNs = static_cast<qint64>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  s.hash = qHashBits(bytes->constData(), static_cast<size_t>(bytes->size()), 0);
  return s;
}

// Whether the file changed since `was` was taken: its size, else its last write and then its bytes.
bool ChangedOnDisk(const Ledger::DiskStamp& was)
{
  struct stat st {};
  if (was.path.isEmpty() || ::stat(QFile::encodeName(was.path).constData(), &st) != 0) return false;
  if (static_cast<qint64>(st.st_size) != was.size) return true;
  if (static_cast<qint64>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec == was.mtimeNs) return false;
  const Ledger::DiskStamp now = StampOf(was.path, nullptr);
  return now.path.isEmpty() || now.size != was.size || now.hash != was.hash;
}

} // namespace

QString NotAFileMessage(const QString& path)
{
  const QFileInfo fi(path);
  if (!fi.exists() || fi.isFile()) return {};
  return M::NotAFile.arg(path, fi.isDir() ? M::KindFolder : M::KindSpecial);
}

void ShowSaveWarnings(SystemFiles& sys, const SaveRowChecks& checks)
{
  if (checks.noDateRow > 0) Tell(sys, M::NoDate.arg(checks.noDateRow), mkWarning);
  if (checks.noSignRow > 0) Tell(sys, M::NoSign.arg(checks.noSignRow), mkWarning);
}

// ---- Titles and the bank account of a deposit book --------------------------------------------

QStringList HeaderTitles(const Ledger& lg, const SystemFiles& sys)
{
  QStringList t;
  const std::array<QString, 13> h = lg.isDeposit() ? sys.brec.headings() : NoteOf(sys.notes, lg.ledgerType).headings();
  for (const QString& x : h) t.append(x);
  t.append(QStringLiteral("ﾏｰｸ"));
  t.append(QStringLiteral("西暦符号"));
  return t;
}

QString SelectedAccountName(const Ledger& lg, const SystemFiles& sys)
{
  if (lg.curItemIndex < 0 || lg.curItemIndex >= kKouzaCount) return lg.kouzaBoxText;
  return sys.kouza[static_cast<size_t>(lg.curItemIndex)].yKouzaName;
}

void SelectAccountNamedIn(SystemFiles& sys, Ledger& lg, const QString& fileName)
{
  for (int i = 0; i < kKouzaCount; ++i) {
    const QString& name = sys.kouza[static_cast<size_t>(i)].yKouzaName;
    if (!name.isEmpty() && fileName.contains(name)) {
      lg.curItemIndex = i;
      lg.kouzaBoxText = name;
      return;
    }
  }
}

void StoreAccountBalance(SystemFiles& sys, const Ledger& lg)
{
  if (lg.isDeposit() && lg.curItemIndex >= 0 && lg.curItemIndex < kKouzaCount && !lg.depoKouzaZan.isEmpty())
    sys.kouza[static_cast<size_t>(lg.curItemIndex)].yKouzaZan = lg.depoKouzaZan;
}

void WriteBankAccountList(SystemFiles& sys, const Ledger& lg)
{
  // The deposit book's closing balance is the account's balance.
  StoreAccountBalance(sys, lg);
  // A list that was never read must not replace the file with empty slots.
  if (BankAccountNames(sys).isEmpty() && QFileInfo::exists(KouzaFilePath(sys))) return;
  WriteKouzaFile(sys);
}

// ---- Open ------------------------------------------------------------------------------------

namespace {

// Reads the book at `path` into the screen, asking the 平成 question when the file needs the
// answer, then tells what reading found. False when nothing could be read.
bool ReadAndTell(Ledger& lg, SystemFiles& sys, const QString& path, LedgerReadInfo& info)
{
  info = ReadLedgerFile(lg, sys, path);
  if (info.needsHeiseiAnswer) {
    const bool heisei =
        Ask(sys, M::HeiseiQuestion.arg(lg.SaveName), mkConfirm, mbYesNo, mdOkYes) == mrYes;
    info = ReadLedgerFile(lg, sys, path, heisei);
  }
  ApplyFileSettings(sys.com, info);
  ShowReadMessages(lg, sys, path, info);
  return info.read;
}

// The screen's side of a book just read: the caption, the cursor, the recomputation, the titles,
// the rows 初期画面に戻る goes back to, and the year and era boxes from the last dated row.
void ShowReadBook(Ledger& lg, SystemFiles& sys, const LedgerReadInfo& info)
{
  lg.caption = WindowCaption(lg, sys, lg.tempPathName);
  lg.lno = 1;
  lg.recalcFault = ReCalc(lg, sys);
  KeepTitles(lg);
  KeepStartState(lg);
  if (info.lastDatedRow > 0 && info.lastDatedRow <= lg.maxl) YmdEnter(lg, sys, kKeySilent, info.lastDatedRow);
  setYMDorTitle(lg, sys, false);
}

} // namespace

void FileOpen1Execute(Ledger& lg, SystemFiles& sys, FileOpen1Sender sender)
{
  Com& com = sys.com;
  const bool deposit = lg.isDeposit();
  const bool atStart = sender == FileOpen1Sender::Form1;

  if (!QFileInfo(com.DataDir).isDir()) com.DataDir = JoinPath(sys.dataFolder, QStringLiteral("ViraDad"));
  const QString lookIn = !lg.tempDir.isEmpty() ? lg.tempDir : (deposit ? com.BankDir : com.DataDir);
  if (!QFileInfo(lookIn).isDir()) {
    Tell(sys, M::FolderMissing.arg(lookIn), mkWarning);
    FileNew1Execute(lg, sys, FileNew1Sender::Form1);
    return;
  }

  QString path = deposit ? com.BankPathName : com.PathName;
  if (!atStart) {
    const QString title = DialogTitle(lg, sys);
    const QString filter = sender == FileOpen1Sender::BackupOpen
                               ? FileFilter::Backup.arg(title)
                               : FileFilter::Csv.arg(title) + u'|' + FileFilter::AllFiles;
    const QString chosen = sys.host.openFileName(title, lookIn, filter);
    if (chosen.isEmpty()) return; // cancelled: the open sheet stays as it is, unsaved flag included
    if (AskSave(lg, sys)) return;
    const QString lower = chosen.toLower();
    if (!lower.contains(QStringLiteral(".csv")) && !lower.contains(QStringLiteral(".cs~")) &&
        !lower.contains(QStringLiteral(".old"))) {
      Tell(sys, M::WrongKind.arg(title), mkWarning);
      return;
    }
    if (deposit) {
      bool found = false;
      for (const QString& n : BankAccountNames(sys)) {
        if (!n.isEmpty() && QFileInfo(chosen).fileName().contains(n)) { found = true; break; }
      }
      if (!found) {
        Tell(sys, M::NotDeposit.arg(chosen), mkWarning);
        return;
      }
    }
    if (!OnRemovableDrive(sys, chosen) && !chosen.contains(QStringLiteral("AutoBak"))) {
      // A backup is read, but the book stays its ledger: 上書き保存 writes the ".csv", and the
      // ".old" about to be read is not refreshed from it.
      const bool backup = IsBackupName(chosen);
      BookPath(lg, sys) = backup ? LedgerNameOfBackup(chosen) : chosen;
      BookDir(lg, sys) = FolderOf(chosen);
      if (!backup) MakeOldBackup(lg, sys);
    }
    lg.tempDir = FolderOf(chosen);
    path = chosen;
  }

  // The open sheet is given up only from here on.
  const bool wasSaveOn = lg.SaveOn;
  const bool wasSinki = lg.Sinki;
  if (!deposit) lg.gengouBox = QString();
  lg.useGoukei = false;
  lg.menus.Undo3 = true;
  lg.menus.Undo4 = true;
  lg.Sinki = false;
  lg.SaveOn = false;
  lg.sortData = false;
  lg.partialRead = false;
  lg.readError = false;
  lg.recalcFault = false;
  lg.fileFieldCount = 15;
  lg.tempPathName = path;

  lg.SaveName = QFileInfo(lg.tempPathName).fileName();
  if (lg.SaveName.isEmpty()) {
    SetTitleCaption(lg, sys);
    Tell(sys, M::CreateNew);
    FileNew1Execute(lg, sys, FileNew1Sender::Form1);
    KeepTitles(lg);
    // On with the path New has set: a 新規１ already there is read.
    lg.SaveName = QFileInfo(lg.tempPathName).fileName();
  }
  if (!QFileInfo(lg.tempPathName).isFile()) {
    const QString notAFile = NotAFileMessage(lg.tempPathName);
    Tell(sys, notAFile.isEmpty() ? M::FileMissing.arg(lg.SaveName) : notAFile, mkWarning);
    FileNew1Execute(lg, sys, FileNew1Sender::Form1);
    return;
  }
  if (lg.tempPathName.contains(QStringLiteral("cs~")))
    Tell(sys, lg.tempPathName.contains(QStringLiteral("AutoBak")) ? M::AutoBackupShown : M::BackupShown);

  SetDecimals(lg.fmt, sys.com); // amounts are shown with the decimals the settings ask for
  LedgerReadInfo info;
  if (!ReadAndTell(lg, sys, lg.tempPathName, info)) {
    // Nothing was read: the sheet on screen is still the previous one, with its unsaved changes.
    lg.SaveOn = wasSaveOn;
    lg.Sinki = wasSinki;
    if (lg.maxl == 0) { // at start-up there is no previous sheet to keep
      const bool err = lg.readError;
      FileNew1Execute(lg, sys, FileNew1Sender::Form1);
      lg.readError = err;
    }
    return;
  }
  lg.Sinki = false; // read from a file, even when New named it first
  // penmoor-cli never writes the ledger itself: only the window needs to notice a change to it.
  lg.diskStamp = sys.dataFolderReadOnly ? Ledger::DiskStamp() : StampOf(lg.tempPathName, nullptr);
  if (deposit && sender == FileOpen1Sender::FileOpen1) SelectAccountNamedIn(sys, lg, lg.SaveName);
  // The history opens what it holds as the book: for a backup that is the book's own file.
  if (!deposit)
    AddFileHistory(lg, sys.com, AddFileHistorySender::FileOpen1,
                   IsBackupName(lg.tempPathName) ? com.PathName : lg.tempPathName);
  ShowReadBook(lg, sys, info);
  ShowReadWarnings(lg, sys, info);
}

JoinRead JoinLedgerFile(Ledger& lg, SystemFiles& sys, const QString& path)
{
  if (lg.maxl < 1 || lg.maxl >= lg.sheet.rowCount()) return JoinRead::Failed;
  // The joined file is a book of its own: nothing of the open one is read over or changed but
  // its rows.
  BookReadOptions options;
  options.deposit = true;
  options.joining = true;
  options.era = lg.gengouBox;
  BookRead read = ReadBook(path, sys, options);
  if (read.info.needsHeiseiAnswer) {
    options.heisei = Ask(sys, M::HeiseiQuestion.arg(read.book.SaveName), mkConfirm, mbYesNo, mdOkYes) == mrYes;
    read = ReadBook(path, sys, options);
  }
  ShowReadMessages(read.book, sys, path, read.info);
  if (!read.info.read) return JoinRead::Failed;
  // A book read in part would join part of it.
  if (read.book.readError || read.book.partialRead) return JoinRead::Part;
  Sheet& rows = read.book.sheet;
  // Its rows take the place of the grand total row; its own total row becomes the last row.
  const int at = lg.maxl;
  const int last = at + rows.rowCount() - 2;
  if (last > kMaxLedgerRows) {
    Tell(sys, M::TooManyRows, mkWarning);
    return JoinRead::Part;
  }
  lg.sheet.setRowCount(last + 1);
  for (int r = 1; r < rows.rowCount(); ++r) lg.sheet.row(at + r - 1) = std::move(rows.row(r));
  lg.renumberFrom(at);
  // A grand total row read from the file has no number.
  if (lg.cell(colMark, last) == Mark::NGK) lg.cell(colNo, last).clear();
  lg.maxl = last;
  // The joined rows' period totals are summed by the carry rows as the book's own.
  lg.useGoukei = lg.useGoukei || read.book.useGoukei;
  lg.lno = 1;
  lg.recalcFault = ReCalc(lg, sys);
  return JoinRead::Whole;
}

// ---- AskSave and New -------------------------------------------------------------------------

bool AskSave(Ledger& lg, SystemFiles& sys)
{
  if (!lg.SaveOn) return false;
  if (Ask(sys, CommonMsg::AskSaveChanges, mkConfirm, mbYesNo, mdNo) != mrYes) return false;
  return !FileSave1Execute(lg, sys, FileSave1Sender::FileSaveAs1);
}

void FileNew1Execute(Ledger& lg, SystemFiles& sys, FileNew1Sender sender)
{
  Com& com = sys.com;
  if (lg.isDeposit() && sender == FileNew1Sender::FileNew1) {
    Tell(sys, M::DepositNew);
    return;
  }
  if (AskSave(lg, sys)) return;

  const int last = lg.sheet.rowCount() - 1;
  const QString carry = last >= 1 ? lg.cell(colBalance, last) : QString();
  lg.SaveOn = false;

  if (!lg.isDeposit()) {
    lg.tempPathName = JoinPath(sys.dataFolder, QStringLiteral("ViraDad/新規１.csv"));
    com.PathName = lg.tempPathName;
  } else {
    lg.tempPathName = JoinPath(com.BankDir, SelectedAccountName(lg, sys) + QStringLiteral(".csv"));
    com.BankPathName = lg.tempPathName;
  }
  lg.SaveName = QFileInfo(lg.tempPathName).fileName();
  lg.diskStamp = Ledger::DiskStamp();

  lg.sheet.setRowCount(15);
  for (int r = 1; r < 15; ++r) ClearLine(lg, r);
  const QStringList titles = HeaderTitles(lg, sys);
  lg.sheet.setRowList(0, titles);
  lg.caption = WindowCaption(lg, sys, lg.tempPathName);
  lg.lno = 1;
  lg.kno = 1;
  lg.maxl = 14;
  lg.Sinki = true;
  lg.partialRead = false;
  lg.useGoukei = false;
  lg.sortData = false;
  com.TekiyouName = LedgerTypeTekiyouList(sys, lg.ledgerType);

  lg.cell(colDate, 1) = TodayDateText(lg, sys);
  const QChar mode = com.closingMode();
  lg.cell(colTekiyou, 1) = mode == u'0' ? FixedText::PrevYear : mode == u'1' ? FixedText::PrevMonth : FixedText::PrevDay;
  lg.cell(colMark, 1) = mode == u'0' ? Mark::NKR : mode == u'1' ? Mark::TKR : Mark::HKR;
  lg.cell(colBalance, 1) = carry;
  lg.cell(colSign, 1) = sys.host.today().toString(QStringLiteral("yyyyMMdd"));
  lg.kno = colIncome;
  ClearYearBoxAndSet(lg, sys);
  KeepTitles(lg);
  lg.totals = {QString(), QString(), carry};
  lg.startSheet = Sheet();
  lg.startMaxl = lg.maxl;
  lg.startRowCount = lg.sheet.rowCount();

  if (lg.isDeposit()) {
    lg.Sinki = false;
    FileSave1Execute(lg, sys, FileSave1Sender::Form1);
  }
}

// ---- Save ------------------------------------------------------------------------------------

namespace {

struct SaveGuard { // the automatic-backup timer stops while a save runs
  explicit SaveGuard(Ledger& l) : lg(l) { lg.timer.backupTimerOn = false; }
  ~SaveGuard() { lg.timer.backupTimerOn = true; }
  Ledger& lg;
};

} // namespace

bool FileSave1Execute(Ledger& lg, SystemFiles& sys, FileSave1Sender sender)
{
  Com& com = sys.com;
  const bool timer = sender == FileSave1Sender::Timer1;
  if (timer && (com.autoBackup() != u'1' || lg.Sinki || lg.SaveName.isEmpty())) return true;
  SaveGuard guard(lg);

  if (ReCalc(lg, sys)) {
    Tell(sys, M::CalcError, mkError);
    return false;
  }
  const bool overwrite = sender == FileSave1Sender::FileSave1 || sender == FileSave1Sender::SaveAsButton ||
                         sender == FileSave1Sender::Form1;
  bool saveAs = sender == FileSave1Sender::FileSaveAs1;
  if (overwrite) {
    if (lg.menus.KamokuSort) {
      Tell(sys, M::SortedNoOverwrite, mkWarning);
      return false;
    }
    if (!lg.menus.Undo4) {
      Tell(sys, CommonMsg::TableCannotOverwrite, mkWarning);
      return false;
    }
    if (lg.partialRead && !lg.Sinki) {
      Tell(sys, M::PartialNoOverwrite, mkWarning);
      return false;
    }
    if (!lg.Sinki && sender != FileSave1Sender::Form1) {
      // Cancelled: nothing was written and nothing failed.
      if (Ask(sys, M::ConfirmOverwrite, mkConfirm, mbOKCancel, mdOk) != mrOk) return true;
      lg.tempPathName = BookPath(lg, sys);
      if (!QFileInfo(lg.tempPathName).isFile()) {
        Tell(sys, M::OverwriteMissing.arg(lg.tempPathName), mkWarning);
        return false;
      }
    }
  }
  if (!timer) {
    lg.tempPathName = BookPath(lg, sys);
    if (lg.tempPathName.isEmpty()) saveAs = true;
  }

  if (!timer && (saveAs || lg.Sinki)) {
    QString dir = lg.isDeposit() ? com.BankDir : com.DataDir;
    if (!QFileInfo(dir).isDir())
      dir = JoinPath(sys.dataFolder, lg.isDeposit() ? QStringLiteral("BankBox") : QStringLiteral("ViraDad"));
    const QString title = DialogTitle(lg, sys);
    const QString filter = FileFilter::Csv.arg(title) + u'|' + FileFilter::AllFiles;
    const QString chosen = sys.host.saveFileName(title, dir, QFileInfo(BookPath(lg, sys)).fileName(), filter);
    if (chosen.isEmpty()) return false;
    const bool sameName =
        QFileInfo(chosen).fileName().compare(QFileInfo(BookPath(lg, sys)).fileName(), Qt::CaseInsensitive) == 0;
    if (!lg.menus.Undo4 && sameName) {
      Tell(sys, M::AggregatedSameName, mkWarning);
      return false;
    }
    if (lg.menus.KamokuSort && sameName) {
      Tell(sys, M::SortedSameName, mkWarning);
      return false;
    }
    if (!OnRemovableDrive(sys, chosen)) {
      BookPath(lg, sys) = chosen;
      BookDir(lg, sys) = FolderOf(chosen);
    }
    lg.tempDir = FolderOf(chosen);
    lg.tempPathName = chosen;
    lg.SaveName = QFileInfo(chosen).fileName();
  }

  QString target = lg.tempPathName;
  if (timer) {
    target = AutoBackupPath(lg, sys);
    QDir().mkpath(FolderOf(target));
  }

  // A row without a date has no sign, on screen as in the file.
  for (int r = 1; r < lg.sheet.rowCount(); ++r) {
    if (lg.cell(colDate, r).isEmpty() && !lg.cell(colSign, r).isEmpty()) lg.cell(colSign, r).clear();
  }
  SaveRowChecks checks;
  QByteArray bytes;
  // Encoded before anything on disk changes: a refused save keeps the older ".cs~" as well. The
  // same encoder as penmoor-cli, so both write the same bytes.
  const TextFileResult encoded = EncodeLedgerFile(lg, sys, timer ? nullptr : &checks, &bytes);
  if (!encoded.ok) {
    Tell(sys, encoded.error, mkError);
    return false;
  }

  // A file the person protected is not replaced, and no backup of it is made either.
  if (IsWriteProtected(target)) {
    Tell(sys, CodecMsg::WriteProtected + u'\r' + target, mkError);
    return false;
  }
  // Another window or program changed the file since this sheet was read or saved: its change
  // would be lost without a word.
  if (!timer && overwrite && target == lg.diskStamp.path && ChangedOnDisk(lg.diskStamp) &&
      Ask(sys, M::ChangedOnDisk.arg(target), mkConfirm, mbYesNo, mdNo) != mrYes)
    return false;

  // The previous version is copied, not moved, to ".cs~": if the write below fails the ledger
  // file itself is still there as it was.
  if (com.saveBackup() == u'1' && overwrite && QFileInfo(target).isFile()) {
    const QString bak = BackupName(target, QStringLiteral(".cs~"));
    const TextFileResult copied = bak != target ? CopyFileAtomic(target, bak) : TextFileResult();
    if (!copied.ok) {
      // A full disk or a protected backup is named; the backup's path is in the first line.
      const bool named = copied.fault == TextFault::DiskFull || copied.fault == TextFault::WriteProtected;
      Tell(sys, M::BackupFailed.arg(bak) + (named ? u'\r' + copied.error.section(u'\r', 0, 0) : QString()), mkError);
      return false;
    }
  }
  const TextFileResult written = WriteBytesAtomic(target, bytes);
  if (!written.ok) {
    Tell(sys, written.error, mkError);
    return false;
  }
  if (!timer) {
    lg.SaveOn = false;
    lg.partialRead = false;
    lg.SaveName = QFileInfo(target).fileName(); // a sheet read from a backup now is the book again
    // Saved under the book's own path, a new sheet has its name: the next 上書き保存 asks none.
    if (target == BookPath(lg, sys)) lg.Sinki = false;
    lg.diskStamp = StampOf(target, &bytes);
  }

  WriteBankAccountList(sys, lg);
  SaveComWithWindow(lg, sys);
  if (!timer) {
    lg.caption = WindowCaption(lg, sys, lg.tempPathName);
    if (!lg.isDeposit())
      AddFileHistory(lg, sys.com, saveAs ? AddFileHistorySender::FileSaveAs1 : AddFileHistorySender::FileSave1,
                     lg.tempPathName);
    ShowSaveWarnings(sys, checks);
  }
  return true;
}

