#pragma once
// The ledger screen's one-second timer: the seconds without a key, a mouse move or an activation
// that the automatic backup and the start guide wait for.

struct IdleTimer {
  // Above this the count starts again at 0, so a minutes' backup fires again at most after it.
  static constexpr int kWrap = 7200;

  int TimeOver = 0; // idle seconds
  // The timer runs: from the first activation on, and not while a save runs (a save's dialogs
  // turn the event loop, and a backup must not start inside a save).
  bool backupTimerOn = false;

  // One second passed. False while the timer is off: the second does not count.
  bool tick()
  {
    if (!backupTimerOn) return false;
    if (++TimeOver > kWrap) TimeOver = 0;
    return true;
  }
  // A key, a mouse move, an activation.
  void reset() { TimeOver = 0; }
};
