#pragma once
// The file history and the settings written together with the ledger screen's state.
#include <QString>

struct Ledger;
struct Com;
struct SystemFiles;

enum class AddFileHistorySender { FileOpen1, FileSave1, FileSaveAs1 };

void AddFileHistory(Ledger& lg, Com& com, AddFileHistorySender sender, const QString& path);
// The menu caption of a history entry: the first 12 characters, ".../" and the file name, or the
// whole path when that is no longer.
QString FileHistoryCaption(const QString& path);
// Whether the history item `index` (0..3) is shown.
bool FileHistoryVisible(const Com& com, int index);

// The window's bounds as it reports them before the settings are written.
struct WindowBounds {
  int left = 0, top = 0, width = 0, height = 0;
  bool maximized = false;
};
// Keeps the bounds in the settings; a maximized window is kept as the whole screen it covers.
void KeepWindowBounds(Com& com, const WindowBounds& b);

// Writes the settings with the screen's top row, version and boxes. With `keepMdOnly` the
// in-memory mdOnly is written instead of the program-wide default `defo22`.
bool SaveComWithWindow(const Ledger& lg, SystemFiles& sys, bool keepMdOnly = false);
