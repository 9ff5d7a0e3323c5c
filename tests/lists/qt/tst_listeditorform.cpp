// The list editor window on the real widgets: the twins set up by their table of differences, the
// grid's keys forwarded to the model, the close question, and the description editor's subject
// picked by a double click.
#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QtTest>

#include "common/codec.h"
#include "grid/qt/extgrid.h"
#include "lists/listeditor.h"
#include "lists/lists_messages.h"
#include "lists/picklist.h"
#include "lists/qt/listeditorform.h"
#include "settings/com.h"
#include "settings/ledgertypes.h"
#include "scripted_host.h"

namespace {

// Builds a real list editor window over a temporary data folder. It writes a three-row subject
// list and a two-row description list into DuzeDive, loads both into pick tables, then opens the
// editor of the given kind and shows it.
struct Editor {
  QTemporaryDir dir;
  ScriptedHost host;
  Com com;
  NoteTable notes{};
  LoadedList kamoku;
  LoadedList tekiyou;
  EditorRowMemory memory;
  // place binds references to com, notes and host and a pointer to kamoku. Those members are
  // declared above it, so they are constructed before it.
  ListEditorPlace place{com, notes, 0, QString(), host, nullptr, &kamoku};
  // Declared last, so the window is destroyed first, before the objects its place refers to.
  std::unique_ptr<TListEditorForm> w;

  explicit Editor(ListKind kind)
  {
    // The temporary folder becomes the editor's data folder, and the lists go into its DuzeDive
    // subfolder.
    place.dataFolder = dir.path();
    QDir().mkpath(dir.filePath(QStringLiteral("DuzeDive")));
    // Subject lines are No, code, name, display flag and usage count. The middle row's count 3 is
    // what the cut-and-paste test expects to come back.
    WriteTextLines(dir.filePath(QStringLiteral("DuzeDive/Kamoku3.kmd")),
                   {QStringLiteral("1,111,現金,1,"), QStringLiteral("2,121,当座預金,1,3"), QStringLiteral("3,131,普通預金,0,")});
    WriteTextLines(dir.filePath(QStringLiteral("DuzeDive/Tekiyou.tkd")),
                   {QStringLiteral("1,001,年会費,現金,"), QStringLiteral("2,002,月会費,,")});
    // Both lists are loaded because the place's last pointer is always the subject table, which
    // the description editor's double click picks from. pickTable follows the kind.
    LoadPickList(kamoku, ListKind::Kamoku, dir.filePath(QStringLiteral("DuzeDive/Kamoku3.kmd")), false, host);
    LoadPickList(tekiyou, ListKind::Tekiyou, dir.filePath(QStringLiteral("DuzeDive/Tekiyou.tkd")), false, host);
    place.pickTable = kind == ListKind::Kamoku ? &kamoku : &tekiyou;
    w = std::make_unique<TListEditorForm>(kind, place, memory);
    w->setLook(QFont(), 0, false, true);
    w->openList();
    w->show();
  }
  TExtGrid* grid() { return w->ExtGrid1; }
  // Texts of the menu bar's top-level actions in order, used to compare the menus of the two
  // kinds.
  QStringList menus() const
  {
    QStringList m;
    for (QAction* a : w->findChild<QMenuBar*>()->actions()) m << a->text();
    return m;
  }
};

} // namespace

class TestListEditorForm : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void twins_data();
  void twins();
  void enterMovesAndAddsRows();
  void typedCodeIsCut();
  void closeQuestion_data();
  void closeQuestion();
  void doubleClickPicksTheSubject();
  void rowHeaderCutAndPaste_data();
  void rowHeaderCutAndPaste();
  void columnsAndCtrlSpace_data();
  void columnsAndCtrlSpace();
};

void TestListEditorForm::twins_data()
{
  QTest::addColumn<int>("kind");
  QTest::addColumn<QString>("caption");
  QTest::addColumn<QStringList>("titles");
  QTest::addColumn<QStringList>("menus");
  QTest::addColumn<QString>("useCaption");
  QTest::newRow("subjects") << int(ListKind::Kamoku) << "科目リストの作成（Kamoku3.kmd）"
                            << QStringList{"No", "Kｺｰﾄﾞ", "科目名", "表示"}
                            << QStringList{"ファイル(&F)", "編集(&E)", "ヘルプ(&H)"} << "この科目リストを使う(&U)";
  QTest::newRow("descriptions") << int(ListKind::Tekiyou) << "摘要リストの作成（Tekiyou.tkd）"
                                << QStringList{"No", "Tｺｰﾄﾞ", "摘要名", "科目名"}
                                << QStringList{"ファイル(&F)", "編集(&E)", "表示(&V)", "ヘルプ(&H)"} << "この摘要リストを使う(&U)";
}

