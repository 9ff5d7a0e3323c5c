#pragma once
// The used search texts (TSerch.dat) and replacement texts (TReplace.dat): one entry per line,
// most recent first, at most 30, no two equal without regard to letter case.
#include <QString>
#include <QStringList>

struct SystemFiles;
class Host;

enum class HistoryKind { Search, Replace };
inline constexpr int kHistoryMax = 30;

// The file in the data folder itself.
QString HistoryPath(const QString& dataFolder, HistoryKind kind);
QString HistoryPath(const SystemFiles& sys, HistoryKind kind);

// The entries of the file; none when it does not exist. A file that cannot be read whole shows its
// message and gives the entries before the fault.
QStringList LoadHistory(const QString& dataFolder, Host& host, HistoryKind kind);
QStringList LoadHistory(SystemFiles& sys, HistoryKind kind);

// `text` becomes the first entry (an entry equal to it without regard to case goes); the list is
// cut to 30. An empty text changes nothing.
void AddToHistory(QStringList& history, const QString& text);

// Writes the whole list. False (with a message) when it could not be written.
bool SaveHistory(const QString& dataFolder, Host& host, HistoryKind kind, const QStringList& history);
bool SaveHistory(SystemFiles& sys, HistoryKind kind, const QStringList& history);
