#pragma once
// The open book's column titles and window caption, as reading a file, undo and the title dialogs
// leave them.
#include <QString>

struct Ledger;
struct SystemFiles;

// Keeps the header cells, left-trimmed, as the current column titles.
void KeepTitles(Ledger& lg);
// Finds the ledger type from the grand total row and sets the window caption.
void SetTitleCaption(Ledger& lg, SystemFiles& sys);
// The window caption: the ledger type's title (預金出納帳 for a deposit book), then the path in "（…）".
QString WindowCaption(const Ledger& lg, const SystemFiles& sys, const QString& path);
QString WindowCaption(bool deposit, const QString& typeTitle, const QString& path);
