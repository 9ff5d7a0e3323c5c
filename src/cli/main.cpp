// penmoor-cli: the batch companion. Reads a ledger as the program does at start-up, recomputes it,
// and writes what 上書き保存 would write (recalc) or only reports (check).
#include <QDate>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>

#include "cli/cli_messages.h"
#include "cli/consolehost.h"
#include "cli/holidaysjob.h"
#include "cli/ledgerjob.h"
#include "common/samefile.h"
#include "app/app.h"
#include "ledger/ledger.h"
#include "settings/datafolder.h"

namespace {

int Usage(const QString& why)
{
  QTextStream err(stderr);
  if (!why.isEmpty()) err << why << '\n';
  err << ProgramUsage() << '\n';
  return kExitUsage;
}

// Names the file both names lead to when the output is the ledger under another name.
QString OutputIsLedgerMessage(const LedgerJob& job)
{
  const QString real = QFileInfo(job.ledger).canonicalFilePath();
  if (real.isEmpty() || QFileInfo(job.output).absoluteFilePath() == QFileInfo(job.ledger).absoluteFilePath())
    return CliMsg::OutputIsLedger;
  return CliMsg::OutputIsLedger + u'\n' + CliMsg::SameFile.arg(job.output, real);
}

bool TakesValue(const QString& arg)
{
  static const QStringList valued{QStringLiteral("-o"),          QStringLiteral("--output"), QStringLiteral("--by"),
                                  QStringLiteral("--subject"),   QStringLiteral("--description"),
                                  QStringLiteral("--search"),    QStringLiteral("--dates"),  QStringLiteral("--join"),
                                  QStringLiteral("--data-dir")};
  return valued.contains(arg);
}

// --help (-h) or --version anywhere but as an option's value: the usage of the command named (or
// of the program), or the version, on standard output. -1 when neither was asked for.
int HelpOrVersion(const QStringList& args)
{
  bool help = false;
  bool version = false;
  QString command;
  for (qsizetype i = 0; i < args.size(); ++i) {
    const QString& a = args.at(i);
    if (a == QStringLiteral("--help") || a == QStringLiteral("-h")) help = true;
    else if (a == QStringLiteral("--version")) version = true;
    else if (TakesValue(a)) ++i;
    else if (command.isEmpty() && !a.startsWith(u'-')) command = a;
  }
  if (!help && !version) return -1;
  QTextStream out(stdout);
  if (!help) {
    out << kVersionString << '\n';
    return kExitOk;
  }
  struct Command {
    const char* name;
    QStringList usage;
    QString text;
  };
  const Command commands[] = {
      {"recalc", {CliMsg::UsageRecalc}, CliMsg::RecalcHelp},
      {"check", {CliMsg::UsageCheck, CliMsg::UsageCheckFolder}, CliMsg::CheckHelp},
      {"sort", {CliMsg::UsageSort}, CliMsg::SortHelp},
      {"table", {CliMsg::UsageTable}, CliMsg::TableHelp},
      {"holidays", {CliMsg::UsageHolidays}, CliMsg::HolidaysHelp},
  };
  if (command.isEmpty()) {
    out << ProgramUsage() << "\n\n" << CliMsg::ProgramHelp << '\n';
    return kExitOk;
  }
  for (const Command& c : commands) {
    if (command == QLatin1String(c.name)) {
      out << UsageOf(c.usage) << "\n\n" << c.text << '\n';
      return kExitOk;
    }
  }
  return Usage(CliMsg::UnknownCommand.arg(command));
}

// One date of --dates, in a form the range's pattern let through: yyyymmdd or yyyy-mm-dd.
QDate WesternDate(QString text)
{
  text.remove(u'-');
  return QDate(text.left(4).toInt(), text.mid(4, 2).toInt(), text.mid(6, 2).toInt());
}

// --dates FROM-TO, each a Western date whatever form the ledger writes its dates in. Empty when
// the range may be used, else why not.
QString TakeDateRange(LedgerJob& job)
{
  static const QRegularExpression range(
      QStringLiteral("^(\\d{8}|\\d{4}-\\d{2}-\\d{2})-(\\d{8}|\\d{4}-\\d{2}-\\d{2})$"));
  const QRegularExpressionMatch m = range.match(job.value);
  if (!m.hasMatch()) return CliMsg::DatesForm;
  for (int i = 1; i <= 2; ++i) {
    const QDate d = WesternDate(m.captured(i));
    if (!d.isValid()) return CliMsg::NoSuchDate.arg(m.captured(i));
    (i == 1 ? job.datesFrom : job.datesTo) = d;
  }
  return {};
}

} // namespace

