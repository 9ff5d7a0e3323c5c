#pragma once
// The analysis dialogs on the real Host: TSerchYmdDlg, TSerchDlg, TFileSelDlg and TReplaceDlg in the
// ledger font, owned by the ledger screen.
#include "analysis/analysisdialogs.h"

class QtHost;
class WindowOpeners;

class QtAnalysisDialogs : public AnalysisDialogs {
public:
  explicit QtAnalysisDialogs(QtHost& host) : host_(host) {}
  std::optional<DateRangeTexts> dateRangeDialog(bool mdOnly,
                                                const std::function<QString(const DateRangeTexts&)>& check) override;
  std::optional<QString> searchTextDialog(const QString& initial) override;
  std::optional<FileSelection> fileSelectDialog(const QStringList& names) override;
  bool replaceDialog(ReplaceDialogData& data, const std::function<QString(const ReplaceDialogData&)>& check) override;
  void showSheetSoFar() override;

private:
  QtHost& host_;
};

// The analysis has no windows of its own; its dialogs go into `host` when there is one.
void InstallAnalysisWindows(WindowOpeners& openers, QtHost* host);
