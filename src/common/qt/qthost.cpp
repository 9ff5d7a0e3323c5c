/*
 * Answers the Host calls with Qt. Messages go through ShowMsgDialog, which records in checked_
 * whether the check box was ticked, for lastMsgChecked to read. Both file pickers share
 * runFileDialog and differ only by accept mode. Removable drives are the /proc/mounts entries
 * whose whole disk reads 1 under /sys/block. The parsing is done by free functions that receive
 * the text and a removability test rather than reading files themselves.
 */
#include "common/qt/qthost.h"

#include "common/filefilter.h"
#include "common/qt/okcanceldlg.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontDatabase>
#include <QScreen>

QtHost::QtHost() : msgFont_(QFontDatabase::systemFont(QFontDatabase::GeneralFont)) {}

int QtHost::ShowMsg(const QString& text, int kind, int buttons, int def)
{
  // QPointer reads as null once the parent window is destroyed, so the box then hangs off whatever
  // window is active, possibly none.
  QWidget* parent = parent_ ? parent_.data() : QApplication::activeWindow();
  return ShowMsgDialog(parent, msgFont_, text, kind, buttons, def, &checked_);
}

QDate QtHost::today() const { return QDate::currentDate(); }

QString QtHost::openFileName(const QString& caption, const QString& dir, const QString& filter)
{
  return runFileDialog(QFileDialog::AcceptOpen, caption, dir, QString(), filter);
}

QString QtHost::saveFileName(const QString& caption, const QString& dir, const QString& suggested,
                             const QString& filter)
{
  return runFileDialog(QFileDialog::AcceptSave, caption, dir, suggested, filter);
}

QString QtHost::runFileDialog(int mode, const QString& caption, const QString& dir, const QString& suggested,
                              const QString& filter)
{
  const DialogFilter f = ParseDialogFilter(filter);
  // An unreadable filter returns an empty name, the same answer as a cancelled dialog.
  if (!f.valid) {
    qWarning("penmoor: file dialog filter not understood: %s", qPrintable(filter));
    return {};
  }
  QFileDialog dlg(parent_, caption, dir);
  dlg.setAcceptMode(static_cast<QFileDialog::AcceptMode>(mode));
  dlg.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  dlg.setNameFilters(f.nameFilters);
  dlg.setDefaultSuffix(f.defaultSuffix);
  // QDir::filePath joins a relative suggestion to dir, so "/data" and "book.csv" give
  // "/data/book.csv"; an absolute suggestion is kept as it is.
  if (!suggested.isEmpty()) dlg.selectFile(QDir(dir).filePath(suggested));
  if (dlg.exec() != QDialog::Accepted) return {};
  const QStringList chosen = dlg.selectedFiles();
  return chosen.isEmpty() ? QString() : chosen.first();
}

void QtHost::showSheetSoFar()
{
  if (sheetShower_) sheetShower_();
}

void QtHost::beep() { QApplication::beep(); }

QString QtHost::clipboardText() const { return QGuiApplication::clipboard()->text(); }
void QtHost::setClipboardText(const QString& text) { QGuiApplication::clipboard()->setText(text); }

int QtHost::pixelsPerInch() const
{
  const QScreen* s = QGuiApplication::primaryScreen();
  // Logical DPI rounded to the nearest whole number, so 119.6 gives 120; 96 when there is no
  // primary screen.
  return s ? static_cast<int>(s->logicalDotsPerInch() + 0.5) : 96;
}

QString WholeDiskName(const QString& dev)
{
  QString d = dev;
  const bool pSuffix = d.startsWith(QStringLiteral("mmcblk")) || d.startsWith(QStringLiteral("nvme")) ||
                       d.startsWith(QStringLiteral("loop"));
  // In these names a partition is marked by "p" and digits after a digit. "nvme0n1p2" has p at
  // index 7 after the digit 1 and becomes "nvme0n1", while "loop0" (p after o) comes back
  // unchanged.
  if (pSuffix) {
    const qsizetype p = d.lastIndexOf(u'p');
    if (p > 0 && p + 1 < d.size() && d.at(p - 1).isDigit()) {
      bool digits = true;
      for (qsizetype i = p + 1; i < d.size(); ++i) digits = digits && d.at(i).isDigit();
      if (digits) d.truncate(p);
    }
    return d;
  }
  while (!d.isEmpty() && d.back().isDigit()) d.chop(1);
  return d;
}

namespace {

// /proc/mounts writes blanks and a few other characters as octal escapes.
QString UnescapeMountField(const QString& f)
{
  QString out;
  for (qsizetype i = 0; i < f.size(); ++i) {
    // Needs three characters after the backslash. "\040" read in octal becomes a blank; a
    // backslash without three octal digits is copied as it stands.
    if (f.at(i) == u'\\' && i + 3 < f.size()) {
      bool ok = false;
      const int v = f.mid(i + 1, 3).toInt(&ok, 8);
      if (ok) {
        out += QChar(v);
        i += 3;
        continue;
      }
    }
    out += f.at(i);
  }
  return out;
}

} // namespace

QStringList RemovableMountPoints(const QString& mounts, const std::function<bool(const QString&)>& isRemovable)
{
  QStringList out;
  const QStringList lines = mounts.split(u'\n', Qt::SkipEmptyParts);
  for (const QString& line : lines) {
    // Splitting at blanks holds because blanks inside a mount point are escaped; they are decoded
    // only afterwards.
    const QStringList f = line.split(u' ', Qt::SkipEmptyParts);
    if (f.size() < 2 || !f.at(0).startsWith(QStringLiteral("/dev/"))) continue;
    const QString dev = f.at(0).mid(5);
    if (dev.contains(u'/')) continue; // mapper and by-id links are no removable disks here
    // The test is asked about the whole disk, so partition sdb1 is judged by sdb.
    if (!isRemovable(WholeDiskName(dev))) continue;
    const QString mp = UnescapeMountField(f.at(1));
    // A mount point listed twice is kept once, at its first place.
    if (!out.contains(mp)) out.append(mp);
  }
  return out;
}

QStringList QtHost::removableDrives() const
{
  QFile f(QStringLiteral("/proc/mounts"));
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QString text = QString::fromLocal8Bit(f.readAll());
  return RemovableMountPoints(text, [](const QString& disk) {
    QFile r(QStringLiteral("/sys/block/%1/removable").arg(disk));
    // A missing sysfs file counts as not removable; trimming drops the trailing newline.
    return r.open(QIODevice::ReadOnly) && r.readAll().trimmed() == "1";
  });
}
