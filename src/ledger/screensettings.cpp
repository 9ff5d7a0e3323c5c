/*
 * Keeps a four-entry list of recent ledger paths in the settings, newest first, and makes its menu
 * captions. It also copies the window's bounds, top row and boxes into Com before the settings are
 * written, through WriteComFile or its defo22 variant.
 */
#include "ledger/screensettings.h"

#include <algorithm>

#include "ledger/ledger.h"
#include "settings/comfile.h"
#include "settings/systemfiles.h"

void AddFileHistory(Ledger& lg, Com& com, AddFileHistorySender sender, const QString& path)
{
  if (lg.isDeposit()) return;
  if (lg.Sinki && sender != AddFileHistorySender::FileSaveAs1) return;
  auto& h = com.BfileName;
  const QString entry = path.left(255);
  // Only slots 0 to 2 are searched, because a match in slot 3 falls off in the shift below anyway.
  // Example: [A,B,C,D] with C gives [A,B,D,""] and then [C,A,B,D].
  for (int i = 0; i < 3; ++i) {
    if (h[static_cast<size_t>(i)] == entry) {
      for (int j = i; j < 3; ++j) h[static_cast<size_t>(j)] = h[static_cast<size_t>(j + 1)];
      h[3].clear();
      break;
    }
  }
  for (int j = 3; j > 0; --j) h[static_cast<size_t>(j)] = h[static_cast<size_t>(j - 1)];
  h[0] = entry;
}

QString FileHistoryCaption(const QString& path)
{
  QString name = path;
  const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
  if (cut >= 0) name = path.mid(cut + 1);
  const QString shortened = path.left(12) + QStringLiteral(".../") + name;
  // The shortened form is used only when it is really shorter, so a short path shows whole.
  return shortened.size() < path.size() ? shortened : path;
}

bool FileHistoryVisible(const Com& com, int index)
{
  return index >= 0 && index < 4 && !com.BfileName[static_cast<size_t>(index)].isEmpty();
}

void KeepWindowBounds(Com& com, const WindowBounds& b)
{
  // A width of 0 or less means no bounds were reported, so the stored ones stay.
  if (b.width <= 0) return;
  if (b.maximized) {
    com.mainLeft = 0;
    com.mainTop = 0;
    com.mainWidth = b.width - 10;
    com.mainHeight = b.height - 20;
  } else {
    com.mainLeft = b.left < 0 ? 0 : b.left;
    com.mainTop = b.top;
    com.mainWidth = b.width;
    com.mainHeight = b.height;
  }
}

bool SaveComWithWindow(const Ledger& lg, SystemFiles& sys, bool keepMdOnly)
{
  Com& com = sys.com;
  com.StartRow = lg.topRow < 1 ? 1 : lg.topRow;
  com.gVersion = kVersionNumber;
  com.useKouzaName = lg.kouzaBoxText;
  com.DepoKind = lg.depositBoxText;
  if (com.guideState() == u'1') Com::setFlagAt(com.ShowList, Com::kGuideState, u'0');
  // The file keeps the program-wide date default; the open sheet keeps its own form in memory.
  return keepMdOnly ? WriteComFile(sys) : WriteComFileWithDefo22(sys);
}
