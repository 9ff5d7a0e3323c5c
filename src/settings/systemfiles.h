#pragma once
// The data folder and the system files read from it, for the whole run: the settings, the ledger
// types, the deposit-book titles and the bank accounts. Every layer above settings takes this
// record (or a part of it), never the program's App.
#include <QChar>
#include <QString>

#include "settings/bankaccounts.h"
#include "settings/com.h"
#include "settings/ledgertypes.h"

class Host;

struct SystemFiles {
  explicit SystemFiles(Host& h) : host(h) {}

  Host& host;
  Com com;
  QString dataFolder; // the data folder (documents folder + "/zozuZU" unless overridden)
  int loadedVersion = 0; // gVersion as read from the settings file, before start-up upgrades it
  bool comReadFailed = false; // the settings file could not be read; keep it before overwriting
  bool dataFolderReadOnly = false; // penmoor-cli: system files are read as they are, upgraded in memory only
  QChar defo22 = u'0'; // mdOnly as read at start-up; the settings file keeps it, the open sheet may differ
  NoteTable notes;     // the 50 ledger types (NoteCom.ini)
  BankItemRec brec;    // deposit-book column titles (BankItem.ini)
  KouzaTable kouza;    // the 50 bank accounts (gKouza.txt)
};
