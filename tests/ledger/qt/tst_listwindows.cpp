// The pick lists and the list editor from the ledger screen, on the real widgets: Ctrl+K and
// Ctrl+T picked with Enter in the real pick window, the mouse as listShow says, the lookups on
// Enter, and a list saved in the editor that the pick list then shows.
#include <QAction>
#include <QInputMethodEvent>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "app/app.h"
#include "common/codec.h"
#include "grid/qt/extgrid.h"
#include "ledger/ledger.h"
#include "ledger/qt/mainwindow.h"
#include "lists/lists_messages.h"
#include "lists/picklist.h"
#include "lists/qt/listeditorform.h"
#include "lists/qt/picklistform.h"
#include "scripted_host.h"

namespace {

// Messages and file dialogs from the script; the pick lists in the real window when `real`, where
// `inPick` acts as the person does.
class PickHost : public ScriptedHost {
public:
  // When false, showPickList returns ScriptedHost's scripted answer; tests set it true only after
  // the screen is ready and the blank row is made.
  bool real = false;
  // Runs on the real pick form once it is exposed, acting as the person would; when empty, the
  // form is simply rejected.
  std::function<void(TPickListForm&)> inPick;
  // Holds the pick forms; form(kind) gives the one that windows.show(r) will show for that
  // request.
  PickListWindows windows;

  // The request is recorded in the real case too, so kinds() and the tests can read what was asked
  // for. The zero-delay timer is queued before windows.show, so it fires from the event loop that
  // runs while the form is shown.
  PickListAnswer showPickList(const PickListRequest& r) override
  {
    if (!real) return ScriptedHost::showPickList(r);
    pickRequests.append(r);
    TPickListForm* f = windows.form(r.kind);
    QTimer::singleShot(0, f, [this, f] {
      QVERIFY(QTest::qWaitForWindowExposed(f));
      if (inPick) inPick(*f);
      // Rejects any form still visible after inPick, so the show call can return even when inPick
      // picked nothing.
      if (f->isVisible()) f->reject(); // never left open
    });
    return windows.show(r);
  }
};

// Sends the text as a committed input method string, the way converted input reaches a widget
// without any key events; key clicks cannot type these Japanese strings.
void Commit(QWidget* w, const QString& text)
{
  QInputMethodEvent e;
  e.setCommitString(text);
  QApplication::sendEvent(w, &e);
}

struct Screen {
  QTemporaryDir dir;
  PickHost host;
  App app{host};
  Ledger lg;
  TForm1 w{app, lg, nullptr};
  bool started = false;

  Screen()
  {
    // A folder under the temporary directory that does not exist yet, so every Screen starts as a
    // first start on fresh data.
    app.dataFolder = dir.path() + QStringLiteral("/zozuZU");
    // No command line arguments, and a first-run callback that does nothing.
    started = w.start({}, [] {});
    // Every column in sight: codes on, price and quantity off.
    Com::setFlagAt(app.com.ComList, 12, u'0');
    Com::setFlagAt(app.com.ComList, 13, u'0');
    // The flags were changed after start, so refreshAll is needed for the grid to show the columns
    // they turn on.
    w.refreshAll();
    w.resize(1400, 700);
    w.show();
    w.activateWindow();
  }
  bool ready() { return started && QTest::qWaitForWindowActive(&w); }
  TExtGrid* grid() { return w.ExtGrid1; }
  // Triggers AddLine and takes maxl - 1 as the new row, the blank row just above the row at maxl.
  // SaveOn is cleared afterwards, so a test can tell whether its own step set it.
  int newBlankRow(int col)
  {
    w.action(QStringLiteral("AddLine"))->trigger();
    const int r = lg.maxl - 1;
    grid()->setCurrentCell(col, r);
    lg.SaveOn = false;
    return r;
  }
  QStringList kinds() const
  {
    QStringList k;
    // Kind 0 becomes 科目 and any other kind becomes 摘要, so the test data compare against just these
    // two words.
    for (const PickListRequest& r : host.pickRequests) k << (r.kind == 0 ? QStringLiteral("科目") : QStringLiteral("摘要"));
    return k;
  }
};

} // namespace

class TestListWindows : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void shortcutPicksWithEnter_data();
  void shortcutPicksWithEnter();
  void shortcutsOnlyInTheirColumns();
  void mouseOpensTheListsAsListShowSays_data();
  void mouseOpensTheListsAsListShowSays();
  void enterLooksTheListsUp_data();
  void enterLooksTheListsUp();
  void savedListIsWhatThePickListShows();
  void listOpenedIsTheOneLookedUp();
};

