#pragma once
// The Host of the batch program: every message goes to standard error, every question is answered
// with its default button without being printed, and no dialog is ever shown.
#include <QString>

#include "common/host.h"

class ConsoleHost : public Host {
public:
  int ShowMsg(const QString& text, int kind, int buttons, int def) override;
  QDate today() const override;
  // No dialog is ever shown; a filter no dialog would understand is still reported.
  QString openFileName(const QString&, const QString&, const QString& filter) override;
  QString saveFileName(const QString&, const QString&, const QString&, const QString& filter) override;
  QString clipboardText() const override { return clipboard_; }
  void setClipboardText(const QString& t) override { clipboard_ = t; }
  const TextMetrics& metrics() const override { return metrics_; }

  int messageCount() const { return shown_; }

private:
  QString clipboard_;
  FixedMetrics metrics_;
  int shown_ = 0;
};