void TestListEditorForm::twins()
{
  QFETCH(int, kind);
  QFETCH(QString, caption);
  QFETCH(QStringList, titles);
  QFETCH(QStringList, menus);
  QFETCH(QString, useCaption);
  // The same form class is built for both kinds. The data rows hold what differs between them:
  // caption, column titles, menus and the text of the use-list action.
  Editor e(static_cast<ListKind>(kind));
  QCOMPARE(e.w->windowTitle(), caption);
  // Row 0 of the grid's source is the title row, so column c's title is at (c, 0).
  for (int c = 0; c < titles.size(); ++c) QCOMPARE(e.grid()->source()->text(c, 0), titles.at(c));
  QCOMPARE(e.grid()->colWidth(lfCount), -1); // the usage count is hidden
  QCOMPARE(e.menus(), menus);
  QCOMPARE(e.w->action(QStringLiteral("UseList"))->text(), useCaption);
  // The Max label counts the editor's data rows: 3 subjects or 2 descriptions here.
  QCOMPARE(e.w->MaxLabel->text(), QStringLiteral("Max:%1").arg(e.w->editor().rows.size()));
  // Grid row 1 shows the editor's first row, because the title row shifts every grid row one below
  // its editor row.
  QCOMPARE(e.grid()->source()->text(lfName, 1), e.w->editor().rows.first()[lfName]);
}

void TestListEditorForm::enterMovesAndAddsRows()
{
  Editor e(ListKind::Kamoku);
  const int n = e.w->editor().rows.size();
  // Grid rows count the title row, so with n editor rows grid row n is the last data row.
  e.grid()->setCurrentCell(lfShow, n);
  QTest::keyClick(e.grid(), Qt::Key_Return); // from the last column of the last row: a new row
  QCOMPARE(e.w->editor().rows.size(), n + 1);
  // The cursor lands on the new grid row n + 1 in the code column.
  QCOMPARE(e.grid()->row(), n + 1);
  QCOMPARE(e.grid()->col(), int(lfCode));
  // The source now has n + 2 rows: the title row, the n old rows and the new one.
  QCOMPARE(e.grid()->source()->rowCount(), n + 2);
  QTest::keyClick(e.grid(), Qt::Key_Return);
  QCOMPARE(e.grid()->col(), int(lfName));
  QTest::keyClick(e.grid(), Qt::Key_Down); // Down on the last row adds one too
  QCOMPARE(e.w->editor().rows.size(), n + 2);
  QCOMPARE(e.grid()->row(), n + 2);
  QCOMPARE(e.w->MaxLabel->text(), QStringLiteral("Max:%1").arg(n + 2));
  // With the Enter-stop action on, Return leaves the cursor in its cell.
  e.w->action(QStringLiteral("EnterStop"))->trigger();
  QTest::keyClick(e.grid(), Qt::Key_Return);
  QCOMPARE(e.grid()->col(), int(lfName));
  QCOMPARE(e.grid()->row(), n + 2);
}

void TestListEditorForm::typedCodeIsCut()
{
  Editor e(ListKind::Kamoku);
  e.grid()->setCurrentCell(lfCode, 1);
  e.grid()->UpdateCell(); // the whole code selected: typing replaces it
  QTest::keyClicks(e.grid(), QStringLiteral("98765"));
  // Subject codes are cut to four characters, so the fifth digit typed is dropped. QTRY_COMPARE
  // retries until the cell shows the result.
  QTRY_COMPARE(e.grid()->source()->text(lfCode, 1), QStringLiteral("9876"));
  // Grid row 1 is the editor's row 0.
  QCOMPARE(e.w->editor().rows.first()[lfCode], QStringLiteral("9876"));
  QVERIFY(e.w->editor().modified);
}