int main(int argc, char** argv)
{
  // No application object: a batch job has no event loop, and setting one up (locale files, the
  // event dispatcher) cost more than the rest of a small job. Arguments are read as Qt reads them.
  QStringList args;
  args.reserve(argc);
  for (int i = 1; i < argc; ++i) args.append(QString::fromLocal8Bit(argv[i]));
  if (const int asked = HelpOrVersion(args); asked >= 0) return asked;
  if (!args.isEmpty() && args.at(0) == QStringLiteral("holidays")) return RunHolidays(args.mid(1));

  QString optionError;
  QString dataDir = TakeDataDirOption(args, &optionError);
  if (!optionError.isEmpty()) return Usage(optionError);

  LedgerJob job;
  int criteria = 0;
  QString tableOption; // the first option only table takes
  for (qsizetype i = 0; i < args.size(); ++i) {
    const QString& arg = args.at(i);
    const bool valued = arg == QStringLiteral("--by") || arg == QStringLiteral("--subject") ||
                        arg == QStringLiteral("--description") || arg == QStringLiteral("--search") ||
                        arg == QStringLiteral("--dates") || arg == QStringLiteral("--join");
    if (arg == QStringLiteral("-o") || arg == QStringLiteral("--output")) {
      if (i + 1 >= args.size() || args.at(i + 1).isEmpty()) return Usage(CliMsg::NoOutputName);
      job.output = args.at(++i);
    } else if (valued) {
      if (i + 1 >= args.size() || args.at(i + 1).isEmpty()) return Usage(CliMsg::OptionValueMissing.arg(arg));
      const QString value = args.at(++i);
      if (arg != QStringLiteral("--by") && tableOption.isEmpty()) tableOption = arg;
      if (arg == QStringLiteral("--by")) {
        job.sortBy = value;
      } else if (arg == QStringLiteral("--join")) {
        job.joins.append(value);
      } else {
        job.criterion = arg.mid(2);
        job.value = value;
        ++criteria;
      }
    } else if (arg == QStringLiteral("--all-subjects")) {
      if (tableOption.isEmpty()) tableOption = arg;
      job.criterion = arg.mid(2);
      ++criteria;
    } else if (arg.startsWith(u'-') && arg.size() > 1) {
      return Usage(CliMsg::UnknownOption.arg(arg));
    } else if (job.command.isEmpty()) {
      job.command = arg;
    } else if (job.ledger.isEmpty()) {
      job.ledger = arg;
    } else {
      return Usage(CliMsg::TooManyArguments.arg(arg));
    }
  }
  const bool sort = job.command == QStringLiteral("sort");
  const bool table = job.command == QStringLiteral("table");
  if (job.command != QStringLiteral("recalc") && job.command != QStringLiteral("check") && !sort && !table)
    return Usage(job.command.isEmpty() ? QString() : CliMsg::UnknownCommand.arg(job.command));
  if (job.ledger.isEmpty()) return Usage(CliMsg::NoLedger);
  if (!sort && !job.sortBy.isEmpty()) return Usage(CliMsg::UnknownOption.arg(QStringLiteral("--by")));
  if (!table && !tableOption.isEmpty()) return Usage(CliMsg::UnknownOption.arg(tableOption));
  if (sort && job.sortBy != QStringLiteral("subject") && job.sortBy != QStringLiteral("date"))
    return Usage(CliMsg::SortByMissing);
  if (table && criteria != 1) return Usage(CliMsg::OneCriterion);
  if (table && !job.joins.isEmpty() && job.criterion != QStringLiteral("all-subjects"))
    return Usage(CliMsg::JoinOnlyAllSubjects);
  if (table && job.criterion == QStringLiteral("dates")) {
    const QString refused = TakeDateRange(job);
    if (!refused.isEmpty()) return Usage(refused);
  }
  if (job.command == QStringLiteral("check") && !job.output.isEmpty()) return Usage(CliMsg::CheckWritesNothing);
  if (!job.output.isEmpty() && IsSameFile(job.output, job.ledger)) return Usage(OutputIsLedgerMessage(job));

  job.dataFolder = dataDir.isEmpty() ? DefaultDataFolder() : dataDir;
  ConsoleHost host;
  App app(host);
  Ledger lg;
  const int code = RunLedgerJob(job, app, lg);
  // Everything is written and synced by now. Freeing a large sheet string by string would cost more
  // than writing it, and the system takes the memory back at once.
  std::fflush(stdout);
  std::fflush(stderr);
  std::_Exit(code);
}