void TestListWindows::shortcutPicksWithEnter_data()
{
  QTest::addColumn<int>("col");
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("codeCol");
  QTest::addColumn<int>("nameCol");
  QTest::newRow("Ctrl+K in the subject column") << int(colKamoku) << int(Qt::Key_K) << int(colKcode) << int(colKamoku);
  QTest::newRow("Ctrl+T in the description column") << int(colTekiyou) << int(Qt::Key_T) << int(colTcode) << int(colTekiyou);
}

void TestListWindows::shortcutPicksWithEnter()
{
  QFETCH(int, col);
  QFETCH(int, key);
  QFETCH(int, codeCol);
  QFETCH(int, nameCol);
  Screen s;
  QVERIFY(s.ready());
  const int r = s.newBlankRow(col);
  s.host.real = true;
  s.host.inPick = [](TPickListForm& f) {
    QTest::keyClick(f.Grid, Qt::Key_Down);
    QTest::keyClick(f.Grid, Qt::Key_Return);
  };
  // Ctrl+K or Ctrl+T goes to the grid; inPick presses Down and Return inside the pick form before
  // keyClick returns.
  QTest::keyClick(s.grid(), Qt::Key(key), Qt::ControlModifier);
  QCOMPARE(s.host.pickRequests.size(), 1);
  const PickListRequest& req = s.host.pickRequests.first();
  // Works out min(current, rows.size() - 1): with current 2 and 5 rows the picked index is 2, and
  // with current 5 and 5 rows it is 4.
  const int picked = std::min<int>(req.current + 1, req.rows.size()) - 1;
  // Column 1 of a pick row is compared with the code cell and column 2 with the name cell.
  QCOMPARE(s.lg.cell(codeCol, r), req.rows.at(picked).at(1));
  QCOMPARE(s.lg.cell(nameCol, r), req.rows.at(picked).at(2));
  QVERIFY(s.lg.SaveOn);
  if (col == colTekiyou) {
    // The description's subject, when the subject list has it, fills the subject too.
    const QString subject = req.rows.at(picked).at(3);
    const int k = FindListName(s.app.kamokuList, subject);
    QCOMPARE(s.lg.cell(colKamoku, r), k >= 0 ? subject : QString());
  }
  // The grid shows what was picked.
  QCOMPARE(s.grid()->source()->text(nameCol, r), s.lg.cell(nameCol, r));
}

void TestListWindows::shortcutsOnlyInTheirColumns()
{
  Screen s;
  QVERIFY(s.ready());
  s.newBlankRow(colTekiyou);
  // Ctrl+K in colTekiyou must open nothing, and KamokuList is disabled there.
  QTest::keyClick(s.grid(), Qt::Key_K, Qt::ControlModifier);
  QVERIFY(!s.w.action(QStringLiteral("KamokuList"))->isEnabled());
  // Moving to colKamoku enables KamokuList and disables TekiyouList, so Ctrl+T there opens nothing
  // either, and kinds() stays empty.
  s.grid()->setCurrentCell(colKamoku, s.grid()->row());
  QTest::keyClick(s.grid(), Qt::Key_T, Qt::ControlModifier);
  QVERIFY(s.w.action(QStringLiteral("KamokuList"))->isEnabled());
  QVERIFY(!s.w.action(QStringLiteral("TekiyouList"))->isEnabled());
  QCOMPARE(s.kinds(), QStringList());
}

void TestListWindows::mouseOpensTheListsAsListShowSays_data()
{
  QTest::addColumn<QChar>("listShow");
  QTest::addColumn<int>("col");
  QTest::addColumn<bool>("twice");
  QTest::addColumn<QString>("opened");
  QTest::newRow("0: double click on the subject code") << QChar(u'0') << int(colKcode) << true << "科目";
  QTest::newRow("0: double click on the subject") << QChar(u'0') << int(colKamoku) << true << "科目";
  QTest::newRow("0: double click on the description code") << QChar(u'0') << int(colTcode) << true << "摘要";
  QTest::newRow("0: double click on the description") << QChar(u'0') << int(colTekiyou) << true << "摘要";
  QTest::newRow("0: double click on an amount") << QChar(u'0') << int(colIncome) << true << "";
  QTest::newRow("0: a click on the subject") << QChar(u'0') << int(colKamoku) << false << "";
  QTest::newRow("1: a click on the subject") << QChar(u'1') << int(colKamoku) << false << "科目";
  QTest::newRow("1: a click on the description") << QChar(u'1') << int(colTekiyou) << false << "摘要";
  QTest::newRow("1: a click on the subject code") << QChar(u'1') << int(colKcode) << false << "";
  QTest::newRow("2: double click on the subject") << QChar(u'2') << int(colKamoku) << true << "";
  QTest::newRow("2: a click on the description") << QChar(u'2') << int(colTekiyou) << false << "";
}

