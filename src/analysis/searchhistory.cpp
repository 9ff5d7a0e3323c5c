/*
 * Keeps the search and replacement histories as text files with one entry per line in the data
 * folder, read with ReadTextLines and written with WriteTextLines. Callers load a list, put a new
 * text at its head with AddToHistory and write the whole list back. Read and write faults are
 * shown through the host but never stop the caller.
 */
#include "analysis/searchhistory.h"

#include <QFile>

#include "analysis/searchhistory_messages.h"
#include "common/codec.h"
#include "common/host.h"
#include "settings/systemfiles.h"

QString HistoryPath(const QString& dataFolder, HistoryKind kind)
{
  return dataFolder + (kind == HistoryKind::Search ? QStringLiteral("/TSerch.dat") : QStringLiteral("/TReplace.dat"));
}

QString HistoryPath(const SystemFiles& sys, HistoryKind kind) { return HistoryPath(sys.dataFolder, kind); }

QStringList LoadHistory(const QString& dataFolder, Host& host, HistoryKind kind)
{
  const QString path = HistoryPath(dataFolder, kind);
  // A missing file is treated as a first use: an empty history and no message.
  if (!QFile::exists(path)) return {};
  QStringList lines;
  const TextFileResult r = ReadTextLines(path, &lines);
  if (!r.ok) {
    const QString& what =
        kind == HistoryKind::Search ? SearchHistoryMsg::SearchReadError : SearchHistoryMsg::ReplaceReadError;
    host.ShowMsg(what + u'\r' + r.error, mkWarning, mbOK, mdOk);
  }
  QStringList history;
  // Blank lines are dropped and only the first kHistoryMax entries are kept, so a longer file
  // still yields at most 30.
  for (const QString& l : lines) {
    if (!l.isEmpty() && history.size() < kHistoryMax) history << l;
  }
  return history;
}

QStringList LoadHistory(SystemFiles& sys, HistoryKind kind) { return LoadHistory(sys.dataFolder, sys.host, kind); }

void AddToHistory(QStringList& history, const QString& text)
{
  if (text.isEmpty()) return;
  // The new text's own casing wins. Example: with "Tax" listed, adding "TAX" puts "TAX" first and
  // removes "Tax".
  history.removeIf([&](const QString& h) { return h.compare(text, Qt::CaseInsensitive) == 0; });
  history.prepend(text);
  while (history.size() > kHistoryMax) history.removeLast();
}

bool SaveHistory(const QString& dataFolder, Host& host, HistoryKind kind, const QStringList& history)
{
  const TextFileResult r = WriteTextLines(HistoryPath(dataFolder, kind), history);
  if (!r.ok) {
    const QString& what =
        kind == HistoryKind::Search ? SearchHistoryMsg::SearchWriteError : SearchHistoryMsg::ReplaceWriteError;
    host.ShowMsg(what + u'\r' + r.error, mkError, mbOK, mdOk);
  }
  return r.ok;
}

bool SaveHistory(SystemFiles& sys, HistoryKind kind, const QStringList& history)
{
  return SaveHistory(sys.dataFolder, sys.host, kind, history);
}
