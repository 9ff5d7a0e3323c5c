/*
 * Finds the subject and description list files for the ledger's current type from the workspace's
 * settings, type table and data folder.
 */
#include "ledger/workspace.h"

#include "ledger/ledger.h"

QString KamokuPath(const Ledger& lg, const Workspace& ws)
{
  return KamokuListPath(ws.com, ws.notes, ws.dataFolder, lg.ledgerType);
}

QString TekiyouPath(const Ledger& lg, const Workspace& ws)
{
  return TekiyouListPath(ws.com, ws.notes, ws.dataFolder, lg.ledgerType);
}
