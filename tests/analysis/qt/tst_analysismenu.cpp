// The データ menu on the real ledger screen over the analysis fixtures: the sorts and their undo,
// the tables through the real dialogs with the title label, and a replace answered in the real
// message box while the find is shown highlighted.
#include <QAction>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QQueue>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "analysis/analysis_messages.h"
#include "analysis/qt/replacedlg.h"
#include "analysis/qt/serchdlg.h"
#include "analysis/qt/serchymddlg.h"
#include "app/app.h"
#include "common/qt/okcanceldlg.h"
#include "common/qt/qthost.h"
#include "grid/qt/extgrid.h"
#include "ledger/ledger.h"
#include "ledger/qt/mainwindow.h"
#include "analysis_fixture.h"
#include "modal_answer.h"
#include "scripted_host.h"

namespace {

// The real Host with its dialogs; its message boxes are answered from a queue (default button
// when empty) and recorded, unless `realBoxes` shows the program's own box.
class TestHost : public QtHost {
public:
  QQueue<int> answers;
  QStringList shown;
  bool realBoxes = false;
  int ShowMsg(const QString& text, int kind, int buttons, int def) override
  {
    if (realBoxes) return QtHost::ShowMsg(text, kind, buttons, def);
    shown << text;
    return answers.isEmpty() ? DefaultResult(buttons, def) : answers.dequeue();
  }
};

void Commit(QWidget* w, const QString& text)
{
  QInputMethodEvent e;
  e.setCommitString(text);
  QApplication::sendEvent(w, &e);
}

// The ledger screen on the fixture's cash book.
struct Window {
  QTemporaryDir dir;
  TestHost host;
  App app{host};
  Ledger lg;
  std::unique_ptr<TForm1> w;
  bool started = false;

  Window()
  {
    const QString root = dir.path() + QStringLiteral("/zozuZU");
    ScriptedHost layHost;
    const QString book = LayAnalysisDataFolder(root, layHost);
    app.dataFolder = root;
    w = std::make_unique<TForm1>(app, lg, &host);
    started = w->start({book}, [] {});
    w->resize(1400, 800);
    w->show();
    w->activateWindow();
  }
  bool ready()
  {
    const bool up = started && QTest::qWaitForWindowActive(w.get());
    host.shown.clear(); // the start-up's own messages
    return up;
  }
  TExtGrid* grid() { return w->ExtGrid1; }
  QAction* action(const char* name) { return w->action(QString::fromLatin1(name)); }
  // Every cell but the grand total row's number, which the row commands' renumbering fills.
  QStringList rows() const
  {
    QStringList out;
    for (int r = 0; r < lg.sheet.rowCount(); ++r) {
      QStringList cells = lg.sheet.rowList(r);
      if (r == lg.sheet.rowCount() - 1) cells.removeFirst();
      out << cells.join(u',');
    }
    return out;
  }
  // What the menu shows when it is opened.
  void openDataMenu()
  {
    for (QAction* m : w->menuBar()->actions()) {
      if (m->text() == QStringLiteral("データ(&D)")) Q_EMIT m->menu()->aboutToShow();
    }
  }
};

// Enabled and checked states of the data menu's commands as "name:EC" (E enabled, C checked, - not).
QString States(Window& s, const QStringList& names)
{
  s.openDataMenu();
  QStringList out;
  for (const QString& n : names) {
    const QAction* a = s.w->action(n);
    out << n + u':' + (a->isEnabled() ? u'E' : u'-') + (a->isChecked() ? u'C' : u'-');
  }
  return out.join(u' ');
}

const QStringList kSortItems = {QStringLiteral("Undo3"), QStringLiteral("KamokuSort"), QStringLiteral("KamokuSortGY"),
                                QStringLiteral("ymdSort")};
const QStringList kTableItems = {QStringLiteral("Undo4"),     QStringLiteral("KamokuSerch"), QStringLiteral("TekiyouSerch"),
                                 QStringLiteral("ymdSerch"),  QStringLiteral("TSerch"),      QStringLiteral("kamokuAll"),
                                 QStringLiteral("KamokuAllGY")};

} // namespace

class TestAnalysisMenu : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void dataMenuStandsAfterView();
  void subjectSortAndUndo();
  void searchTableThroughItsDialog();
  void dateTableThroughItsDialog();
  void replaceAnsweredInTheMessageBox();
};

