#pragma once
// Whether the ledger screen's commands are enabled, by name, for one state of the ledger: what the
// window shows when a menu opens.
#include <QByteArray>
#include <QtGlobal>

#include "app/app.h"
#include "app/commands.h"

class CommandStates {
public:
  CommandStates(const Ledger& lg, const App& app) : lg_(lg), app_(app) {}
  bool operator[](const char* name) const
  {
    const CommandDef* c = FindCommand(QString::fromLatin1(name));
    if (!c) qFatal("no command %s in the table", name);
    return CommandEnabled(*c, lg_, app_);
  }

private:
  const Ledger& lg_;
  const App& app_;
};
