#pragma once
// 科目の検索・置換, 摘要の検索・置換 and 全ての検索・置換: each find is shown and asked about.
#include <QString>
#include <optional>

#include "analysis/analysisdialogs.h"
#include "common/host.h"

struct Ledger;
struct SystemFiles;

enum class ReplaceScope { Kamoku, Tekiyou, All };

// The dialog's caption for the command.
QString ReplaceCaption(ReplaceScope scope);

// The dialog's check on OK: an empty search text, a replacement the ledger file cannot hold.
QString CheckReplaceTexts(const ReplaceDialogData& data);

// Opens the replace dialog with the histories of `dataFolder` and, as search text, the grid's
// selected text (else the latest search). On OK both histories take the texts and are written.
std::optional<ReplaceDialogData> AskReplaceTexts(Host& host, const QString& dataFolder, ReplaceScope scope,
                                                 const QString& selectedText);

struct ReplaceOutcome {
  int finds = 0;    // cells that held the search text
  int replaced = 0; // cells changed
  bool cancelled = false;
};
// The search through the scope's cells from the cursor row (or row 1), asking at each find until
// the answer is "all". Sets SaveOn after any find, or says that nothing was found. Refuses, before
// anything changes, a replacement the ledger file cannot hold. The undo snapshot is taken before
// the first change, so 元に戻す takes back the whole run; a changed amount or mark is followed by
// the recomputation.
ReplaceOutcome RunReplace(Ledger& lg, SystemFiles& sys, ReplaceScope scope, const QString& search,
                          const QString& replacement, bool fromTop);

// The commands: the dialog, then the search.
// The histories are those of sys.dataFolder.
void KamokuRepClick(Ledger& lg, SystemFiles& sys, const QString& selectedText);
void TekiyouRepClick(Ledger& lg, SystemFiles& sys, const QString& selectedText);
void AllReplaceClick(Ledger& lg, SystemFiles& sys, const QString& selectedText);
