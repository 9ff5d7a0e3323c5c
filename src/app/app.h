#pragma once
// Program-wide data that lives for the whole run: the system files (SystemFiles), the lists in use
// and the state of start-up and closing.
#include <QString>

#include "app/startup.h"
#include "lists/listfile.h"
#include "settings/systemfiles.h"

struct App : SystemFiles {
  explicit App(Host& h) : SystemFiles(h) {}

  LoadedList kamokuList;  // the subject list in use (the subject pick list's)
  LoadedList tekiyouList; // the description list in use
  bool newSetup = false;  // this start is the first run (the data folder had no settings file)
  bool instError = false; // a start-up check failed; the program only closes
  int instFontSize = 0;   // font size chosen on the first run; 0 when none
  StartState start;       // start-up and closing
};
