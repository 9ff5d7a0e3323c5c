#pragma once
// The windows of their own that commands of the table open (CommandPlace::window): each feature's
// qt/ folder registers what opens its windows, and the ledger screen runs the opener a command
// names. No window is known by a name compared here.
#include <QFont>
#include <functional>
#include <utility>
#include <vector>

#include "ledger/commandrow.h"

class QWidget;
struct App;
struct Ledger;

// What a window is opened with: the ledger screen it belongs to, what it works on, and the grid's
// font and row height it shows its rows in.
struct WindowContext {
  QWidget* screen;
  Ledger& lg;
  App& app;
  QFont font;
  int rowHeight;
};

using WindowOpener = std::function<void(WindowContext&)>;

class WindowOpeners {
public:
  void add(const WindowKey& key, WindowOpener open)
  {
    openers_.emplace_back(&key, std::move(open));
  }
  // The opener of `key`; null when no feature registered one.
  const WindowOpener* find(const WindowKey& key) const
  {
    for (const auto& [k, open] : openers_)
      if (k == &key) return &open;
    return nullptr;
  }

private:
  std::vector<std::pair<const WindowKey*, WindowOpener>> openers_;
};
