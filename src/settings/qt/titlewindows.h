#pragma once
// The ledger-type dialog and the column-title dialog as windows the ledger screen opens.
class QtHost;
class WindowOpeners;

void InstallTitleWindows(WindowOpeners& openers, QtHost* host);
