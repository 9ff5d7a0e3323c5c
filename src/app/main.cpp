// penmoor [--data-dir DIR] [LEDGER]: the ledger screen.
// --screenshot FILE draws the window into FILE and ends; --exit-when-settled prints the time to the
// settled first screen and ends (scripts/bench-start.sh).
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QStyle>
#include <QStyleFactory>
#include <QTextStream>
#include <QTimer>

#include <cstdio>
#include <thread>

#include <fontconfig/fontconfig.h>

#include "common/qt/qthost.h"
#include "common/qt/toolicons.h"
#include "common/qt/qttranslations.h"
#include "app/app.h"
#include "ledger/ledger.h"
#include "ledger/qt/mainwindow.h"
#include "settings/datafolder.h"
#include "app/qt/startprobe.h"

namespace {

bool hasDisplay()
{
  return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
         !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

// Removes "--screenshot FILE": the window is drawn into FILE once it is shown, and the program
// ends. Every dialog of a first run is accepted with its defaults.
QString takeScreenshotOption(QStringList& args)
{
  const qsizetype i = args.indexOf(QStringLiteral("--screenshot"));
  if (i < 0 || i + 1 >= args.size()) return {};
  const QString file = args.at(i + 1);
  args.remove(i, 2);
  return file;
}

bool takeFlag(QStringList& args, const QString& flag)
{
  const qsizetype i = args.indexOf(flag);
  if (i < 0) return false;
  args.remove(i);
  return true;
}

} // namespace

int main(int argc, char** argv)
{
  if (!hasDisplay()) {
    std::fputs("penmoor: 画面(ディスプレイ)がありません。xvfb-run -a penmoor で仮想画面の上で起動できます。"
               "(no display: run it as 'xvfb-run -a penmoor')\n",
               stderr);
    return 1;
  }
  // Reading the font configuration costs several milliseconds of the first text; it runs beside
  // the window system's set-up, which does not use it.
  std::thread fontConfig([] { FcInit(); });
  QApplication a(argc, argv);
  fontConfig.join();
  QApplication::setApplicationName(QStringLiteral("penmoor"));
  // The style chosen (the desktop's, or -style), with the program's own tool bar pictures.
  QApplication::setStyle(new ToolStyle(QStyleFactory::create(QApplication::style()->name())));
  // Qt's own dialogs and buttons in Japanese, as every other text; English only when not installed.
  if (!InstallQtJapanese(a))
    std::fputs("penmoor: Qt の日本語訳 (qtbase_ja.qm, qt6-translations-l10n) が見つかりません。"
               "標準のダイアログは英語で表示されます。\n",
               stderr);
  QStringList args = a.arguments();
  args.removeFirst();
  if (args.size() == 1 && args.at(0) == QStringLiteral("--version")) {
    QTextStream(stdout) << kVersionString << '\n';
    return 0;
  }
  QString optionError;
  const QString dataDir = TakeDataDirOption(args, &optionError);
  if (!optionError.isEmpty()) {
    QTextStream(stderr) << optionError << '\n';
    return 2;
  }
  const QString screenshot = takeScreenshotOption(args);
  // Start-up timing (scripts/bench-start.sh): the time to the settled first screen, then the end.
  const bool exitWhenSettled = takeFlag(args, QStringLiteral("--exit-when-settled"));

  QtHost host;
  App app(host);
  app.dataFolder = dataDir.isEmpty() ? DefaultDataFolder() : dataDir;
  Ledger lg;
  TForm1 w(app, lg, &host);

  std::function<void()> firstRun; // the real dialog
  if (!screenshot.isEmpty()) {
    // Message boxes and the first-run dialog answer with their defaults.
    QTimer* closer = new QTimer(&a);
    QObject::connect(closer, &QTimer::timeout, [] {
      for (QWidget* t : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QDialog*>(t); d && d->isVisible()) d->accept();
    });
    closer->start(200);
    firstRun = [] {};
  }
  if (!w.start(args, firstRun)) return 1;
  if (exitWhenSettled) new StartProbe(&w);
  w.show();
  if (!screenshot.isEmpty()) {
    QTimer::singleShot(1500, &w, [&w, &lg, &screenshot] {
      lg.SaveOn = false; // nothing of a screenshot run is saved
      const bool ok = w.grab().save(screenshot);
      QTextStream(stderr) << (ok ? "screenshot: " : "screenshot failed: ") << screenshot << '\n';
      QApplication::exit(ok ? 0 : 1);
    });
  }
  return a.exec();
}