void TestListEditorForm::closeQuestion_data()
{
  QTest::addColumn<int>("answer");
  QTest::addColumn<bool>("closed");
  QTest::addColumn<QString>("written");
  // written is the name in the file's last row after the close. It is the new subject only when
  // Yes saves.
  QTest::newRow("Yes saves") << int(mrYes) << true << "新科目";
  QTest::newRow("No leaves the file") << int(mrNo) << true << "普通預金";
  QTest::newRow("Cancel keeps the window") << int(mrCancel) << false << "普通預金";
}

void TestListEditorForm::closeQuestion()
{
  QFETCH(int, answer);
  QFETCH(bool, closed);
  QFETCH(QString, written);
  Editor e(ListKind::Kamoku);
  QVERIFY(QTest::qWaitForWindowExposed(e.w.get()));
  // AddLine appends an empty row, and the name committed below fills it.
  e.w->action(QStringLiteral("AddLine"))->trigger();
  e.grid()->setCurrentCell(lfName, e.w->editor().rows.size());
  // The name arrives as a committed input method string, the way Japanese input reaches the grid,
  // not as key clicks.
  QInputMethodEvent ime;
  ime.setCommitString(QStringLiteral("新科目"));
  QApplication::sendEvent(e.grid(), &ime);
  // The scripted host gives this answer to the next question, which is the save question that Esc
  // raises.
  e.host.answers.enqueue(answer);
  QTest::keyClick(e.grid(), Qt::Key_Escape); // Esc closes as the close box does
  QCOMPARE(e.host.texts().last(), ListsMsg::ListAskSave);
  // Cancel leaves the window visible; Yes and No both hide it.
  QCOMPARE(!e.w->isVisible(), closed);
  QList<ListEntry> rows;
  // The file on disk is read back to see whether the new row was written.
  ReadListFile(e.dir.filePath(QStringLiteral("DuzeDive/Kamoku3.kmd")), &rows);
  QCOMPARE(rows.last()[lfName], written);
  // The pick table read the saved list again (the new subject's empty display flag became "1").
  if (answer == mrYes) QCOMPARE(e.kamoku.rows.last()[lfName], written);
}

