#pragma once
// A data folder laid out as the program keeps it, holding the analysis fixtures of
// tests/data/analysis: the cash book (ViraDad/book.csv), two deposit books (BankBox), their accounts
// in gKouza.txt and the subject list where the settings look for it. The sorts and tables run on it
// in process and through penmoor-cli must write the same bytes, the references
// tests/data/analysis/<case>.expected.csv.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <QStringList>

#include "app/app.h"
#include "cli/ledgerjob.h"
#include "ledger/ledgerfile.h"
#include "lists/listfile.h"
#include "settings/bankaccounts.h"
#include "settings/comfile.h"
#include "settings/datafolder.h"
#include "settings/ledgertypes.h"

struct AnalysisGoldenCase {
  QString name;        // the reference is <name>.expected.csv
  QStringList cliArgs; // penmoor-cli's words after the ledger
};

inline QList<AnalysisGoldenCase> AnalysisGoldenCases()
{
  auto s = [](const char* t) { return QString::fromUtf8(t); };
  return {
      {s("sort_subject"), {s("--by"), s("subject")}},
      {s("sort_date"), {s("--by"), s("date")}},
      {s("table_subject"), {s("--subject"), s("交通費")}},
      {s("table_description"), {s("--description"), s("会費")}},
      {s("table_search"), {s("--search"), s("出張")}},
      {s("table_dates"), {s("--dates"), s("20230501-20230531")}},
      {s("table_all"), {s("--all-subjects")}},
      {s("table_all_joined"), {s("--all-subjects"), s("--join"), s("普通預金"), s("--join"), s("定期預金")}},
  };
}

inline QString AnalysisFixtureDir() { return QStringLiteral(PENMOOR_TEST_DATA) + QStringLiteral("/analysis"); }


// The subject list the fixture's cash book uses, by the settings of `app`.
inline QString FixtureKamokuListPath(const App& app)
{
  return KamokuListPath(app.com, app.notes, app.dataFolder, FindLedgerType(app, QStringLiteral("現金出納帳")));
}

// Lays the fixtures out below `root` (the data folder); returns the cash book's path.
inline QString LayAnalysisDataFolder(const QString& root, Host& host)
{
  const QDir src(AnalysisFixtureDir());
  QDir().mkpath(root + QStringLiteral("/ViraDad"));
  QDir().mkpath(root + QStringLiteral("/BankBox"));
  QDir().mkpath(root + QStringLiteral("/DuzeDive"));
  const QString book = root + QStringLiteral("/ViraDad/book.csv");
  QFile::copy(src.filePath(QStringLiteral("book.csv")), book);
  for (const QString& n : {QStringLiteral("普通預金.csv"), QStringLiteral("定期預金.csv")})
    QFile::copy(src.filePath(QStringLiteral("BankBox/") + n), root + QStringLiteral("/BankBox/") + n);
  App app(host);
  app.dataFolder = root;
  app.kouza[0].yKouzaName = QStringLiteral("普通預金");
  app.kouza[1].yKouzaName = QStringLiteral("定期預金");
  WriteKouzaFile(app);
  App reader(host);
  LoadSettingsReadOnly(reader, root);
  const QString list = FixtureKamokuListPath(reader);
  QDir().mkpath(QFileInfo(list).absolutePath());
  QFile::copy(src.filePath(QStringLiteral("Kamoku.kmd")), list);
  return book;
}
