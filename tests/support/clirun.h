#pragma once
// Runs the built penmoor-cli as a whole process, for tests of its output and exit codes.
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

struct CliRun {
  int exitCode = -1; // -1: it crashed or did not end in time
  QByteArray out;
  QString err;
};

inline CliRun Cli(const QStringList& args)
{
  QProcess p;
  p.start(QStringLiteral(PENMOOR_CLI), args);
  CliRun r;
  if (!p.waitForFinished(120000)) return r;
  r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  r.out = p.readAllStandardOutput();
  r.err = QString::fromUtf8(p.readAllStandardError());
  return r;
}
