#pragma once
// Whether two names lead to one file: the same path, a symbolic link to it, or a hard link.
#include <QString>

bool IsSameFile(const QString& a, const QString& b);
