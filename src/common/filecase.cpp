/*
 * Resolves a path to an existing entry: the exact path first, or else a scan of its folder, hidden
 * entries included, for a name equal when case is ignored.
 */
#include "common/filecase.h"

#include <QDir>
#include <QFileInfo>

QString ExistingPathIgnoringCase(const QString& path)
{
  const QFileInfo fi(path);
  if (fi.exists()) return path;
  const QDir dir = fi.dir();
  if (!dir.exists()) return {};
  const QString name = fi.fileName();
  const QStringList entries = dir.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
  for (const QString& e : entries) {
    // When several names differ only in case, the first one listed wins.
    if (e.compare(name, Qt::CaseInsensitive) == 0) return dir.filePath(e);
  }
  return {};
}