void TestListWindows::mouseOpensTheListsAsListShowSays()
{
  QFETCH(QChar, listShow);
  QFETCH(int, col);
  QFETCH(bool, twice);
  QFETCH(QString, opened);
  Screen s;
  QVERIFY(s.ready());
  // Flag 3 takes the row's listShow character; the rows for '0', '1' and '2' differ in which
  // clicks open a list.
  Com::setFlagAt(s.app.com.ComList, 3, listShow);
  // The blank row is made with the cursor in colDate, so any list that opens comes from the click,
  // not from the cell that was current.
  const int r = s.newBlankRow(colDate);
  const QRect cell = s.grid()->cellRect(col, r);
  // The column must be on screen in the 1400-pixel window, or the click would land elsewhere.
  QVERIFY(!cell.isEmpty());
  if (twice) QTest::mouseDClick(s.grid()->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
  else QTest::mouseClick(s.grid()->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
  // A double click is a press, a release, a second press and its release: one list, not two.
  const QStringList expected = opened.isEmpty() ? QStringList() : QStringList{opened};
  QCOMPARE(s.kinds(), expected);
}

void TestListWindows::enterLooksTheListsUp_data()
{
  QTest::addColumn<int>("col");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<int>("filledCol");
  QTest::addColumn<QString>("filled");
  QTest::addColumn<QString>("codeAfter");
  QTest::addColumn<QString>("message");
  QTest::newRow("a subject code") << int(colKcode) << "121" << int(colKamoku) << "当座預金" << "121" << "";
  QTest::newRow("a subject code nobody has") << int(colKcode) << "999" << int(colKamoku) << "" << "" << "見つかりません。";
  QTest::newRow("a description code") << int(colTcode) << "002" << int(colTekiyou) << "月会費" << "002" << "";
  QTest::newRow("a description code nobody has") << int(colTcode) << "777" << int(colTekiyou) << "" << "" << "見つかりません。";
}

void TestListWindows::enterLooksTheListsUp()
{
  QFETCH(int, col);
  QFETCH(QString, typed);
  QFETCH(int, filledCol);
  QFETCH(QString, filled);
  QFETCH(QString, codeAfter);
  QFETCH(QString, message);
  Screen s;
  QVERIFY(s.ready());
  const int r = s.newBlankRow(col);
  // The code is typed into the current cell and Return ends it; the lookup then fills filledCol or
  // clears the code.
  QTest::keyClicks(s.grid(), typed);
  QTest::keyClick(s.grid(), Qt::Key_Return);
  QCOMPARE(s.lg.cell(filledCol, r), filled);
  QCOMPARE(s.lg.cell(col, r), codeAfter);
  QCOMPARE(s.grid()->source()->text(col, r), codeAfter);
  // Only whether NotFound was shown is checked; the message column acts as a flag through
  // isEmpty().
  QCOMPARE(s.host.texts().contains(ListsMsg::NotFound), !message.isEmpty());
}

void TestListWindows::savedListIsWhatThePickListShows()
{
  Screen s;
  QVERIFY(s.ready());
  // The list's row count and the number of messages are taken before editing, to check one added
  // row and no new message.
  const int before = s.app.kamokuList.rows.size();
  const int messages = s.host.shown.size();
  QVERIFY(before > 0);
  // In the subject list editor: a row added at the end, its code, name and display flag typed,
  // saved with 上書き保存, and the window closed.
  bool edited = false;
  QString caption;
  const auto edit = [&](TListEditorForm* ed) {
    QVERIFY(QTest::qWaitForWindowExposed(ed));
    caption = ed->windowTitle();
    ed->action(QStringLiteral("AddLine"))->trigger();
    // rows.size() is read after AddLine, and the current cell is put on that row's lfCode.
    const int row = ed->editor().rows.size();
    ed->ExtGrid1->setCurrentCell(lfCode, row);
    QTest::keyClicks(ed->ExtGrid1, QStringLiteral("90123")); // cut to 4 characters
    QTest::keyClick(ed->ExtGrid1, Qt::Key_Return);
    // The name is committed, not typed, since key clicks cannot enter it.
    Commit(ed->ExtGrid1, QStringLiteral("テスト科目"));
    QTest::keyClick(ed->ExtGrid1, Qt::Key_Return);
    // Per the block comment above, this "1" goes into the display flag cell that Return moved to.
    QTest::keyClicks(ed->ExtGrid1, QStringLiteral("1"));
    ed->action(QStringLiteral("FileSave"))->trigger();
    // FileSave must leave the editor unmodified, so closing it asks nothing.
    QVERIFY(!ed->editor().modified);
    edited = true;
    ed->close();
  };
  // KamokuMake shows the editor modally, so the editing is queued beforehand and runs from the
  // editor's own event loop; trigger() returns once the editor is closed, and `edited` then tells
  // whether the lambda ran to its end.
  QTimer::singleShot(0, [&] {
    auto* ed = qobject_cast<TListEditorForm*>(QApplication::activeModalWidget());
    QVERIFY(ed);
    edit(ed);
    // Hides an editor that close() left open, so trigger() returns either way.
    if (ed->isVisible()) ed->hide(); // never left open
  });
  s.w.action(QStringLiteral("KamokuMake"))->trigger();
  QVERIFY(edited);
  QVERIFY2(caption.startsWith(QStringLiteral("科目リストの作成（")), qPrintable(caption));
  // Saving and closing show no message through the host.
  QCOMPARE(s.host.shown.size(), messages);
  // The pick table was read again after the save.
  QCOMPARE(s.app.kamokuList.rows.size(), before + 1);
  const int k = FindListName(s.app.kamokuList, QStringLiteral("テスト科目"));
  QVERIFY(k >= 0);
  // "90123" was typed, and the existing comment on the typing says the code is cut to 4
  // characters, so "9012" is kept.
  QCOMPARE(s.app.kamokuList.rows.at(k)[lfCode], QStringLiteral("9012"));

  // The real pick list shows the new subject.
  s.w.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&s.w));
  const int r = s.newBlankRow(colKamoku);
  s.host.real = true;
  QStringList shown;
  // Copies column 2 of every row of the real pick grid, then Esc closes the form without a pick.
  s.host.inPick = [&shown](TPickListForm& f) {
    const QAbstractItemModel* m = f.Grid->model();
    for (int i = 0; i < m->rowCount(); ++i) shown << m->data(m->index(i, 2)).toString();
    QTest::keyClick(f.Grid, Qt::Key_Escape);
  };
  QTest::keyClick(s.grid(), Qt::Key_K, Qt::ControlModifier);
  QVERIFY(shown.contains(QStringLiteral("テスト科目")));
  // Every list row, the new one included, appears in the pick grid.
  QCOMPARE(shown.size(), before + 1);
  QVERIFY(s.lg.cell(colKamoku, r).isEmpty()); // Esc picks nothing
}

