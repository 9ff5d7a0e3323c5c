#pragma once
// penmoor-cli holidays YEAR [YEAR2]: the national holidays of the years, one line each.
#include <QStringList>

// `args` are the words after "holidays". Writes to standard output; returns the exit code
// (2 for a year that is no number from 1 to 9999, a reversed range or extra words).
int RunHolidays(const QStringList& args);