void TestAnalysisMenu::dataMenuStandsAfterView()
{
  Window s;
  QVERIFY(s.ready());
  QStringList bar;
  for (QAction* m : s.w->menuBar()->actions()) bar << m->text();
  QCOMPARE(bar.indexOf(QStringLiteral("データ(&D)")), bar.indexOf(QStringLiteral("表示(&V)")) + 1);
  QCOMPARE(bar.indexOf(QStringLiteral("更新(&K)")), bar.indexOf(QStringLiteral("データ(&D)")) + 1);
  QCOMPARE(s.action("KamokuSort")->shortcut(), QKeySequence(QStringLiteral("Ctrl+L")));
  QCOMPARE(s.action("TSerch")->shortcut(), QKeySequence(QStringLiteral("Ctrl+F")));
  QCOMPARE(s.action("TekiyouRep")->shortcut(), QKeySequence(QStringLiteral("Ctrl+H")));
  // The ledger itself: both undo items checked and idle, every sort and table offered.
  QCOMPARE(States(s, kSortItems), QStringLiteral("Undo3:-C KamokuSort:E- KamokuSortGY:E- ymdSort:E-"));
  QCOMPARE(States(s, kTableItems), QStringLiteral("Undo4:-C KamokuSerch:E- TekiyouSerch:E- ymdSerch:E- TSerch:E- "
                                                  "kamokuAll:E- KamokuAllGY:E-"));
}

void TestAnalysisMenu::subjectSortAndUndo()
{
  Window s;
  QVERIFY(s.ready());
  const QStringList before = s.rows();
  const QString title = s.w->KamokuText->text();
  QTest::keyClick(s.w.get(), Qt::Key_L, Qt::ControlModifier);
  QVERIFY(s.lg.menus.KamokuSort);
  QVERIFY(s.rows() != before);
  // A subject view: no further sort, the tables still offered, undo through 元に戻す(&R).
  QCOMPARE(States(s, kSortItems), QStringLiteral("Undo3:E- KamokuSort:-C KamokuSortGY:-- ymdSort:--"));
  QCOMPARE(States(s, {QStringLiteral("Undo4"), QStringLiteral("TSerch")}), QStringLiteral("Undo4:-C TSerch:E-"));
  QCOMPARE(s.host.shown.join(u"/"), QString());

  s.action("Undo3")->trigger();
  QCOMPARE(s.rows(), before);
  QCOMPARE(s.w->KamokuText->text(), title);
  QCOMPARE(States(s, kSortItems), QStringLiteral("Undo3:-C KamokuSort:E- KamokuSortGY:E- ymdSort:E-"));

  // A date sort keeps the ledger's own state: it may be repeated.
  s.grid()->setCurrentCell(colDate, 1);
  QTest::keyClick(s.w.get(), Qt::Key_M, Qt::ControlModifier);
  QCOMPARE(s.host.shown, QStringList{AnalysisMsg::SortFromCursorQuestion});
  QVERIFY(s.lg.sortData);
  QCOMPARE(States(s, kSortItems), QStringLiteral("Undo3:-C KamokuSort:E- KamokuSortGY:E- ymdSort:E-"));
}

void TestAnalysisMenu::searchTableThroughItsDialog()
{
  Window s;
  QVERIFY(s.ready());
  const QStringList before = s.rows();
  const QString title = s.w->KamokuText->text();
  // The cursor in the description of the taxi row: the cell's text is selected on entering.
  s.grid()->setFocus();
  s.grid()->setCurrentCell(colTekiyou, 4);
  QString opened;
  const WhenShown<TSerchDlg> answer([&](TSerchDlg* d) {
    opened = d->Edit1->text();
    d->Edit1->selectAll();
    Commit(d->Edit1, QStringLiteral("出張"));
    d->OKButton->click();
  });
  QTest::keyClick(s.w.get(), Qt::Key_F, Qt::ControlModifier);
  QCOMPARE(opened, QStringLiteral("タクシー"));
  QVERIFY(s.lg.menus.TSerch);
  QCOMPARE(s.lg.maxl, 2); // the one row and the grand total row
  QCOMPARE(s.lg.cell(colTekiyou, 1), QStringLiteral("新幹線 出張"));
  QCOMPARE(s.w->KamokuText->text(), title + QStringLiteral("（摘要検索集計表）"));
  QCOMPARE(States(s, kTableItems), QStringLiteral("Undo4:E- KamokuSerch:-- TekiyouSerch:-- ymdSerch:-- TSerch:-C "
                                                  "kamokuAll:-- KamokuAllGY:--"));
  QCOMPARE(States(s, kSortItems), QStringLiteral("Undo3:-C KamokuSort:-- KamokuSortGY:-- ymdSort:--"));

  s.action("Undo4")->trigger();
  QCOMPARE(s.rows(), before);
  QCOMPARE(s.w->KamokuText->text(), title);
  QCOMPARE(States(s, {QStringLiteral("Undo4"), QStringLiteral("TSerch")}), QStringLiteral("Undo4:-C TSerch:E-"));
}

