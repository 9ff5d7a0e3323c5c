#pragma once
// Program-wide data that lives for the whole run.
#include <QDate>
#include <QString>

#include "ledger/startup.h"
#include "settings/com.h"
#include "settings/ledgertypes.h"
#include "lists/listfile.h"
#include "deposit/bankaccounts.h"

class Host;

struct App {
  explicit App(Host& h) : host(h) {}

  Host& host;
  Com com;
  QString dataFolder; // the data folder (documents folder + "/zozuZU" unless overridden)
  int loadedVersion = 0; // gVersion as read from the settings file, before start-up upgrades it
  bool comReadFailed = false; // the settings file could not be read; keep it before overwriting
  bool dataFolderReadOnly = false; // penmoor-cli: system files are read as they are, upgraded in memory only
  QDate calendarDate; // the calendar dialog's current date; invalid means today
  NoteTable notes;     // the 50 ledger types (NoteCom.ini)
  BankItemRec brec;    // deposit-book column titles (BankItem.ini)
  KouzaTable kouza;     // the 50 bank accounts (gKouza.txt)
  LoadedList kamokuList;  // the subject list in use (the subject pick list's)
  LoadedList tekiyouList; // the description list in use
  bool newSetup = false;  // this start is the first run (the data folder had no settings file)
  bool instError = false; // a start-up check failed; the program only closes
  int instFontSize = 0;   // font size chosen on the first run; 0 when none
  ScreenState screen; // fields of the ledger screen (start-up, window state)
};
