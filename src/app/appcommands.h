#pragma once
// The program's own rows of the command table: the file history, the resets and 終了.
#include <vector>

#include "ledger/commandrow.h"

struct App;

std::vector<CommandRow<App>> AppCommands();
