#pragma once
// The dialogs of the データ menu as the analysis asks the platform for them: a port every Host
// provides. Each answers std::nullopt (or false) when cancelled. A `check` runs when OK is pressed:
// a non-empty result is shown as a message and the dialog stays open.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The two fields of the date range dialog (TSerchYmdDlg), as typed.
struct DateRangeTexts {
  QString start;
  QString end;
};

// What the file selection dialog (TFileSelDlg) was closed with: the chosen names in list order and
// the check box "銀行間だけでの並べ替え".
struct FileSelection {
  QStringList names;
  bool banksOnly = false;
};

// The replace dialog (TReplaceDlg). In: the caption, both histories (most recent first) and the
// texts the boxes open with. Out, on OK: the texts entered and the start position.
struct ReplaceDialogData {
  QString caption;
  QStringList searchHistory;
  QStringList replaceHistory;
  QString search;
  QString replacement;
  bool fromTop = false; // "ノートの先頭から"; otherwise "カーソル位置から"
};

class AnalysisDialogs {
public:
  virtual ~AnalysisDialogs() = default;
  // 年月日別集計: `mdOnly` shows the month-and-day example instead of the full dates.
  virtual std::optional<DateRangeTexts> dateRangeDialog(bool mdOnly,
                                                        const std::function<QString(const DateRangeTexts&)>& check) = 0;
  // 摘要検索: the text field opens with `initial`.
  virtual std::optional<QString> searchTextDialog(const QString& initial) = 0;
  // ファイル選択ダイアログ over the bank account names.
  virtual std::optional<FileSelection> fileSelectDialog(const QStringList& names) = 0;
  // 科目／摘要／全ての検索・置換: `data` in and out as ReplaceDialogData says.
  virtual bool replaceDialog(ReplaceDialogData& data, const std::function<QString(const ReplaceDialogData&)>& check) = 0;
  // Replace is about to ask about a find: the screen shows the sheet as the command has left it so
  // far, with its cursor and the found text.
  virtual void showSheetSoFar() = 0;
};
