/*
 * Registers the ledger-type dialog and the column-title dialog with the ledger screen's window
 * openers; each opener passes on the parent, ledger and application from the window context.
 */
#include "settings/qt/titlewindows.h"

#include "ledger/qt/windowopeners.h"
#include "ledger/titlecommands.h"
#include "settings/qt/titledlg.h"

void InstallTitleWindows(WindowOpeners& openers, QtHost*)
{
  openers.add(TitleDlgWindow, [](WindowContext& w) { SetTitleWindowClick(w.screen, w.lg, w.app, w.font, w.rowHeight); });
  openers.add(KoumokuDlgWindow, [](WindowContext& w) { SetKoumokuWindowClick(w.screen, w.lg, w.app); });
}
