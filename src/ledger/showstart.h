#pragma once
// 初期画面に戻る: back to the sheet as it was loaded. Above the file commands (it asks to save first)
// and the row editing (it is undone as an edit), so neither needs the other.
struct Ledger;
struct SystemFiles;

// The sheet as it was loaded, after the unsaved-changes question.
void ShowStartClick(Ledger& lg, SystemFiles& sys);
