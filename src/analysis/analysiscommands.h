#pragma once
// The analysis rows of the command table: the データ menu's sorts, tables and search and replace.
#include "ledger/commandrow.h"

CommandRows AnalysisCommands();
