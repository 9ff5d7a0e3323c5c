// The pick list window on the real widgets: how it is left (Enter, a press on a row or on the
// title row, Esc, キャンセル, the order box), the rows of the last use, and where it is placed.
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QtTest>

#include "lists/qt/picklistform.h"

namespace {

PickListRequest Request(int rows, int current = 1)
{
  PickListRequest r;
  r.kind = 0;
  r.caption = QStringLiteral("科目リスト（Kamoku3.kmd）");
  r.titles = {QStringLiteral("No"), QStringLiteral("Kｺｰﾄﾞ"), QStringLiteral("科目名")};
  for (int i = 1; i <= rows; ++i)
    r.rows << QStringList{QString::number(i).rightJustified(5, u' '), QString::number(100 + i), QStringLiteral("科目%1").arg(i)};
  r.current = current;
  r.status = QStringLiteral("Max:%1").arg(rows);
  return r;
}

// Shows `r` in a fresh window and does `act` on it once it is up.
PickListAnswer Run(const PickListRequest& r, const std::function<void(TPickListForm&)>& act)
{
  PickListWindows windows;
  TPickListForm* f = windows.form(r.kind);
  QTimer::singleShot(0, f, [f, act] {
    QVERIFY(QTest::qWaitForWindowExposed(f));
    act(*f);
    // Whatever the action, the window must be gone: a test that left it open would hang here.
    if (f->isVisible()) f->reject();
  });
  return windows.show(r);
}

QPoint RowCentre(TPickListForm& f, int row0)
{
  return QPoint(f.Grid->columnViewportPosition(1) + 4, f.Grid->rowViewportPosition(row0) + f.Grid->rowHeight(row0) / 2);
}

} // namespace

class TestPickListForm : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void howItIsLeft_data();
  void howItIsLeft();
  void showsTheRequest();
  void placement_data();
  void placement();
  void keptPlaceComesBack();
  void wideEnoughForColumnsAndCaption_data();
  void wideEnoughForColumnsAndCaption();
};

void TestPickListForm::howItIsLeft_data()
{
  QTest::addColumn<QString>("how");
  QTest::addColumn<int>("action");
  QTest::addColumn<int>("current");
  QTest::newRow("Enter on the current row") << "enter" << int(PickListAnswer::Pick) << 3;
  QTest::newRow("Down then Enter") << "down-enter" << int(PickListAnswer::Pick) << 4;
  QTest::newRow("a press on row 6") << "press-row" << int(PickListAnswer::Pick) << 6;
  QTest::newRow("a press on the title row keeps row 3") << "press-title" << int(PickListAnswer::Pick) << 3;
  QTest::newRow("OK") << "ok" << int(PickListAnswer::Pick) << 3;
  QTest::newRow("Esc") << "esc" << int(PickListAnswer::Cancel) << 3;
  QTest::newRow("キャンセル") << "cancel" << int(PickListAnswer::Cancel) << 3;
  QTest::newRow("the order box") << "order" << int(PickListAnswer::ToggleOrder) << 3;
}

void TestPickListForm::howItIsLeft()
{
  QFETCH(QString, how);
  QFETCH(int, action);
  QFETCH(int, current);
  const PickListAnswer a = Run(Request(20, 3), [how](TPickListForm& f) {
    if (how == u"enter") QTest::keyClick(f.Grid, Qt::Key_Return);
    else if (how == u"down-enter") {
      QTest::keyClick(f.Grid, Qt::Key_Down);
      QTest::keyClick(f.Grid, Qt::Key_Enter);
    } else if (how == u"press-row") QTest::mousePress(f.Grid->viewport(), Qt::LeftButton, {}, RowCentre(f, 5));
    else if (how == u"press-title") QTest::mousePress(f.Grid->horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(10, 5));
    else if (how == u"ok") QTest::mouseClick(f.OKButton, Qt::LeftButton);
    else if (how == u"esc") QTest::keyClick(f.Grid, Qt::Key_Escape);
    else if (how == u"cancel") QTest::mouseClick(f.CancelButton, Qt::LeftButton);
    else if (how == u"order") f.ByUseBox->click();
  });
  QCOMPARE(int(a.action), action);
  QCOMPARE(a.current, current);
  QVERIFY(a.winWidth > 0 && a.winHeight > 0);
}

