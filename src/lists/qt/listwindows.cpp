/*
 * Connects the list windows to the program: the two editor openers call ListEditorClick with their
 * kind, and pick lists go through QtPickLists.
 */
#include "lists/qt/listwindows.h"

#include "common/qt/qthost.h"
#include "ledger/listcommands.h"
#include "ledger/qt/windowopeners.h"
#include "lists/qt/listeditorform.h"

PickListAnswer QtPickLists::showPickList(const PickListRequest& r)
{
  // The parent reaches only a pick list window made after this call, while the font and row height
  // reach every showing.
  windows_.setParent(host_.parentWindow());
  windows_.setFont(host_.gridFont(), host_.gridRowHeight());
  return windows_.show(r);
}

void InstallListWindows(WindowOpeners& openers, QtHost* host)
{
  openers.add(KamokuEditorWindow, [](WindowContext& w) {
    ListEditorClick(w.screen, ListKind::Kamoku, w.lg, w.app, w.font, w.rowHeight);
  });
  openers.add(TekiyouEditorWindow, [](WindowContext& w) {
    ListEditorClick(w.screen, ListKind::Tekiyou, w.lg, w.app, w.font, w.rowHeight);
  });
  if (host) host->install<PickListPort>(std::make_unique<QtPickLists>(*host));
}
