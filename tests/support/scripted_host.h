#pragma once
// A Host for tests: answers from queues the test prepares and records every message shown. It
// provides every feature's port itself, answering from its queues too.
#include <QDate>
#include <QList>
#include <QQueue>
#include <QString>
#include <functional>

#include "analysis/analysisdialogs.h"
#include "calendar/calendardialogs.h"
#include "common/host.h"
#include "lists/picklistport.h"

struct ShownMessage {
  QString text;
  int kind = 0;
  int buttons = 0;
  int def = 0;
  int result = 0;
};

class ScriptedHost : public Host, public PickListPort, public AnalysisDialogs, public CalendarDialogs {
public:
  ScriptedHost();

  // Answers for the next message boxes, in order. When the queue is empty the default button
  // answers, as a person pressing Enter would.
  QQueue<int> answers;
  // Results of the next file dialogs; an empty string is a cancelled dialog.
  QQueue<QString> fileNames;
  QList<ShownMessage> shown;
  // Called with each message's text before it is answered: what the screen shows while a person
  // reads the question.
  std::function<void(const QString&)> onMessage;
  QString clipboard;
  bool checkTicked = false;
  int beeps = 0;
  QStringList drives;
  // Filters handed to a file dialog that no real dialog would understand.
  QStringList badFilters;
  // How the next pick lists are left; an empty queue cancels. Every request shown is kept.
  QQueue<PickListAnswer> picks;
  QList<PickListRequest> pickRequests;

  // Answers of the analysis dialogs, in order; std::nullopt (or an empty queue) is キャンセル. An
  // answer the dialog's own check refuses shows its message and the next answer is taken, as a
  // person correcting the fields would.
  QQueue<std::optional<DateRangeTexts>> dateRanges;
  QQueue<std::optional<QString>> searchTexts;
  QQueue<std::optional<FileSelection>> fileSelections;
  struct ReplaceAnswer {
    QString search;
    QString replacement;
    bool fromTop = false;
  };
  QQueue<std::optional<ReplaceAnswer>> replaceAnswers;
  // What the dialogs were opened with.
  QList<bool> dateRangeMdOnly;
  QStringList searchInitials;
  QList<QStringList> fileSelectionNames;
  QList<ReplaceDialogData> replaceOpened;
  int sheetShowings = 0; // showSheetSoFar() calls
  // How the next calendars are left: the day clicked, or std::nullopt (Esc); an empty queue is Esc.
  // Each opening's fresh start is kept (invalid: it showed the month it was left on).
  QQueue<std::optional<QDate>> calendarPicks;
  QList<QDate> calendarStarts;

  void setToday(const QDate& d) { fixedToday_ = d; }

  int ShowMsg(const QString& text, int kind, int buttons, int def) override;
  bool lastMsgChecked() const override { return checkTicked; }
  QDate today() const override { return fixedToday_; }
  QString openFileName(const QString&, const QString&, const QString&) override;
  QString saveFileName(const QString&, const QString&, const QString&, const QString&) override;
  void beep() override { ++beeps; }
  int pixelsPerInch() const override { return 96; }
  QString clipboardText() const override { return clipboard; }
  void setClipboardText(const QString& t) override { clipboard = t; }
  const TextMetrics& metrics() const override { return metrics_; }
  QStringList removableDrives() const override { return drives; }
  PickListAnswer showPickList(const PickListRequest& r) override;

  // Answers for picks: row n (1-based), Esc, a click on the order box.
  static PickListAnswer pickRow(int row) { return {PickListAnswer::Pick, row, 1}; }
  static PickListAnswer cancelPick() { return {PickListAnswer::Cancel, 1, 1}; }
  static PickListAnswer toggleOrder() { return {PickListAnswer::ToggleOrder, 1, 1}; }
  std::optional<DateRangeTexts> dateRangeDialog(bool mdOnly,
                                                const std::function<QString(const DateRangeTexts&)>& check) override;
  std::optional<QString> searchTextDialog(const QString& initial) override;
  std::optional<FileSelection> fileSelectDialog(const QStringList& names) override;
  bool replaceDialog(ReplaceDialogData& data, const std::function<QString(const ReplaceDialogData&)>& check) override;
  void showSheetSoFar() override { ++sheetShowings; }
  CalendarAnswer showCalendar(const QDate& freshStart) override;

  // Texts of all messages shown so far.
  QStringList texts() const;

private:
  QString fileDialog(const QString& filter);

  QDate fixedToday_;
  QDate calendarShown_;
  FixedMetrics metrics_;
};
