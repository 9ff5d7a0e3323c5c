// A second yardstick for penmoor's start (scripts/bench-start.sh): a plain Qt main window showing
// what penmoor's first screen shows without any of its work — six menus, a tool bar, a row of
// boxes and a table of ledger-like texts as large as the screen — placed, shown and timed as
// penmoor is. What penmoor takes beyond it is its own: settings, reading and computing the
// ledger, fitting the columns.
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "app/qt/startprobe.h"

int main(int argc, char** argv)
{
  QApplication a(argc, argv);
  QMainWindow w;
  for (const char* m : {"ファイル(&F)", "編集(&E)", "表示(&V)", "データ(&D)", "更新(&K)", "設定(&S)"})
    w.menuBar()->addMenu(QString::fromUtf8(m))->addAction(QStringLiteral("…"));
  QToolBar* bar = w.addToolBar(QStringLiteral("標準"));
  for (const char* t : {"新規", "開く", "保存", "切取", "複写", "貼付", "戻す", "Enterで右移動", "Enterで下移動"})
    bar->addAction(QString::fromUtf8(t));

  auto* central = new QWidget;
  auto* box = new QVBoxLayout(central);
  auto* boxes = new QHBoxLayout;
  auto* era = new QComboBox;
  era->addItems({QStringLiteral("令和"), QStringLiteral("平成")});
  boxes->addWidget(era);
  boxes->addWidget(new QLineEdit(QStringLiteral("09")));
  boxes->addWidget(new QLabel(QStringLiteral("年  09年度現金出納帳  Max:9999  Page:1  挿入")));
  boxes->addStretch();
  box->addLayout(boxes);

  const QStringList titles = {QStringLiteral("年月日"), QStringLiteral("Kｺｰﾄﾞ"), QStringLiteral("科目"),
                              QStringLiteral("メモ"), QStringLiteral("Bｺｰﾄﾞ"), QStringLiteral("Tｺｰﾄﾞ"),
                              QStringLiteral("摘  要"), QStringLiteral("価格"), QStringLiteral("数量"),
                              QStringLiteral("収入金額"), QStringLiteral("支出金額"), QStringLiteral("差引残高"),
                              QStringLiteral("ﾏｰｸ"), QStringLiteral("西暦符号")};
  auto* table = new QTableWidget(40, int(titles.size()));
  table->setHorizontalHeaderLabels(titles);
  long long balance = 1520380;
  for (int r = 0; r < 40; ++r) {
    const bool income = r % 5 == 0;
    const int amount = income ? 20000 : 100 + (r * 37) % 4000;
    balance += income ? amount : -amount;
    const QStringList row = {QStringLiteral("08.04.%1").arg(1 + r % 28, 2, 10, QLatin1Char('0')),
                             income ? QStringLiteral("301") : QStringLiteral("405"),
                             income ? QStringLiteral("会費収入") : QStringLiteral("消耗品費"), QString(), QString(), QString(),
                             income ? QStringLiteral("月会費") : QStringLiteral("文具・消耗品"), QString(), QString(),
                             income ? QLocale(QLocale::English).toString(amount) : QString(),
                             income ? QString() : QLocale(QLocale::English).toString(amount),
                             QLocale(QLocale::English).toString(balance), QString(),
                             QStringLiteral("202604%1").arg(1 + r % 28, 2, 10, QLatin1Char('0'))};
    for (int c = 0; c < row.size(); ++c) table->setItem(r, c, new QTableWidgetItem(row.at(c)));
  }
  table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 4); // rows as penmoor's
  box->addWidget(table, 1);
  w.setCentralWidget(central);

  const QRect s = QGuiApplication::primaryScreen()->availableGeometry();
  w.setGeometry(0, 0, s.width(), s.height() - 40);
  new StartProbe(&w);
  w.show();
  return a.exec();
}
