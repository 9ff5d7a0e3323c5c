#pragma once
// The one seam through which core code asks a person or the platform for anything.
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// Kinds of ShowMsg: caption and icon of the message box.
enum MsgKind { mkWarning = 0, mkError = 1, mkInfo = 2, mkConfirm = 3 };

// Button bits of ShowMsg.
enum MsgButton {
  mbYes = 1, mbNo = 2, mbOK = 4, mbCancel = 8, mbIgnore = 64, mbAll = 128, mbHelp = 1024,
  mbYesNo = mbYes | mbNo, mbYesNoCancel = mbYes | mbNo | mbCancel, mbOKCancel = mbOK | mbCancel,
  mbYesNoCancelAll = mbYesNoCancel | mbAll
};

// Results of ShowMsg.
enum MsgResult { mrOk = 1, mrCancel = 2, mrIgnore = 5, mrYes = 6, mrNo = 7, mrAll = 12 };

// Default-button codes of ShowMsg.
enum MsgDefault { mdOkYes = 0, mdNo = 1, mdOk = 2, mdCancel = 3, mdOkWithCheck = 12 };

// The result a message box gives when its default button is pressed.
int DefaultResult(int buttons, int defaultCode);

// Text measured in the grid's (or dialog's) font, in pixels.
class TextMetrics {
public:
  virtual ~TextMetrics() = default;
  virtual int textWidth(const QString& text) const = 0;
  virtual int textHeight(const QString& text) const = 0;
};

// Half-width characters are `unit` pixels wide, everything else twice that. For tests and the CLI.
class FixedMetrics : public TextMetrics {
public:
  explicit FixedMetrics(int unit = 8, int height = 16) : unit_(unit), height_(height) {}
  int textWidth(const QString& text) const override;
  int textHeight(const QString&) const override { return height_; }
private:
  int unit_;
  int height_;
};

// What a pick list window shows: rows of already formatted cells, 1-based current and top rows.
struct PickListRequest {
  int kind = 0;           // 0 subjects, 1 descriptions
  QString caption;
  QStringList titles;     // titles of the shown columns
  QList<QStringList> rows; // the shown cells of each row
  int current = 1;
  int top = 1;
  bool byUse = false;     // the box "使用頻度順に並べる"
  QString status;         // "Max:" and the number of rows
  int winLeft = 0, winTop = 0, winWidth = 0, winHeight = 0; // kept bounds; width 0: none kept
};

// How a pick list window was left. ToggleOrder: the box was clicked; the window is shown again
// with the rows in their new order.
struct PickListAnswer {
  enum Action { Pick, Cancel, ToggleOrder };
  Action action = Cancel;
  int current = 1; // 1-based row under the cursor when the window was left
  int top = 1;
  int winLeft = 0, winTop = 0, winWidth = 0, winHeight = 0; // bounds at closing; width 0: unknown
};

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

class Host {
public:
  virtual ~Host() = default;

  // text: lines separated by "\r"; kind: MsgKind; buttons: MsgButton bits; def: MsgDefault.
  virtual int ShowMsg(const QString& text, int kind, int buttons, int def) = 0;
  // Whether the check box of the last ShowMsg with default 12 was ticked.
  virtual bool lastMsgChecked() const { return false; }

  virtual QDate today() const = 0;
  virtual QDateTime now() const { return QDateTime(today(), QTime(12, 0)); }

  // File dialogs; an empty result means the person cancelled.
  virtual QString openFileName(const QString& caption, const QString& dir, const QString& filter) = 0;
  virtual QString saveFileName(const QString& caption, const QString& dir, const QString& suggested,
                               const QString& filter) = 0;

  virtual void beep() {}
  virtual QString clipboardText() const = 0;
  virtual void setClipboardText(const QString& text) = 0;

  virtual const TextMetrics& metrics() const = 0;
  virtual int pixelsPerInch() const { return 96; }

  // Mount points of removable media.
  virtual QStringList removableDrives() const { return {}; }

  // A command is about to ask about a place in its data (a find of search and replace): the screen
  // shows the data as the command has left it so far, with its cursor and the found text.
  virtual void showSheetSoFar() {}

  // Shows a pick list modally until the person picks a row, cancels or clicks the order box.
  virtual PickListAnswer showPickList(const PickListRequest&) { return {}; }
  // The analysis dialogs. Each answers std::nullopt (or false) when cancelled. A `check` runs when
  // OK is pressed: a non-empty result is shown as a message and the dialog stays open.
  // 年月日別集計: `mdOnly` shows the month-and-day example instead of the full dates.
  virtual std::optional<DateRangeTexts> dateRangeDialog(bool mdOnly,
                                                        const std::function<QString(const DateRangeTexts&)>& check)
  {
    (void)mdOnly;
    (void)check;
    return std::nullopt;
  }
  // 摘要検索: the text field opens with `initial`.
  virtual std::optional<QString> searchTextDialog(const QString& initial)
  {
    (void)initial;
    return std::nullopt;
  }
  // ファイル選択ダイアログ over the bank account names.
  virtual std::optional<FileSelection> fileSelectDialog(const QStringList& names)
  {
    (void)names;
    return std::nullopt;
  }
  // 科目／摘要／全ての検索・置換: `data` in and out as ReplaceDialogData says.
  virtual bool replaceDialog(ReplaceDialogData& data, const std::function<QString(const ReplaceDialogData&)>& check)
  {
    (void)data;
    (void)check;
    return false;
  }
};
