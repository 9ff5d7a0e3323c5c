/*
 * Opens each analysis dialog as a modal child of the host's parent window, in the host's grid
 * font, and turns its outcome into the AnalysisDialogs answer. A dialog that is not accepted
 * yields std::nullopt or false. Dialogs that show messages of their own also get the host's
 * message font for them.
 */
#include "analysis/qt/analysiswindows.h"

#include "analysis/qt/fileseldlg.h"
#include "analysis/qt/replacedlg.h"
#include "analysis/qt/serchdlg.h"
#include "analysis/qt/serchymddlg.h"
#include "common/qt/qthost.h"

std::optional<DateRangeTexts> QtAnalysisDialogs::dateRangeDialog(bool mdOnly,
                                                                 const std::function<QString(const DateRangeTexts&)>& check)
{
  TSerchYmdDlg dlg(mdOnly, check, host_.messageFont(), host_.parentWindow());
  dlg.setFont(host_.gridFont());
  if (dlg.exec() != QDialog::Accepted) return std::nullopt;
  return dlg.texts();
}

std::optional<QString> QtAnalysisDialogs::searchTextDialog(const QString& initial)
{
  TSerchDlg dlg(initial, host_.parentWindow());
  dlg.setFont(host_.gridFont());
  if (dlg.exec() != QDialog::Accepted) return std::nullopt;
  return dlg.text();
}

std::optional<FileSelection> QtAnalysisDialogs::fileSelectDialog(const QStringList& names)
{
  TFileSelDlg dlg(names, host_.messageFont(), host_.parentWindow());
  dlg.setFont(host_.gridFont());
  if (dlg.exec() != QDialog::Accepted) return std::nullopt;
  return dlg.selection();
}

bool QtAnalysisDialogs::replaceDialog(ReplaceDialogData& data,
                                      const std::function<QString(const ReplaceDialogData&)>& check)
{
  TReplaceDlg dlg(data, check, host_.messageFont(), host_.parentWindow());
  dlg.setFont(host_.gridFont());
  if (dlg.exec() != QDialog::Accepted) return false;
  // data is overwritten only on OK; a cancel leaves the caller's texts as they were.
  data = dlg.entered();
  return true;
}

void QtAnalysisDialogs::showSheetSoFar() { host_.showSheetSoFar(); }

void InstallAnalysisWindows(WindowOpeners&, QtHost* host)
{
  // With no host nothing is installed, and the openers are never touched.
  if (host) host->install<AnalysisDialogs>(std::make_unique<QtAnalysisDialogs>(*host));
}
