// The command table the ledger screen builds its menus and tool bar from.
#include <QKeySequence>
#include <QSet>
#include <QTest>

#include "app/app.h"
#include "app/commands.h"
#include "app/qt/featurewindows.h"
#include "ledger/ledger.h"
#include "ledger/qt/windowopeners.h"
#include "scripted_host.h"

class TestCommands : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void namesAndShortcutsAreUnique();
  void placedAndRunnable();
  void enterModesAreOneGroup();
  void everyWindowOfTheTableOpens();
};

void TestCommands::namesAndShortcutsAreUnique()
{
  QSet<QString> names;
  QSet<QString> keys;
  for (const CommandDef& c : LedgerCommands()) {
    QVERIFY2(!names.contains(c.name), qPrintable(c.name));
    names.insert(c.name);
    if (c.shortcut.isEmpty()) continue;
    // Every shortcut is one Qt understands, and no two commands share one (Qt would run neither).
    const QKeySequence k(c.shortcut, QKeySequence::PortableText);
    QVERIFY2(!k.isEmpty(), qPrintable(c.shortcut));
    QVERIFY2(!keys.contains(k.toString()), qPrintable(c.name));
    keys.insert(k.toString());
  }
}

void TestCommands::placedAndRunnable()
{
  QSet<QString> menus;
  for (const QString& m : LedgerMenuCaptions()) menus.insert(m);
  for (const CommandDef& c : LedgerCommands()) {
    QVERIFY2(c.run, qPrintable(c.name));
    // A command is reachable: in a menu of the bar, the pop-up menu or the tool bar.
    const bool inBar = menus.contains(c.menu);
    const bool onTools = LedgerToolBar().end() != std::find(LedgerToolBar().begin(), LedgerToolBar().end(), c.name);
    QVERIFY2(inBar || c.popup || onTools, qPrintable(c.name));
    QVERIFY2(c.menu.isEmpty() || inBar, qPrintable(c.menu));
    QVERIFY2(!c.caption.isEmpty() || c.dynamicCaption, qPrintable(c.name));
  }
  for (const QString& name : LedgerToolBar()) QVERIFY2(name.isEmpty() || FindCommand(name), qPrintable(name));
}

void TestCommands::enterModesAreOneGroup()
{
  ScriptedHost host;
  App app(host);
  Ledger lg;
  const QStringList modes{QStringLiteral("EnterRight"), QStringLiteral("EnterDown"), QStringLiteral("EnterStop")};
  for (const QString& m : modes) {
    QCOMPARE(RunCommand(m, lg, app), CommandEffect::None);
    for (const QString& other : modes) QCOMPARE(FindCommand(other)->checked(lg, app), other == m);
  }
  QCOMPARE(lg.enterMode, EnterMode::EnterStop);
}

// A command that opens a window names one its feature registered an opener for, and only such a
// command asks the screen to open one.
void TestCommands::everyWindowOfTheTableOpens()
{
  WindowOpeners openers;
  InstallFeatureWindows(openers, nullptr);
  ScriptedHost host;
  App app(host);
  int windows = 0;
  for (const CommandDef& c : LedgerCommands()) {
    if (!c.window) continue;
    ++windows;
    QVERIFY2(openers.find(*c.window), qPrintable(c.name));
    Ledger lg;
    QCOMPARE(RunCommand(c, lg, app), CommandEffect::OpenWindow);
  }
  QVERIFY(windows > 0);
}

QTEST_MAIN(TestCommands)
#include "tst_commands.moc"