void TestAnalysisMenu::dateTableThroughItsDialog()
{
  Window s;
  QVERIFY(s.ready());
  const WhenShown<TSerchYmdDlg> answer([&](TSerchYmdDlg* d) {
    QTest::keyClicks(d->startEdit, QStringLiteral("20230501"));
    QTest::keyClick(d->startEdit, Qt::Key_Return);
    QTest::keyClicks(d->endEdit, QStringLiteral("20230531"));
    QTest::keyClick(d->endEdit, Qt::Key_Return);
  });
  s.action("ymdSerch")->trigger();
  QVERIFY(s.lg.menus.ymdSerch);
  QStringList dates;
  for (int r = 1; r < s.lg.maxl; ++r) dates << s.lg.cell(colDate, r);
  QCOMPARE(dates, (QStringList{QStringLiteral("2023.05.10"), QStringLiteral("2023.05.10"), QStringLiteral("2023.05.02")}));
  QVERIFY(s.w->KamokuText->text().endsWith(QStringLiteral("（年月日別集計表）")));
  QCOMPARE(s.w->StaticText2->text(), QStringLiteral("Max:%1").arg(s.lg.maxl));
}

void TestAnalysisMenu::replaceAnsweredInTheMessageBox()
{
  Window s;
  QVERIFY(s.ready());
  s.host.realBoxes = true;
  s.grid()->setCurrentCell(colDate, 1);
  const int firstFind = 3;  // 4月分会費
  const int secondFind = 8; // 5月分会費

  struct Find {
    int gridRow = 0, gridCol = 0;
    bool highlighted = false;
    QString question;
  };
  QList<Find> finds;
  auto look = [&](TOKCancelDlg* box) {
    Find f;
    f.gridRow = s.grid()->row();
    f.gridCol = s.grid()->col();
    f.question = box->Label1->text();
    const QImage shot = s.grid()->viewport()->grab().toImage();
    const QRect cell = s.grid()->cellRect(colTekiyou, f.gridRow);
    for (int y = cell.top(); y <= cell.bottom() && !f.highlighted; ++y)
      for (int x = cell.left(); x <= cell.right() && !f.highlighted; ++x)
        f.highlighted = shot.pixelColor(x, y) == QColor(Qt::cyan);
    finds << f;
  };
  std::unique_ptr<WhenShown<TOKCancelDlg>> second;
  const WhenShown<TOKCancelDlg> first([&](TOKCancelDlg* box) {
    look(box);
    second = std::make_unique<WhenShown<TOKCancelDlg>>([&](TOKCancelDlg* next) {
      look(next);
      next->CancelButton->click(); // キャンセル: the second find stays
    });
    box->OKButton->click(); // はい
  });
  const WhenShown<TReplaceDlg> dialog([&](TReplaceDlg* d) {
    d->SearchBox->setEditText(QStringLiteral("会費"));
    d->ReplaceBox->setEditText(QStringLiteral("年会費"));
    d->OKButton->click();
  });
  QTest::keyClick(s.w.get(), Qt::Key_H, Qt::ControlModifier);

  QCOMPARE(finds.size(), 2);
  QCOMPARE(finds.at(0).gridRow, firstFind);
  QCOMPARE(finds.at(0).gridCol, int(colTekiyou));
  QVERIFY(finds.at(0).highlighted);
  QVERIFY(finds.at(0).question.contains(QStringLiteral("置換してよろしいですか？")));
  QCOMPARE(finds.at(1).gridRow, secondFind);
  QVERIFY(finds.at(1).highlighted);
  QCOMPARE(s.lg.cell(colTekiyou, firstFind), QStringLiteral("4月分年会費"));
  QCOMPARE(s.lg.cell(colTekiyou, secondFind), QStringLiteral("5月分会費"));
  QVERIFY(s.lg.SaveOn);
  QCOMPARE(s.lg.shRow, 0); // no highlight once the question is gone
  // The history of the data folder took both texts.
  QVERIFY(QFile::exists(s.app.dataFolder + QStringLiteral("/TSerch.dat")));
  QVERIFY(QFile::exists(s.app.dataFolder + QStringLiteral("/TReplace.dat")));
}

QTEST_MAIN(TestAnalysisMenu)
#include "tst_analysismenu.moc"