void TestListEditorForm::doubleClickPicksTheSubject()
{
  Editor e(ListKind::Tekiyou);
  Com::setFlagAt(e.com.ComList, 3, u'0'); // lists open on a double click
  QVERIFY(QTest::qWaitForWindowExposed(e.w.get()));
  // The scripted host answers the pick with row 2, which is 当座預金 in the subject list written by
  // Editor.
  e.host.picks.enqueue(ScriptedHost::pickRow(2));
  const QPoint at = e.grid()->cellRect(lfKamoku, 2).center();
  QTest::mouseDClick(e.grid()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  // Exactly one pick request is made, and it is of kind 0.
  QCOMPARE(e.host.pickRequests.size(), 1);
  QCOMPARE(e.host.pickRequests.first().kind, 0);
  // The double-clicked grid row 2 is the editor's row 1.
  QCOMPARE(e.w->editor().rows.at(1)[lfKamoku], QStringLiteral("当座預金"));
  QCOMPARE(e.grid()->source()->text(lfKamoku, 2), QStringLiteral("当座預金"));
  QVERIFY(e.w->editor().modified);
  // A double click on the description column opens nothing.
  QTest::mouseDClick(e.grid()->viewport(), Qt::LeftButton, Qt::NoModifier, e.grid()->cellRect(lfName, 2).center());
  QCOMPARE(e.host.pickRequests.size(), 1);
}

void TestListEditorForm::rowHeaderCutAndPaste_data()
{
  QTest::addColumn<int>("row");
  QTest::addColumn<QString>("cut");
  QTest::addColumn<QStringList>("after");
  // cut is the clipboard text of one whole row: code, name, display flag and count, separated by
  // tabs and ending in CRLF. after lists code|name of the three rows once the cut row is pasted
  // back in front of row 1.
  QTest::newRow("the last row") << 3 << "131\t普通預金\t0\t\r\n" << QStringList{"131|普通預金", "111|現金", "121|当座預金"};
  QTest::newRow("a middle row") << 2 << "121\t当座預金\t1\t3\r\n" << QStringList{"121|当座預金", "111|現金", "131|普通預金"};
}

// A click on a row's number selects it wherever it is; Ctrl+X takes the whole row, and Ctrl+V in
// another row's code puts it back as a row without touching that row's code.
void TestListEditorForm::rowHeaderCutAndPaste()
{
  QFETCH(int, row);
  QFETCH(QString, cut);
  QFETCH(QStringList, after);
  Editor e(ListKind::Kamoku);
  QVERIFY(QTest::qWaitForWindowActive(e.w.get()));
  // Column 0 holds the row number. A click there selects the row's cells from the code column to
  // the display flag.
  QTest::mouseClick(e.grid()->viewport(), Qt::LeftButton, Qt::NoModifier, e.grid()->cellRect(0, row).center());
  QCOMPARE(e.grid()->selectionRange(), QRect(QPoint(lfCode, row), QPoint(lfShow, row)));
  QTest::keyClick(e.grid(), Qt::Key_X, Qt::ControlModifier);
  QCOMPARE(e.host.clipboard, cut);
  // Two of the three rows are left after the cut.
  QCOMPARE(e.w->editor().rows.size(), 2);
  // A paste in row 1's code column inserts the cut row as the new first row and pushes the others
  // down.
  e.grid()->setCurrentCell(lfCode, 1);
  QTest::keyClick(e.grid(), Qt::Key_V, Qt::ControlModifier);
  QStringList got;
  for (const ListEntry& r : e.w->editor().rows) got << r[lfCode] + u'|' + r[lfName];
  QCOMPARE(got, after);
  // section(u'\t', 3) takes the fourth field, the count, and chopped(2) drops the CRLF. The result
  // is empty for the last row and 3 for the middle one.
  QCOMPARE(e.w->editor().rows.first()[lfCount], cut.section(u'\t', 3).chopped(2)); // the count came back too
}

void TestListEditorForm::columnsAndCtrlSpace_data()
{
  QTest::addColumn<int>("kind");
  QTest::addColumn<int>("col");
  QTest::addColumn<bool>("japanese");
  // japanese tells whether the column turns the input method on. The name columns and the
  // descriptions' subject column do; the code and display columns do not.
  QTest::newRow("subjects: code") << int(ListKind::Kamoku) << int(lfCode) << false;
  QTest::newRow("subjects: 科目名") << int(ListKind::Kamoku) << int(lfName) << true;
  QTest::newRow("subjects: 表示") << int(ListKind::Kamoku) << int(lfShow) << false;
  QTest::newRow("descriptions: code") << int(ListKind::Tekiyou) << int(lfCode) << false;
  QTest::newRow("descriptions: 摘要名") << int(ListKind::Tekiyou) << int(lfName) << true;
  QTest::newRow("descriptions: 科目名") << int(ListKind::Tekiyou) << int(lfKamoku) << true;
}

// The columns of names take Japanese input, the others not; Ctrl+Space, which switches the input
// method, never types a blank over the highlighted text.
void TestListEditorForm::columnsAndCtrlSpace()
{
  QFETCH(int, kind);
  QFETCH(int, col);
  QFETCH(bool, japanese);
  Editor e(static_cast<ListKind>(kind));
  QVERIFY(QTest::qWaitForWindowActive(e.w.get()));
  e.grid()->setFocus();
  // Row 1 is the first data row.
  e.grid()->setCurrentCell(col, 1);
  e.grid()->UpdateCell(); // the whole text highlighted
  // ImEnabled from the grid's input method query says whether Japanese input is allowed in the
  // current column.
  QCOMPARE(e.grid()->inputMethodQuery(Qt::ImEnabled).toBool(), japanese);
  const QString was = e.grid()->source()->text(col, 1);
  // After Ctrl+Space and then Return, the cell must read as before and the editor must not be
  // marked modified.
  QTest::keyClick(e.grid(), Qt::Key_Space, Qt::ControlModifier);
  QTest::keyClick(e.grid(), Qt::Key_Return);
  QCOMPARE(e.grid()->source()->text(col, 1), was);
  QCOMPARE(e.w->editor().rows.first()[static_cast<size_t>(col)], was);
  QVERIFY(!e.w->editor().modified);
}

QTEST_MAIN(TestListEditorForm)
#include "tst_listeditorform.moc"
