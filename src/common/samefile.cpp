/*
 * Decides whether two paths name one file in three steps, cheapest first. It compares the absolute
 * paths, then the canonical paths once links resolve, then the stat device and inode, which also
 * catches hard links.
 */
#include "common/samefile.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace {

bool StatOf(const QString& path, struct stat* st)
{
  const QByteArray name = QFile::encodeName(path);
  return ::stat(name.constData(), st) == 0; // follows symbolic links
}

} // namespace

bool IsSameFile(const QString& a, const QString& b)
{
  const QFileInfo fa(a);
  const QFileInfo fb(b);
  if (fa.absoluteFilePath() == fb.absoluteFilePath()) return true;
  const QString ca = fa.canonicalFilePath(); // empty for a file that does not exist
  if (!ca.isEmpty() && ca == fb.canonicalFilePath()) return true;
  struct stat sa {};
  struct stat sb {};
  // False when either path can't be stat'ed.
  return StatOf(a, &sa) && StatOf(b, &sb) && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}
