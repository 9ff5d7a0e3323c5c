// The empty Qt main window that penmoor's start is compared with (scripts/bench-start.sh): placed
// as penmoor places a first window (the screen's available area less 40 pixels at the bottom),
// shown, and timed to its settled first screen as penmoor is.
#include <QApplication>
#include <QMainWindow>
#include <QScreen>

#include "app/qt/startprobe.h"

int main(int argc, char** argv)
{
  QApplication a(argc, argv);
  QMainWindow w;
  const QRect s = QGuiApplication::primaryScreen()->availableGeometry();
  w.setGeometry(0, 0, s.width(), s.height() - 40);
  new StartProbe(&w);
  w.show();
  return a.exec();
}
