#pragma once
// The windows and dialogs of every feature, joined for the ledger screen.
class QtHost;
class WindowOpeners;

// Each feature's window openers into `openers`, and its dialogs (its ports) into `host` when the
// screen runs on the real Host (null: another Host answers for them, as in tests).
void InstallFeatureWindows(WindowOpeners& openers, QtHost* host);
