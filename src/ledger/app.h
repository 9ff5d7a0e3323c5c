#pragma once
// Program-wide data that lives for the whole run.
#include <QDate>
#include <QString>

#include "settings/com.h"

class Host;

struct App {
  explicit App(Host& h) : host(h) {}

  Host& host;
  Com com;
  QString dataFolder; // the data folder (documents folder + "/zozuZU" unless overridden)
  int loadedVersion = 0; // gVersion as read from the settings file, before start-up upgrades it
  QDate calendarDate; // the calendar dialog's current date; invalid means today
};
