#pragma once
// The lists on the real Host: the two pick list windows (PickListPort), shown in the grid's font
// and row height, and the list editors opened from the ledger screen.
#include "lists/picklistport.h"
#include "lists/qt/picklistform.h"

class QtHost;
class WindowOpeners;

class QtPickLists : public PickListPort {
public:
  explicit QtPickLists(QtHost& host) : host_(host) {}
  PickListAnswer showPickList(const PickListRequest& r) override;

private:
  QtHost& host_;
  PickListWindows windows_;
};

// The list editors' openers, and the pick lists into `host` when there is one.
void InstallListWindows(WindowOpeners& openers, QtHost* host);