void TestListWindows::listOpenedIsTheOneLookedUp()
{
  Screen s;
  QVERIFY(s.ready());
  // A second list file in the data folder's DuzeDive subfolder, holding a single row with code
  // 8888.
  const QString other = s.dir.filePath(QStringLiteral("zozuZU/DuzeDive/Other.kmd"));
  WriteTextLines(other, {QStringLiteral("1,8888,別科目,1,")});
  // The queued name answers the file dialog that FileOpen asks the host for.
  s.host.fileNames.enqueue(other);
  bool opened = false;
  QTimer::singleShot(0, [&] {
    auto* ed = qobject_cast<TListEditorForm*>(QApplication::activeModalWidget());
    QVERIFY(ed);
    ed->action(QStringLiteral("FileOpen"))->trigger();
    // Records whether FileOpen took the queued file as the editor's useFileName.
    opened = ed->editor().useFileName == other;
    ed->close(); // nothing changed: no question
    if (ed->isVisible()) ed->hide();
  });
  s.w.action(QStringLiteral("KamokuMake"))->trigger();
  QVERIFY(opened);
  // After the editor closes, both the setting and the loaded list point at the opened file.
  QCOMPARE(s.app.com.KamokuName, other);
  QCOMPARE(s.app.kamokuList.path, other);
  // Enter in the subject code column finds the code that only the opened file has.
  s.w.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&s.w));
  const int r = s.newBlankRow(colKcode);
  // 8888 exists only in the opened file, so finding it shows the lookup reads that file, with no
  // NotFound message.
  QTest::keyClicks(s.grid(), QStringLiteral("8888"));
  QTest::keyClick(s.grid(), Qt::Key_Return);
  QCOMPARE(s.lg.cell(colKamoku, r), QStringLiteral("別科目"));
  QVERIFY(!s.host.texts().contains(ListsMsg::NotFound));
}

QTEST_MAIN(TestListWindows)
#include "tst_listwindows.moc"