void TestPickListForm::showsTheRequest()
{
  PickListRequest r = Request(40, 25);
  r.top = 20;
  r.byUse = true;
  Run(r, [](TPickListForm& f) {
    QCOMPARE(f.windowTitle(), QStringLiteral("科目リスト（Kamoku3.kmd）"));
    QCOMPARE(f.StatusLabel->text(), QStringLiteral("Max:40"));
    QVERIFY(f.ByUseBox->isChecked());
    QCOMPARE(f.ByUseBox->text(), QStringLiteral("使用頻度順に並べる"));
    QCOMPARE(f.Grid->model()->columnCount(), 3);
    QCOMPARE(f.Grid->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Kｺｰﾄﾞ"));
    QCOMPARE(f.Grid->currentIndex().row(), 24);
    QCOMPARE(f.Grid->model()->data(f.Grid->model()->index(24, 2)).toString(), QStringLiteral("科目25"));
    QCOMPARE(f.Grid->rowAt(0), 19); // the top row of the last use
    // The grid and the buttons follow the window's size.
    f.resize(400, 500);
    QCOMPARE(f.Grid->width(), 400 - 42);
    QCOMPARE(f.Grid->height(), 500 - 126);
    QCOMPARE(f.CancelButton->x() - f.OKButton->geometry().right() - 1, 10);
    QCOMPARE(f.OKButton->x() + (f.CancelButton->geometry().right() + 1 - f.OKButton->x()) / 2, 200);
    f.reject();
  });
}

void TestPickListForm::placement_data()
{
  const QRect s = QGuiApplication::primaryScreen()->availableGeometry();
  QTest::addColumn<QRect>("kept");
  QTest::addColumn<QPoint>("at");
  QTest::newRow("kept") << QRect(100, 120, 300, 400) << QPoint(100, 120);
  QTest::newRow("none kept: 20 from the right, 50 from the top") << QRect(0, 0, 300, 400)
                                                                 << QPoint(s.right() + 1 - 300 - 20, s.top() + 50);
  QTest::newRow("sticking out on the right") << QRect(s.right() - 100, 120, 300, 400) << QPoint(s.right() + 1 - 300 - 2, 120);
  QTest::newRow("above the screen") << QRect(100, s.top() - 30, 300, 400) << QPoint(100, s.top() + 2);
}

void TestPickListForm::placement()
{
  QFETCH(QRect, kept);
  QFETCH(QPoint, at);
  PickListRequest r = Request(5);
  r.caption = QStringLiteral("科目リスト（a.kmd）"); // narrower than every kept width here
  r.winLeft = kept.left();
  r.winTop = kept.top();
  r.winWidth = kept.width();
  r.winHeight = kept.height();
  PickListWindows windows;
  TPickListForm* f = windows.form(0);
  f->prepare(r, QFont(), 0);
  QCOMPARE(f->pos(), at);
  QCOMPARE(f->size(), kept.size());
}

// What a closing keeps is where the next showing puts it: the frame's place, again and again.
void TestPickListForm::keptPlaceComesBack()
{
  PickListRequest r = Request(5);
  r.caption = QStringLiteral("科目リスト（a.kmd）");
  r.winLeft = 100;
  r.winTop = 120;
  r.winWidth = 300;
  r.winHeight = 400;
  // One window shown again and again, as the program keeps it.
  PickListWindows windows;
  TPickListForm* f = windows.form(0);
  for (int i = 0; i < 3; ++i) {
    QPoint frameAt;
    QTimer::singleShot(0, f, [f, &frameAt] {
      QVERIFY(QTest::qWaitForWindowExposed(f));
      frameAt = f->frameGeometry().topLeft();
      f->reject();
    });
    const PickListAnswer a = windows.show(r);
    QCOMPARE(frameAt, QPoint(100, 120));
    QCOMPARE(QRect(a.winLeft, a.winTop, a.winWidth, a.winHeight), QRect(100, 120, 300, 400));
    r.winLeft = a.winLeft;
    r.winTop = a.winTop;
    r.winWidth = a.winWidth;
    r.winHeight = a.winHeight;
  }
  // Another kept place: the hidden window goes there, frame first.
  r.winLeft = 150;
  r.winTop = 160;
  QPoint frameAt;
  QTimer::singleShot(0, f, [f, &frameAt] {
    QVERIFY(QTest::qWaitForWindowExposed(f));
    frameAt = f->frameGeometry().topLeft();
    f->reject();
  });
  windows.show(r);
  QCOMPARE(frameAt, QPoint(150, 160));
}

void TestPickListForm::wideEnoughForColumnsAndCaption_data()
{
  QTest::addColumn<int>("kind");
  QTest::addColumn<QString>("caption");
  QTest::addColumn<QString>("name");
  QTest::newRow("subjects, the default size") << 0 << "科目リスト（Kamoku3.kmd）" << "普通預金（ゆうちょ銀行）";
  QTest::newRow("descriptions, the default size") << 1 << "摘要リスト（Tekiyou.tkd）" << "町内会費（令和８年度分・前期）";
}

// At the size kept by default the columns show without a sideways scroll bar and the window is
// wider than its caption.
void TestPickListForm::wideEnoughForColumnsAndCaption()
{
  QFETCH(int, kind);
  QFETCH(QString, caption);
  QFETCH(QString, name);
  PickListRequest r = Request(30);
  r.kind = kind;
  r.caption = caption;
  if (kind == 1) r.titles << QStringLiteral("科目名");
  for (QStringList& row : r.rows) {
    row[2] = name;
    if (kind == 1) row << QStringLiteral("雑収入");
  }
  r.winLeft = 100;
  r.winTop = 100;
  r.winWidth = kind == 0 ? 268 : 420; // the settings' defaults
  r.winHeight = 487;
  int scroll = -1;
  int width = 0;
  int captionWidth = 0;
  Run(r, [&](TPickListForm& f) {
    scroll = f.Grid->horizontalScrollBar()->maximum();
    width = f.width();
    captionWidth = QFontMetrics(f.font()).horizontalAdvance(f.windowTitle());
    f.reject();
  });
  QCOMPARE(scroll, 0);
  QVERIFY2(width > captionWidth, qPrintable(QStringLiteral("%1 <= %2").arg(width).arg(captionWidth)));
}

QTEST_MAIN(TestPickListForm)
#include "tst_picklistform.moc"
