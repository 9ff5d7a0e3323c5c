#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
  QApplication a(argc, argv);
  QMainWindow w;
  w.setWindowTitle(QStringLiteral("現金出納帳"));
  w.resize(900, 600);
  w.show();
  return a.exec();
}
