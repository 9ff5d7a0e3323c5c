/*
 * Implements the test host. Each dialog-like method first records what it was opened with, then
 * takes the next answer from its queue, and an empty queue acts as cancel or as the default
 * button. When a dialog's check refuses a queued answer, the refusal is shown as a warning through
 * ShowMsg, which records it like any other message, and the next queued answer is tried. The
 * constructor registers the host itself as the provider of the pick list, analysis and calendar
 * ports.
 */
#include "scripted_host.h"

#include "common/filefilter.h"

// Today is fixed so that date-dependent results repeat from run to run; setToday changes it.
ScriptedHost::ScriptedHost() : fixedToday_(2026, 12, 11)
{
  provide<PickListPort>(*this);
  provide<AnalysisDialogs>(*this);
  provide<CalendarDialogs>(*this);
}

int ScriptedHost::ShowMsg(const QString& text, int kind, int buttons, int def)
{
  if (onMessage) onMessage(text);
  const int r = answers.isEmpty() ? DefaultResult(buttons, def) : answers.dequeue();
  // The result is recorded with the inputs, so tests can check what a message box answered.
  shown.append({text, kind, buttons, def, r});
  return r;
}

QString ScriptedHost::openFileName(const QString&, const QString&, const QString& filter)
{
  return fileDialog(filter);
}

QString ScriptedHost::saveFileName(const QString&, const QString&, const QString&, const QString& filter)
{
  return fileDialog(filter);
}

QString ScriptedHost::fileDialog(const QString& filter)
{
  // A filter the real dialog would not understand opens no dialog there, so none here either.
  if (!ParseDialogFilter(filter).valid) {
    badFilters.append(filter);
    qWarning("ScriptedHost: file dialog filter not understood: %s", qPrintable(filter));
    return {};
  }
  // An empty queue returns an empty string, which callers read as a cancelled dialog.
  return fileNames.isEmpty() ? QString() : fileNames.dequeue();
}

QStringList ScriptedHost::texts() const
{
  QStringList l;
  for (const ShownMessage& m : shown) l.append(m.text);
  return l;
}

PickListAnswer ScriptedHost::showPickList(const PickListRequest& r)
{
  pickRequests.append(r);
  if (picks.isEmpty()) return cancelPick();
  PickListAnswer a = picks.dequeue();
  // A cancelled window leaves the cursor where it was.
  if (a.action == PickListAnswer::Cancel) a.current = r.current;
  // Only a pick keeps the queued top row; cancel and order toggles keep the request's top.
  if (a.action != PickListAnswer::Pick) a.top = r.top;
  return a;
}

std::optional<DateRangeTexts> ScriptedHost::dateRangeDialog(bool mdOnly,
                                                            const std::function<QString(const DateRangeTexts&)>& check)
{
  dateRangeMdOnly.append(mdOnly);
  while (!dateRanges.isEmpty()) {
    const std::optional<DateRangeTexts> a = dateRanges.dequeue();
    if (!a) return std::nullopt;
    const QString refused = check ? check(*a) : QString();
    if (refused.isEmpty()) return a;
    ShowMsg(refused, mkWarning, mbOK, mdOk);
  }
  return std::nullopt;
}

std::optional<QString> ScriptedHost::searchTextDialog(const QString& initial)
{
  searchInitials.append(initial);
  return searchTexts.isEmpty() ? std::nullopt : searchTexts.dequeue();
}

std::optional<FileSelection> ScriptedHost::fileSelectDialog(const QStringList& names)
{
  fileSelectionNames.append(names);
  return fileSelections.isEmpty() ? std::nullopt : fileSelections.dequeue();
}

bool ScriptedHost::replaceDialog(ReplaceDialogData& data, const std::function<QString(const ReplaceDialogData&)>& check)
{
  replaceOpened.append(data);
  while (!replaceAnswers.isEmpty()) {
    const std::optional<ReplaceAnswer> a = replaceAnswers.dequeue();
    if (!a) return false;
    // Fields outside the answer come from the opened data, and `data` is overwritten only when the
    // check accepts.
    ReplaceDialogData entered = data;
    entered.search = a->search;
    entered.replacement = a->replacement;
    entered.fromTop = a->fromTop;
    const QString refused = check ? check(entered) : QString();
    if (refused.isEmpty()) {
      data = entered;
      return true;
    }
    ShowMsg(refused, mkWarning, mbOK, mdOk);
  }
  return false;
}

CalendarAnswer ScriptedHost::showCalendar(const QDate& freshStart)
{
  calendarStarts.append(freshStart);
  // An invalid fresh start keeps the month last shown, and a picked day becomes the month shown
  // next time.
  if (freshStart.isValid()) calendarShown_ = freshStart;
  const std::optional<QDate> day = calendarPicks.isEmpty() ? std::nullopt : calendarPicks.dequeue();
  if (day) calendarShown_ = *day;
  CalendarAnswer a;
  a.shown = calendarShown_;
  // picked is set only when a day was queued; Esc leaves it as CalendarAnswer builds it.
  if (day) a.picked = JuliusToDate(JuliusOf(*day));
  return a;
}
