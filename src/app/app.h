#pragma once
// Program-wide data that lives for the whole run: what the commands work with (Workspace: the
// system files and the lists in use) and the state of start-up and closing.
#include <QString>

#include "app/startup.h"
#include "ledger/workspace.h"

struct App : Workspace {
  explicit App(Host& h) : Workspace(h) {}

  bool newSetup = false;  // this start is the first run (the data folder had no settings file)
  bool instError = false; // a start-up check failed; the program only closes
  int instFontSize = 0;   // font size chosen on the first run; 0 when none
  StartState start;       // start-up and closing
};
