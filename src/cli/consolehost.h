#pragma once
// The Host of the batch program: every message goes to standard error, every question is answered
// with its default button without being printed, and no dialog is ever shown: each feature's
// dialogs answer as cancelled.
#include <QString>

#include "analysis/analysisdialogs.h"
#include "calendar/calendardialogs.h"
#include "common/host.h"
#include "lists/picklistport.h"

class ConsoleHost : public Host, public PickListPort, public AnalysisDialogs, public CalendarDialogs {
public:
  ConsoleHost();

  int ShowMsg(const QString& text, int kind, int buttons, int def) override;
  bool lastMsgChecked() const override { return false; }
  QDate today() const override;
  // No dialog is ever shown; a filter no dialog would understand is still reported.
  QString openFileName(const QString&, const QString&, const QString& filter) override;
  QString saveFileName(const QString&, const QString&, const QString&, const QString& filter) override;
  void beep() override {}
  QString clipboardText() const override { return clipboard_; }
  void setClipboardText(const QString& t) override { clipboard_ = t; }
  const TextMetrics& metrics() const override { return metrics_; }
  int pixelsPerInch() const override { return 96; }
  QStringList removableDrives() const override { return {}; }

  PickListAnswer showPickList(const PickListRequest& r) override;
  std::optional<DateRangeTexts> dateRangeDialog(bool, const std::function<QString(const DateRangeTexts&)>&) override
  {
    return std::nullopt;
  }
  std::optional<QString> searchTextDialog(const QString&) override { return std::nullopt; }
  std::optional<FileSelection> fileSelectDialog(const QStringList&) override { return std::nullopt; }
  bool replaceDialog(ReplaceDialogData&, const std::function<QString(const ReplaceDialogData&)>&) override
  {
    return false;
  }
  void showSheetSoFar() override {}
  CalendarAnswer showCalendar(const QDate& freshStart) override { return {freshStart, std::nullopt}; }

  int messageCount() const { return shown_; }

private:
  QString clipboard_;
  FixedMetrics metrics_;
  int shown_ = 0;
};
