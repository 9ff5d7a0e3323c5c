#pragma once
// What the commands of the ledger screen work with beside the open ledger: the system files and
// the subject and description lists in use. The program's App adds only its start and end.
#include <QString>

#include "lists/listfile.h"
#include "settings/systemfiles.h"

struct Ledger;

struct Workspace : SystemFiles {
  explicit Workspace(Host& h) : SystemFiles(h) {}

  LoadedList kamokuList;  // the subject list in use (the subject pick list's)
  LoadedList tekiyouList; // the description list in use
};

// The subject and description list files the ledger's type uses.
QString KamokuPath(const Ledger& lg, const Workspace& ws);
QString TekiyouPath(const Ledger& lg, const Workspace& ws);
