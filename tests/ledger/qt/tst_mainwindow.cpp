// The ledger screen on the real widgets: a first start on an empty data folder, typing a row and
// saving it, the close question, the Enter modes and whole-row selection with the mouse.
#include <QAction>
#include <QInputMethodEvent>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

#include "analysis/analysis_messages.h"
#include "common/codec.h"
#include "grid/qt/extgrid.h"
#include "app/app.h"
#include "ledger/ledger.h"
#include "ledger/qt/mainwindow.h"
#include "ledger/rowmark.h"
#include "ledger/screen.h"
#include "ledger/screen_messages.h"
#include "ledger/dates_messages.h"
#include "app/startup.h"
#include "settings/comfile.h"
#include "settings/datafolder_messages.h"
#include "settings/ledgertypes_messages.h"
#include "filebytes.h"
#include "ink.h"
#include "scripted_host.h"

namespace {

// A start of the program, with the first-run dialog counted: by default the first start on a new
// data folder; or a later start on `dataFolder` with the command line `args`.
struct Screen {
  QTemporaryDir dir;
  ScriptedHost host;
  App app{host};
  Ledger lg;
  // Built from app and lg, so it is declared after them; members are constructed in declaration
  // order and destroyed in reverse, so the window goes before the data it refers to.
  TForm1 w{app, lg, nullptr};
  // Counts calls of the callback start() gets, so a test can tell a first start (1) from a later
  // one (0).
  int firstRunDialogs = 0;
  bool started = false;

  explicit Screen(const QString& dataFolder = {}, const QStringList& args = {})
  {
    // An empty dataFolder means a new folder under the temporary directory, which gives a first
    // start; a given one is reused as it stands.
    app.dataFolder = dataFolder.isEmpty() ? dir.path() + QStringLiteral("/zozuZU") : dataFolder;
    started = w.start(args, [this] { ++firstRunDialogs; });
    w.resize(1200, 700);
    w.show();
    w.activateWindow();
  }
  bool ready() { return started && QTest::qWaitForWindowActive(&w); }
  TExtGrid* grid() { return w.ExtGrid1; }
  void type(const QString& text) { QTest::keyClicks(grid(), text); }
  void commit(const QString& text) // what an input method sends when a conversion is confirmed
  {
    QInputMethodEvent e;
    e.setCommitString(text);
    QApplication::sendEvent(grid(), &e);
  }
  void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(grid(), Qt::Key(k), m); }
  // The blank row just above the grand total row, made by 行の追加.
  int newBlankRow()
  {
    w.action(QStringLiteral("AddLine"))->trigger();
    const int r = lg.maxl - 1;
    grid()->setCurrentCell(1, r);
    return r;
  }
};

// How unlike two inks are: the pixels inked in one and not the other, the boxes laid over each
// other at their left and bottom (numbers and the overflow mark stand on one base line).
int InkDistance(const QImage& a, const QRect& boxA, const QImage& b, const QRect& boxB)
{
  const auto inked = [](const QImage& img, const QRect& box, int x, int y) {
    // y counts upward from box.bottom(), so boxes of different heights line up on their bottom
    // rows.
    const QPoint p(box.left() + x, box.bottom() - y);
    if (!box.contains(p)) return false;
    // Each image's background is its pixel (0, 0), and a pixel counts as inked when its grey
    // differs from that by more than 80.
    const QRgb bg = img.pixel(0, 0);
    return qAbs(qGray(img.pixel(p)) - qGray(bg)) > 80;
  };
  int d = 0;
  // A 30×12 box against a 28×12 box walks 30×12 positions; the two extra columns count only where
  // the wider box has ink.
  for (int y = 0; y < std::max(boxA.height(), boxB.height()); ++y)
    for (int x = 0; x < std::max(boxA.width(), boxB.width()); ++x)
      if (inked(a, boxA, x, y) != inked(b, boxB, x, y)) ++d;
  return d;
}

} // namespace

class TestMainWindow : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void firstStartShowsTheSampleLedger();
  void titleLabelClickSaysWhereToChangeIt();
  void windowIsPlacedBeforeItIsShown();
  void keptPlaceIsTheFrames();
  void firstRunDialogChoosesTheSample_data();
  void firstRunDialogChoosesTheSample();
  void typedRowIsBalancedAndSaved();
  void closingWithChangesAsks_data();
  void closingWithChangesAsks();
  void cursorMoves_data();
  void cursorMoves();
  void downArrowOnTheLastRowAddsOne();
  void dateLeftByTheMouseIsSigned();
  void signTakesOnlyADate_data();
  void signTakesOnlyADate();
  void dateIsNeverEmptiedSilently_data();
  void dateIsNeverEmptiedSilently();
  void numberColumnSelectsWholeRows();
  void repaintingLeavesTheSheet();
  void gridStyleBox_data();
  void gridStyleBox();
  void amountsCountOnceAroundCommands_data();
  void amountsCountOnceAroundCommands();
  void newSheetShowsItsCarry();
  void newSheetShowsTheGrandTotalRowOfItsFirstRun();
  void grandTotalRowIsNotTyped();
  void columnCopyTakesDatesDown();
  void numbersShowWholeInGridAndStrip();
  void replacedAmountIsShownRecomputedAndUndone();
  void arrowsInsideATextMoveTheCaret();
  void ledgerOnTheCommandLineIsRemembered();
  void resetCommandsCloseTheProgram_data();
  void resetCommandsCloseTheProgram();
  void copyShortcutWorksAfterKeys_data();
  void copyShortcutWorksAfterKeys();
  void numberColumnShowsItsTitle();
  void numberColumnShowsFourDigitRowNumbers_data();
  void numberColumnShowsFourDigitRowNumbers();
  void columnFittedByTheMouseRecomputes();
  void compositionStaysInItsCell_data();
  void compositionStaysInItsCell();
  void entryTakesCharactersTheFileHolds_data();
  void entryTakesCharactersTheFileHolds();
  void screenShowsEachChange_data();
  void screenShowsEachChange();
};

void TestMainWindow::firstStartShowsTheSampleLedger()
{
  Screen s;
  QVERIFY(s.ready());
  // The default Screen uses a fresh folder, so the first-run callback ran exactly once.
  QCOMPARE(s.firstRunDialogs, 1);
  QVERIFY2(s.w.windowTitle().contains(QStringLiteral("令和１(年締用).csv")), qPrintable(s.w.windowTitle()));
  QVERIFY(s.lg.maxl > 5);
  // The grid has a row 0 for the titles plus rows 1 to maxl, so its count is maxl + 1.
  QCOMPARE(s.grid()->source()->rowCount(), s.lg.maxl + 1);
  QCOMPARE(s.w.StaticText2->text(), QStringLiteral("Max:%1").arg(s.lg.maxl));
  // The totals strip shows the grand total row; the grid's title row shows the titles centred.
  QVERIFY(!s.lg.totals.balance.isEmpty());
  // Row 1 of the strip shows the totals, with the balance in column 12 and 合計 in column 7.
  QCOMPARE(s.w.ExtGrid2->source()->text(12, 1), s.lg.totals.balance);
  QCOMPARE(s.w.ExtGrid2->source()->text(7, 1), QStringLiteral("合計"));
  // Trimmed, since the title cell's text may carry padding spaces around the word.
  QCOMPARE(s.grid()->source()->text(colMark, 0).trimmed(), QStringLiteral("ﾏｰｸ"));
  QVERIFY(!s.lg.SaveOn);
}

void TestMainWindow::titleLabelClickSaysWhereToChangeIt()
{
  Screen s;
  QVERIFY(s.ready());
  auto* label = s.w.findChild<QLabel*>(QStringLiteral("KamokuText"));
  QVERIFY(label);
  QVERIFY(!label->text().isEmpty()); // the print title
  s.host.shown.clear();
  QTest::mouseClick(label, Qt::LeftButton);
  // Exactly one message, the one telling where the title is changed; shown was cleared just before
  // the click.
  QCOMPARE(s.host.texts(), QStringList{LedgerTypesMsg::TitleLabelClicked});
}

void TestMainWindow::windowIsPlacedBeforeItIsShown()
{
  QTemporaryDir dir;
  ScriptedHost host;
  App app(host);
  app.dataFolder = dir.path() + QStringLiteral("/zozuZU");
  Ledger lg;
  TForm1 w(app, lg, nullptr);
  QVERIFY(w.start({}, [] {}));
  // Laid out and painted once, at its own size: the first activation does not move it again.
  const QRect screen = w.screen()->availableGeometry();
  const WindowPlacement p = PlaceWindow(app.com, screen.width(), screen.height());
  const QSize placed(std::min(p.width, screen.width()), std::min(p.height, screen.height()));
  // Checked before show(): start() must already have given the window its placed size.
  QCOMPARE(w.size(), placed);
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(&w));
  // The first activation runs from the event loop after show, and clearing gStart marks that it
  // ran; the size must still be the placed one afterwards.
  QTRY_VERIFY(!app.start.gStart); // the first activation has run
  QCOMPARE(w.size(), placed);
}

// The title bar of a window filling the screen is on the screen; the place kept at closing is the
// frame's, and the next start puts the frame there again.
void TestMainWindow::keptPlaceIsTheFrames()
{
  QTemporaryDir dir;
  const QString folder = dir.path() + QStringLiteral("/zozuZU");
  const QPoint movedTo(130, 90);
  {
    Screen s(folder);
    QVERIFY(s.ready());
    QTRY_VERIFY(!s.app.start.gStart);
    // The first activation puts the frame, not the client area, at the screen's top-left.
    QCOMPARE(s.w.frameGeometry().topLeft(), s.w.screen()->availableGeometry().topLeft());
    s.w.move(movedTo);
    QTRY_COMPARE(s.w.frameGeometry().topLeft(), movedTo);
    QVERIFY(s.w.close());
    // Closing stores the frame's top-left as mainLeft and mainTop, so this must equal movedTo.
    QCOMPARE(QPoint(s.app.com.mainLeft, s.app.com.mainTop), movedTo);
    // Written before the block ends, since the start below reads the settings from the same
    // folder.
    QVERIFY(WriteComFile(s.app));
  }
  ScriptedHost host;
  App app(host);
  app.dataFolder = folder;
  Ledger lg;
  TForm1 w(app, lg, nullptr);
  QVERIFY(w.start({}, [] {}));
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(&w));
  QTRY_VERIFY(!app.start.gStart);
  // The new start, with the same folder, puts the frame back where the first window was moved.
  QCOMPARE(w.frameGeometry().topLeft(), movedTo);
}

void TestMainWindow::firstRunDialogChoosesTheSample_data()
{
  QTest::addColumn<QString>("choice");
  QTest::addColumn<QString>("sample");
  QTest::newRow("年次締め") << "年次締め" << "令和１(年締用).csv";
  QTest::newRow("月次締め") << "月次締め" << "令和１(月締用).csv";
}

void TestMainWindow::firstRunDialogChoosesTheSample()
{
  QFETCH(QString, choice);
  QFETCH(QString, sample);
  QTemporaryDir dir;
  ScriptedHost host;
  App app(host);
  app.dataFolder = dir.path() + QStringLiteral("/zozuZU");
  Ledger lg;
  TForm1 w(app, lg, nullptr);
  // The real dialog: a person picks the closing and presses OK.
  QString title;
  // Fires while start() is blocked in the first-run dialog: each visible dialog among the
  // top-level widgets has the chosen radio button clicked and is accepted.
  QTimer::singleShot(50, [&] {
    for (QWidget* t : QApplication::topLevelWidgets()) {
      auto* d = qobject_cast<QDialog*>(t);
      if (!d || !d->isVisible()) continue;
      title = d->windowTitle();
      for (QRadioButton* b : d->findChildren<QRadioButton*>())
        if (b->text() == choice) b->click();
      d->accept();
    }
  });
  // start() is called without the callback other tests pass, so the real first-run dialog appears.
  QVERIFY(w.start({}));
  QCOMPARE(title, QStringLiteral("インストール時の初期設定"));
  // 年次締め gives closing mode '0' and 月次締め gives '1', and the window title names the matching sample
  // file.
  QCOMPARE(app.com.closingMode(), choice == QStringLiteral("年次締め") ? QChar(u'0') : QChar(u'1'));
  QVERIFY2(w.windowTitle().contains(sample), qPrintable(w.windowTitle()));
}

void TestMainWindow::typedRowIsBalancedAndSaved()
{
  Screen s;
  QVERIFY(s.ready());
  const QString path = s.app.com.PathName;
  QVERIFY(QFile::exists(path));
  const int r = s.newBlankRow();
  // The balance of the row above is the base the new row's balance builds on.
  const Amount before = s.lg.amountAt(colBalance, r - 1);

  s.type(QStringLiteral("1210"));
  s.key(Qt::Key_Return);
  // "1210" typed in column 1 becomes a date ending in "12.10", and the sign cell is filled with
  // it.
  QVERIFY2(s.lg.cell(colDate, r).endsWith(QStringLiteral("12.10")), qPrintable(s.lg.cell(colDate, r)));
  QVERIFY(!s.lg.cell(colSign, r).isEmpty());
  QCOMPARE(s.grid()->col(), int(colKcode));
  s.key(Qt::Key_Return); // no subject code
  QCOMPARE(s.grid()->col(), int(colKamoku));
  s.commit(QStringLiteral("会費収入"));
  s.key(Qt::Key_Return); // description codes are off in a new setup: straight to the description
  QCOMPARE(s.grid()->col(), int(colTekiyou));
  s.commit(QStringLiteral("テスト入金"));
  s.key(Qt::Key_Return);
  QCOMPARE(s.grid()->col(), int(colIncome));
  s.type(QStringLiteral("3000"));
  s.key(Qt::Key_Return);

  // The balance and the strip follow at once.
  QCOMPARE(s.lg.amountAt(colBalance, r).raw(), before.raw() + Amount::fromYen(3000).raw());
  QCOMPARE(s.w.ExtGrid2->source()->text(12, 1), s.lg.totals.balance);
  // The row at maxl shows the same balance as the strip.
  QCOMPARE(s.lg.cell(colBalance, s.lg.maxl), s.lg.totals.balance);
  QVERIFY(s.lg.SaveOn);

  // Ctrl+S goes to the window, not to the grid, and must clear SaveOn.
  QTest::keyClick(&s.w, Qt::Key_S, Qt::ControlModifier);
  QVERIFY(!s.lg.SaveOn);
  QString text;
  // The ledger file is read back as CP932 text before searching it.
  QVERIFY(FromCp932(ReadFileBytes(path), &text));
  QVERIFY2(text.contains(QStringLiteral("会費収入,,,,テスト入金,,,3000,")), qPrintable(text.right(400)));
}

void TestMainWindow::closingWithChangesAsks_data()
{
  QTest::addColumn<int>("answer");
  QTest::addColumn<bool>("closed");
  QTest::addColumn<bool>("saved");
  QTest::newRow("キャンセル keeps the window") << int(mrCancel) << false << false;
  QTest::newRow("いいえ drops the changes") << int(mrNo) << true << false;
  QTest::newRow("はい saves and closes") << int(mrYes) << true << true;
}

void TestMainWindow::closingWithChangesAsks()
{
  QFETCH(int, answer);
  QFETCH(bool, closed);
  QFETCH(bool, saved);
  Screen s;
  QVERIFY(s.ready());
  // The file's bytes before the change; the last check compares them with the bytes after closing.
  const QByteArray original = ReadFileBytes(s.app.com.PathName);
  const int r = s.newBlankRow();
  s.grid()->setCurrentCell(colTekiyou, r);
  s.commit(QStringLiteral("閉じる前"));
  s.key(Qt::Key_Return);
  s.host.shown.clear();
  // The first queued answer goes to the save question.
  s.host.answers.enqueue(answer);
  s.host.answers.enqueue(mrOk); // any notice after it
  // close() returns whether the window closed: only キャンセル keeps it open.
  const bool wasClosed = s.w.close();
  QCOMPARE(wasClosed, closed);
  QCOMPARE(s.w.isVisible(), !closed);
  QVERIFY(!s.host.shown.isEmpty());
  QCOMPARE(s.host.shown.first().text, QStringLiteral("内容が変更されています。保存しますか？"));
  // The file changes only when はい saves it.
  QCOMPARE(ReadFileBytes(s.app.com.PathName) != original, saved);
}

void TestMainWindow::cursorMoves_data()
{
  QTest::addColumn<QString>("mode"); // the Enter mode checked through its shortcut
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("col");
  QTest::addColumn<int>("expectCol");
  QTest::addColumn<int>("expectRowStep");
  const int enter = Qt::Key_Return, right = Qt::Key_Right, left = Qt::Key_Left;
  // A new setup: subject codes on, description codes and price/quantity off.
  QTest::newRow("right mode: description to income") << "EnterRight" << enter << int(colTekiyou) << int(colIncome) << 0;
  QTest::newRow("right mode: subject past the hidden code") << "EnterRight" << enter << int(colKamoku) << int(colTekiyou) << 0;
  QTest::newRow("right mode: expense to next date") << "EnterRight" << enter << int(colExpense) << int(colDate) << 1;
  QTest::newRow("down mode: same column, next row") << "EnterDown" << enter << int(colTekiyou) << int(colTekiyou) << 1;
  QTest::newRow("stop mode: stays") << "EnterStop" << enter << int(colTekiyou) << int(colTekiyou) << 0;
  QTest::newRow("right arrow: date to subject code") << "EnterStop" << right << int(colDate) << int(colKcode) << 0;
  QTest::newRow("right arrow: subject to description") << "EnterStop" << right << int(colKamoku) << int(colTekiyou) << 0;
  QTest::newRow("right arrow: expense stays off the balance") << "EnterStop" << right << int(colExpense) << int(colExpense) << 0;
  QTest::newRow("right arrow: balance to next date") << "EnterStop" << right << int(colBalance) << int(colDate) << 1;
  QTest::newRow("left arrow: income to description") << "EnterStop" << left << int(colIncome) << int(colTekiyou) << 0;
  QTest::newRow("left arrow: description to subject") << "EnterStop" << left << int(colTekiyou) << int(colKamoku) << 0;
  QTest::newRow("left arrow: date stays") << "EnterStop" << left << int(colDate) << int(colDate) << 0;
  const int tab = Qt::Key_Tab;
  QTest::newRow("tab: description to income, whatever the mode") << "EnterStop" << tab << int(colTekiyou) << int(colIncome) << 0;
  QTest::newRow("tab: expense to next date") << "EnterDown" << tab << int(colExpense) << int(colDate) << 1;
}

void TestMainWindow::cursorMoves()
{
  QFETCH(QString, mode);
  QFETCH(int, key);
  QFETCH(int, col);
  QFETCH(int, expectCol);
  QFETCH(int, expectRowStep);
  Screen s;
  QVERIFY(s.ready());
  // The mode's own shortcut is sent to the window, and the action must then be checked.
  QTest::keySequence(&s.w, s.w.action(mode)->shortcut());
  QVERIFY(s.w.action(mode)->isChecked());
  s.newBlankRow();
  // The second AddLine returns the lower of the two new rows, so row - 1 is a blank row with
  // another blank row below it, and a step down lands on an empty row.
  const int row = s.newBlankRow() - 1; // a blank row with a blank row below it
  s.grid()->setCurrentCell(col, row);
  s.key(key);
  QCOMPARE(s.grid()->col(), expectCol);
  QCOMPARE(s.grid()->row(), row + expectRowStep);
}

void TestMainWindow::downArrowOnTheLastRowAddsOne()
{
  Screen s;
  QVERIFY(s.ready());
  const int maxl = s.lg.maxl;
  s.grid()->setCurrentCell(colTekiyou, maxl);
  // Down on the row at maxl adds a row instead of moving past the end.
  s.key(Qt::Key_Down);
  // maxl rises by one, the cursor stays on the old maxl, now a blank row, and the NGK mark moves
  // down to the new maxl.
  QCOMPARE(s.lg.maxl, maxl + 1);
  QCOMPARE(s.grid()->row(), maxl);
  QVERIFY(s.lg.cell(colTekiyou, maxl).isEmpty());
  QCOMPARE(s.lg.cell(colMark, maxl + 1), Mark::NGK);
}

void TestMainWindow::dateLeftByTheMouseIsSigned()
{
  Screen s;
  QVERIFY(s.ready());
  const int r = s.newBlankRow();
  s.type(QStringLiteral("1210"));
  // A click on colTekiyou leaves the date cell with the digits still typed in, without Return.
  QTest::mouseClick(s.grid()->viewport(), Qt::LeftButton, Qt::NoModifier, s.grid()->cellRect(colTekiyou, r).center());
  QCOMPARE(s.grid()->col(), int(colTekiyou));
  // The date must be completed and signed even when the cell is left by the mouse.
  QVERIFY2(s.lg.cell(colDate, r).endsWith(QStringLiteral(".12.10")), qPrintable(s.lg.cell(colDate, r)));
  QVERIFY(s.lg.cell(colSign, r).endsWith(QStringLiteral("1210")));
}

void TestMainWindow::signTakesOnlyADate_data()
{
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("leave"); // "enter", "click", "home"
  QTest::addColumn<bool>("taken");
  QTest::newRow("letters, Enter") << "ab" << "enter" << false;
  QTest::newRow("letters, a click") << "ab" << "click" << false;
  QTest::newRow("letters, Home") << "ab" << "home" << false;
  QTest::newRow("seven digits") << "2026091" << "enter" << false;
  QTest::newRow("nine digits") << "202609161" << "enter" << false;
  QTest::newRow("no such day") << "20260231" << "enter" << false;
  QTest::newRow("a date with dots") << "2026.09.16" << "enter" << false;
  QTest::newRow("a real day") << "20260916" << "enter" << true;
  QTest::newRow("a real day, a click") << "20270101" << "click" << true;
  QTest::newRow("emptied") << "" << "enter" << true;
}

void TestMainWindow::signTakesOnlyADate()
{
  QFETCH(QString, typed);
  QFETCH(QString, leave);
  QFETCH(bool, taken);
  Screen s;
  QVERIFY(s.ready());
  const int r = s.newBlankRow();
  s.type(QStringLiteral("0415"));
  // The date is typed first, so the sign cell already holds a sign ending in "0415".
  s.key(Qt::Key_Return);
  const QString date = s.lg.cell(colDate, r);
  const QString sign = s.lg.cell(colSign, r);
  QVERIFY2(sign.endsWith(QStringLiteral("0415")), qPrintable(sign));
  QTest::mouseClick(s.grid()->viewport(), Qt::LeftButton, Qt::NoModifier, s.grid()->cellRect(colSign, r).center());
  QCOMPARE(s.grid()->col(), int(colSign));
  // The whole sign is selected on entering, so typing replaces it instead of adding to it.
  QCOMPARE(s.grid()->edit().mSelectStr(), sign); // highlighted whole: typing replaces it
  // An empty typed value is made with Delete on the whole selection.
  if (typed.isEmpty()) s.key(Qt::Key_Delete);
  else s.type(typed);
  // Messages are cleared only now, so only the leaving step's message is counted.
  s.host.shown.clear();
  if (leave == QStringLiteral("enter")) s.key(Qt::Key_Return);
  else if (leave == QStringLiteral("home")) s.key(Qt::Key_Home);
  else QTest::mouseClick(s.grid()->viewport(), Qt::LeftButton, Qt::NoModifier, s.grid()->cellRect(colTekiyou, r).center());
  // A refused sign keeps the old one and shows BadSign; an accepted one, empty included, is kept
  // as typed; the date never changes.
  QCOMPARE(s.lg.cell(colSign, r), taken ? typed : sign);
  QCOMPARE(s.host.texts(), taken ? QStringList() : QStringList{ScreenMsg::BadSign});
  QCOMPARE(s.lg.cell(colDate, r), date);
  // The refused sign is not taken later either.
  QTest::mouseClick(s.grid()->viewport(), Qt::LeftButton, Qt::NoModifier, s.grid()->cellRect(colDate, r - 1).center());
  QCOMPARE(s.lg.cell(colSign, r), taken ? typed : sign);
}

void TestMainWindow::dateIsNeverEmptiedSilently_data()
{
  QTest::addColumn<QString>("sign"); // the row's sign before the date is typed
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("leave"); // "enter", "right", "click"
  QTest::addColumn<QString>("dateEnd"); // how the date ends afterwards; empty: emptied
  QTest::addColumn<QString>("message");
  QTest::newRow("no such day, Enter") << "" << "0231" << "enter" << "" << DateMsg::BadDate;
  QTest::newRow("no such day, Right") << "" << "0231" << "right" << "" << DateMsg::BadDate;
  QTest::newRow("no such day, a click") << "" << "0231" << "click" << "" << DateMsg::BadDate;
  QTest::newRow("no such month, Right") << "" << "1301" << "right" << "" << DateMsg::BadDate;
  // A sign that is no date (a file may hold one) does not stop a typed date.
  QTest::newRow("digits over a bad sign") << "ab" << "0916" << "enter" << ".09.16" << "";
}

void TestMainWindow::dateIsNeverEmptiedSilently()
{
  QFETCH(QString, sign);
  QFETCH(QString, typed);
  QFETCH(QString, leave);
  QFETCH(QString, dateEnd);
  QFETCH(QString, message);
  Screen s;
  QVERIFY(s.ready());
  const int r = s.newBlankRow();
  // The sign is set straight into the sheet, the way a file may hold it.
  s.lg.cell(colSign, r) = sign;
  s.host.shown.clear();
  s.type(typed);
  if (leave == QStringLiteral("enter")) s.key(Qt::Key_Return);
  else if (leave == QStringLiteral("right")) s.key(Qt::Key_Right);
  else QTest::mouseClick(s.grid()->viewport(), Qt::LeftButton, Qt::NoModifier, s.grid()->cellRect(colTekiyou, r).center());
  // In each case the cursor has left the date, whether it was taken or not.
  QVERIFY(s.grid()->col() != colDate);
  const QString date = s.lg.cell(colDate, r);
  // A bad day or month empties the date and shows BadDate; digits typed over a bad sign still make
  // a date and a sign ending "0916".
  if (dateEnd.isEmpty()) QVERIFY2(date.isEmpty(), qPrintable(date));
  else QVERIFY2(date.endsWith(dateEnd), qPrintable(date));
  QCOMPARE(s.host.texts(), message.isEmpty() ? QStringList() : QStringList{message});
  if (!dateEnd.isEmpty()) QVERIFY2(s.lg.cell(colSign, r).endsWith(QStringLiteral("0916")), qPrintable(s.lg.cell(colSign, r)));
}

void TestMainWindow::numberColumnSelectsWholeRows()
{
  Screen s;
  QVERIFY(s.ready());
  QWidget* vp = s.grid()->viewport();
  const QPoint from = s.grid()->cellRect(colNo, 2).center();
  const QPoint to = s.grid()->cellRect(colNo, 4).center();
  // Press in colNo on row 2, a move with the left button held to row 4, then release: a drag down
  // the number column.
  QTest::mousePress(vp, Qt::LeftButton, Qt::NoModifier, from);
  QMouseEvent move(QEvent::MouseMove, to, vp->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(vp, &move);
  QTest::mouseRelease(vp, Qt::LeftButton, Qt::NoModifier, to);
  // The drag selects whole rows 2 to 4.
  QVERIFY(s.lg.selection.wholeRows());
  QCOMPARE(s.lg.selection.top, 2);
  QCOMPARE(s.lg.selection.bottom, 4);
  // コピー takes the three rows.
  s.w.action(QStringLiteral("EditCopy1"))->trigger();
  // The clipboard text holds one "\r\n" per row, three for rows 2 to 4.
  QCOMPARE(s.host.clipboard.count(QStringLiteral("\r\n")), 3);
}

void TestMainWindow::gridStyleBox_data()
{
  QTest::addColumn<int>("index");
  QTest::newRow("標準タイプ") << 0;
  QTest::newRow("OS依存タイプ") << 1;
  QTest::newRow("グラデーション") << 2;
}

// Showing the sheet changes nothing in it: row 1's mark is the commands' business.
void TestMainWindow::repaintingLeavesTheSheet()
{
  Screen s;
  QVERIFY(s.ready());
  // Row 1's mark is emptied, and EnforcedRow1Mark says what a command would put there.
  s.lg.cell(colMark, 1).clear();
  const QString enforced = EnforcedRow1Mark(s.lg, s.app.com);
  QVERIFY(!enforced.isEmpty());
  s.w.refreshAll();
  // A refresh and a full paint must leave the mark empty.
  Rendered(s.grid()->viewport()->size(), [&s](QPainter& p, const QRect& r) { s.grid()->paintTo(p, r); });
  QCOMPARE(s.lg.cell(colMark, 1), QString());
  s.w.action(QStringLiteral("ffJumpButton"))->trigger();
  // ffJumpButton is a command, and it puts the enforced mark back.
  QCOMPARE(s.lg.cell(colMark, 1), enforced);
}

void TestMainWindow::gridStyleBox()
{
  QFETCH(int, index);
  Screen s;
  QVERIFY(s.ready());
  // Paints the whole viewport into an image and crops the colKamoku title cell.
  const auto titleRow = [&s] {
    QImage img(s.grid()->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    s.grid()->paintTo(p, img.rect());
    p.end();
    return img.copy(s.grid()->cellRect(colKamoku, 0));
  };
  // Switching first to another style makes `before` a different style's drawing: index 0 compares
  // with 2, and 1 and 2 compare with 0.
  const int other = index == 0 ? 2 : 0;
  Q_EMIT s.w.GridStyleBox->activated(other);
  const QImage before = titleRow();
  // Cleared so the check below shows that choosing the style itself sets SaveOn.
  s.lg.SaveOn = false;
  s.w.GridStyleBox->setCurrentIndex(index);
  Q_EMIT s.w.GridStyleBox->activated(index);
  // The style is stored as the character '0' + index, so index 2 gives '2'.
  QCOMPARE(s.app.com.gridStyle(), QChar(u'0' + index));
  QCOMPARE(int(s.grid()->drawingStyle()), index);
  QVERIFY(s.lg.SaveOn);
  if (index != 1) QVERIFY(titleRow() != before); // the desktop style may draw headers flat
}

void TestMainWindow::amountsCountOnceAroundCommands_data()
{
  QTest::addColumn<QString>("how");
  QTest::newRow("pasted, then Enter") << "paste";
  QTest::newRow("typed, then Enter on row 1's balance") << "row1";
  QTest::newRow("typed, then a row inserted above") << "insert";
  QTest::newRow("typed, then left with the mouse") << "mouse";
}

void TestMainWindow::amountsCountOnceAroundCommands()
{
  QFETCH(QString, how);
  Screen s;
  QVERIFY(s.ready());
  // The income total before; every path below must add 5000 to it exactly once.
  const Amount income = Amount::parse(s.lg.totals.income);
  const int r = s.newBlankRow();
  s.grid()->setCurrentCell(colIncome, r);
  if (how == QStringLiteral("paste")) {
    // The pasted text ends with "\r\n" like a copied cell.
    s.host.clipboard = QStringLiteral("5000\r\n");
    s.w.action(QStringLiteral("EditPaste1"))->trigger();
    s.key(Qt::Key_Return);
  } else {
    s.type(QStringLiteral("5000"));
    if (how == QStringLiteral("row1")) {
      s.key(Qt::Key_Return);
      // Enter on row 1's balance is a second entry after the amount's own Enter.
      s.grid()->setCurrentCell(colBalance, 1);
      s.key(Qt::Key_Return);
    } else if (how == QStringLiteral("insert")) {
      s.key(Qt::Key_Return);
      s.grid()->setCurrentCell(colIncome, r);
      // InsertLine runs with the cursor on the row just typed, before another Return.
      s.w.action(QStringLiteral("InsertLine"))->trigger();
      s.key(Qt::Key_Return);
    } else {
      // Leaves the amount unconfirmed by clicking a cell on row 2.
      QTest::mouseClick(s.grid()->viewport(), Qt::LeftButton, Qt::NoModifier, s.grid()->cellRect(colTekiyou, 2).center());
    }
  }
  // Counting twice would leave the total 10000 higher instead of 5000.
  QCOMPARE(Amount::parse(s.lg.totals.income).raw(), income.raw() + Amount::fromYen(5000).raw());
  // Column 10 of the strip shows the income total.
  QCOMPARE(s.w.ExtGrid2->source()->text(10, 1), s.lg.totals.income);
}

void TestMainWindow::newSheetShowsItsCarry()
{
  Screen s;
  QVERIFY(s.ready());
  const int r = s.newBlankRow();
  s.grid()->setCurrentCell(colIncome, r);
  s.type(QStringLiteral("700"));
  s.key(Qt::Key_Return);
  // The unsaved balance is carried; the income typed belongs to the old sheet only.
  const QString carry = s.lg.cell(colBalance, s.lg.maxl);
  s.host.answers.enqueue(mrNo); // do not save the changes
  s.w.action(QStringLiteral("FileNew1"))->trigger();
  // The new sheet starts with the cursor on row 1's income.
  QCOMPARE(s.grid()->col(), int(colIncome));
  QCOMPARE(s.grid()->row(), 1);
  // The strip's income is empty while its balance and row 1's balance both show the carry, and the
  // new sheet is unmodified.
  QCOMPARE(s.w.ExtGrid2->source()->text(10, 1), QString());
  QCOMPARE(s.w.ExtGrid2->source()->text(12, 1), carry);
  QCOMPARE(s.lg.cell(colBalance, 1), carry);
  QVERIFY(!s.lg.SaveOn);
}

void TestMainWindow::newSheetShowsTheGrandTotalRowOfItsFirstRun()
{
  Screen s;
  QVERIFY(s.ready());
  s.w.action(QStringLiteral("FileNew1"))->trigger();
  // A new sheet has its grand total row at 14.
  QCOMPARE(s.lg.maxl, 14);
  QCOMPARE(s.w.StaticText2->text(), QStringLiteral("Max:14"));
  s.type(QStringLiteral("700")); // row 1's income
  s.key(Qt::Key_Return);
  // Row 1's income entered puts the grand total row at 15: the NGK mark is at 15, the grid has 16
  // rows and the label says Max:15.
  QCOMPARE(s.lg.maxl, 15);
  QCOMPARE(s.lg.cell(colMark, 15), Mark::NGK);
  QCOMPARE(s.grid()->rowCount(), 16);
  QCOMPARE(s.w.StaticText2->text(), QStringLiteral("Max:15"));
  QCOMPARE(s.grid()->source()->text(colTekiyou, 15), FixedText::GrandTotal);
  QCOMPARE(s.w.ExtGrid2->source()->text(10, 1), QStringLiteral("700"));
}

void TestMainWindow::grandTotalRowIsNotTyped()
{
  Screen s;
  QVERIFY(s.ready());
  const LedgerRow before = s.lg.sheet.row(s.lg.maxl);
  s.grid()->setCurrentCell(colMark, s.lg.maxl);
  // Backspaces and a typed "x" on the mark, then a digit and Return on the income, all on the row
  // at maxl.
  s.key(Qt::Key_Backspace);
  s.key(Qt::Key_Backspace);
  s.type(QStringLiteral("x"));
  s.grid()->setCurrentCell(colIncome, s.lg.maxl);
  s.type(QStringLiteral("9"));
  s.key(Qt::Key_Return);
  // The grand total row is unchanged and SaveOn stays false.
  QVERIFY(s.lg.sheet.row(s.lg.maxl) == before);
  QVERIFY(!s.lg.SaveOn);
}

void TestMainWindow::columnCopyTakesDatesDown()
{
  Screen s;
  QVERIFY(s.ready());
  const int r = s.newBlankRow();
  s.newBlankRow();
  s.newBlankRow();
  s.grid()->setCurrentCell(colDate, r);
  s.type(QStringLiteral("1210"));
  s.key(Qt::Key_Return);
  const QString date = s.lg.cell(colDate, r);
  const QString sign = s.lg.cell(colSign, r);
  QVERIFY(!sign.isEmpty());
  s.grid()->setCurrentCell(colDate, r);
  // Ctrl+W sent to the window starts the column copy.
  QTest::keyClick(&s.w, Qt::Key_W, Qt::ControlModifier);
  QVERIFY(s.lg.ColCopy);
  s.host.shown.clear();
  s.key(Qt::Key_Down);
  s.key(Qt::Key_Down);
  s.key(Qt::Key_Up);
  // Two Downs and an Up show no message.
  QCOMPARE(s.host.texts(), QStringList());
  // Both rows below got the date and the sign; the Up afterwards takes neither back.
  for (int row : {r + 1, r + 2}) {
    QCOMPARE(s.lg.cell(colDate, row), date);
    QCOMPARE(s.lg.cell(colSign, row), sign);
  }
}

namespace {

// Each listed cell of `grid` shows its text whole: ink as wide as the text, clear of the left edge.
QStringList CutNumbers(TExtGrid* grid, const QList<QPoint>& cells)
{
  // The grid is painted once; every listed cell is then measured on that image.
  const QImage img = Rendered(grid->viewport()->size(), [grid](QPainter& p, const QRect& r) { grid->paintTo(p, r); });
  QStringList cut;
  for (const QPoint& c : cells) {
    const QString text = grid->source()->text(c.x(), c.y());
    const QRect rect = grid->cellRect(c.x(), c.y());
    // InkBox gives the inked area within the cell's rectangle.
    const QRect ink = InkBox(img, rect);
    const int expected = InkWidth(grid->font(), text);
    // A cell counts as cut when its rectangle is empty, its ink starts at x 1 or less, or its ink
    // width is more than 3 pixels off the text's own width.
    if (rect.isEmpty() || ink.left() <= 1 || qAbs(ink.width() - expected) > 3)
      cut << QStringLiteral("%1 at (%2, %3): ink %4 px from x %5, text %6 px")
                 .arg(text)
                 .arg(c.x())
                 .arg(c.y())
                 .arg(ink.width())
                 .arg(ink.left())
                 .arg(expected);
  }
  // Empty when every cell shows its text whole, so the tests compare with an empty QStringList.
  return cut;
}

} // namespace

void TestMainWindow::numbersShowWholeInGridAndStrip()
{
  Screen s;
  QVERIFY(s.ready());
  // Row 1 of the strip, in the income, expense and balance columns.
  const QList<QPoint> strip = {{colIncome, 1}, {colExpense, 1}, {colBalance, 1}};
  QCOMPARE(CutNumbers(s.w.ExtGrid2, strip), QStringList());

  // An amount far wider than its column: the columns widen, in the grid and in the strip.
  const int r = s.newBlankRow();
  s.grid()->setCurrentCell(colExpense, r);
  // Eleven digits are entered and shown with commas as "12,345,678,901".
  s.type(QStringLiteral("12345678901"));
  s.key(Qt::Key_Return);
  QCOMPARE(s.lg.cell(colExpense, r), QStringLiteral("12,345,678,901"));
  // The expense pushes the balance below zero, so it starts with a minus.
  QVERIFY(s.lg.cell(colBalance, r).startsWith(u'-'));
  s.grid()->setCurrentCell(colTekiyou, r);
  // Both the grid cells and the strip must show the wider numbers whole.
  QCOMPARE(CutNumbers(s.grid(), {{colExpense, r}, {colBalance, r}}), QStringList());
  QCOMPARE(CutNumbers(s.w.ExtGrid2, strip), QStringList());
}

// 全ての検索・置換 on an amount: while the question is shown the find is highlighted on the number
// as the grid draws it, and the number is drawn once; after the replace the balances and totals
// follow, and 元に戻す takes the whole replace back.
void TestMainWindow::replacedAmountIsShownRecomputedAndUndone()
{
  Screen s;
  QVERIFY(s.ready());
  const int r = s.newBlankRow();
  s.grid()->setCurrentCell(colExpense, r);
  s.type(QStringLiteral("4321"));
  s.key(Qt::Key_Return);
  QCOMPARE(s.lg.cell(colExpense, r), QStringLiteral("4,321"));
  // Joins each sheet row's cells with '|', from row 1 on, so the undo can be checked against the
  // whole sheet.
  auto sheetCells = [&s] {
    QStringList out;
    for (int row = 1; row < s.lg.sheet.rowCount(); ++row) out << s.lg.sheet.rowList(row).join(u'|');
    return out;
  };
  const QStringList before = sheetCells();
  // CommaCut strips the commas before Amount::parse.
  const Amount balance = Amount::parse(ColumnFormats::CommaCut(s.lg.cell(colBalance, r)));
  const Amount expense = Amount::parse(ColumnFormats::CommaCut(s.lg.totals.expense));

  s.grid()->setCurrentCell(colDate, r);
  // The replace dialog's answer: find "4,321" and put "4,999".
  s.host.replaceAnswers.enqueue(ScriptedHost::ReplaceAnswer{QStringLiteral("4,321"), QStringLiteral("4,999"), false});
  QRect cyan, dark, cell;
  // Runs once, on the first ReplaceQuestion, while the question is shown. The grid is painted, and
  // inside the expense cell's border cyan pixels and pixels with grey below 100 are collected into
  // two boxes.
  s.host.onMessage = [&](const QString& text) {
    if (text != AnalysisMsg::ReplaceQuestion || !cell.isNull()) return;
    s.grid()->clearFocus(); // the question has it
    TExtGrid* g = s.grid();
    const QImage img = Rendered(g->viewport()->size(), [g](QPainter& p, const QRect& rect) { g->paintTo(p, rect); });
    cell = g->cellRect(colExpense, r);
    for (int y = cell.top() + 1; y < cell.bottom(); ++y)
      for (int x = cell.left() + 1; x < cell.right(); ++x) {
        const QRgb px = img.pixel(x, y);
        if (px == QColor(Qt::cyan).rgb()) cyan |= QRect(x, y, 1, 1);
        else if (qGray(px) < 100) dark |= QRect(x, y, 1, 1);
      }
  };
  // mrAll answers the replace question.
  s.host.answers.enqueue(mrAll);
  s.w.action(QStringLiteral("AllReplace"))->trigger();
  QVERIFY(!cell.isNull());
  QVERIFY(!cyan.isEmpty());
  // The number once, inside its highlight, which ends where the grid ends a number.
  QVERIFY2(dark.left() >= cyan.left() && dark.right() <= cyan.right(),
           qPrintable(QStringLiteral("text %1..%2, highlight %3..%4").arg(dark.left()).arg(dark.right()).arg(cyan.left()).arg(cyan.right())));
  // The dark ink is as wide as "4,321" within 3 pixels, so the number is drawn once.
  QVERIFY(qAbs(dark.width() - InkWidth(s.grid()->font(), QStringLiteral("4,321"))) <= 3);
  // The highlight reaches within two right indents of the cell's right edge, where the grid ends a
  // number.
  QVERIFY(cyan.right() > cell.right() - 2 * TExtGrid::kNumberRightIndent);

  QCOMPARE(s.lg.cell(colExpense, r), QStringLiteral("4,999"));
  // 4,999 - 4,321 = 678, so the row's balance falls by 678 and the expense total rises by 678.
  Amount b = balance;
  b.sub(Amount::parse(QStringLiteral("678")));
  Amount e = expense;
  e.add(Amount::parse(QStringLiteral("678")));
  QCOMPARE(Amount::parse(ColumnFormats::CommaCut(s.lg.cell(colBalance, r))), b);
  QCOMPARE(Amount::parse(ColumnFormats::CommaCut(s.lg.totals.expense)), e);
  QCOMPARE(s.w.ExtGrid2->source()->text(colExpense, 1), s.lg.totals.expense);
  QCOMPARE(s.grid()->source()->text(colBalance, r), s.lg.cell(colBalance, r));
  QVERIFY(s.lg.SaveOn);

  // A single EditUndo1 brings back every row and the expense total.
  s.w.action(QStringLiteral("EditUndo1"))->trigger();
  QCOMPARE(sheetCells(), before);
  QCOMPARE(Amount::parse(ColumnFormats::CommaCut(s.lg.totals.expense)), expense);
}

void TestMainWindow::arrowsInsideATextMoveTheCaret()
{
  Screen s;
  QVERIFY(s.ready());
  const int r = s.newBlankRow();
  s.grid()->setCurrentCell(colTekiyou, r);
  s.type(QStringLiteral("abc"));
  s.key(Qt::Key_Left);
  s.key(Qt::Key_Left);
  QCOMPARE(s.grid()->col(), int(colTekiyou));
  // After "abc" and two Lefts LeftCount() is 1, and one Right makes it 2; the next Right reaches
  // the end and the one after leaves the cell.
  QCOMPARE(s.grid()->LeftCount(), 1);
  s.key(Qt::Key_Right);
  QCOMPARE(s.grid()->col(), int(colTekiyou));
  QCOMPARE(s.grid()->LeftCount(), 2);
  s.key(Qt::Key_Right);
  s.key(Qt::Key_Right); // at the end: the cell is left
  QCOMPARE(s.grid()->col(), int(colIncome));
  QCOMPARE(s.lg.cell(colTekiyou, r), QStringLiteral("abc"));
}

void TestMainWindow::ledgerOnTheCommandLineIsRemembered()
{
  Screen first;
  QVERIFY(first.ready());
  QTemporaryDir keep;
  // A ledger copy outside the data folder, with a space and Japanese in its name.
  const QString path = keep.path() + QStringLiteral("/町内会 2026.csv");
  QVERIFY(QFile::copy(first.app.com.PathName, path));
  // The first window closes before the second start uses the same data folder.
  QVERIFY(first.w.close());
  {
    // A second start on the same data folder, the ledger named on the command line.
    Screen named(first.app.dataFolder, {path});
    QVERIFY(named.started);
    QVERIFY2(named.w.windowTitle().contains(path), qPrintable(named.w.windowTitle()));
    QVERIFY(named.w.close()); // nothing changed: no question
  }
  // The third start, without arguments, opens it again.
  Screen third(first.app.dataFolder);
  QVERIFY(third.started);
  // No first-run dialog on the third start, which opens the ledger path the second start
  // remembered.
  QCOMPARE(third.firstRunDialogs, 0);
  QCOMPARE(third.app.com.PathName, path);
  QVERIFY2(third.w.windowTitle().contains(path), qPrintable(third.w.windowTitle()));
}

void TestMainWindow::resetCommandsCloseTheProgram_data()
{
  QTest::addColumn<QString>("command");
  QTest::addColumn<bool>("modified");
  QTest::addColumn<int>("answer"); // to the question
  QTest::addColumn<QStringList>("messages");
  QTest::addColumn<bool>("closed");
  QTest::addColumn<bool>("iniKept"); // ZedaVad.ini still there afterwards
  QTest::newRow("初期設定に戻す") << "CommandIni" << false << int(mrOk) << QStringList{DataFolderMsg::IniAsk, DataFolderMsg::IniDone} << true << true;
  QTest::newRow("初期設定に戻す, キャンセル") << "CommandIni" << false << int(mrCancel) << QStringList{DataFolderMsg::IniAsk} << false << true;
  QTest::newRow("初期設定に戻す, unsaved") << "CommandIni" << true << int(mrOk) << QStringList{DataFolderMsg::IniSaveFirst} << false << true;
  QTest::newRow("システムファイルの初期化") << "CommandDel" << false << int(mrOk) << QStringList{DataFolderMsg::DelAsk, DataFolderMsg::DelDone} << true << false;
  QTest::newRow("システムファイルの初期化, unsaved") << "CommandDel" << true << int(mrOk) << QStringList{DataFolderMsg::DelSaveFirst} << false << true;
}

void TestMainWindow::resetCommandsCloseTheProgram()
{
  QFETCH(QString, command);
  QFETCH(bool, modified);
  QFETCH(int, answer);
  QFETCH(QStringList, messages);
  QFETCH(bool, closed);
  QFETCH(bool, iniKept);
  Screen s;
  QVERIFY(s.ready());
  const QString ini = ComFilePath(s.app);
  QVERIFY(QFile::exists(ini));
  // Values written before the command, so the reset can be told from them afterwards.
  s.app.com.pUserName = QStringLiteral("緑町町内会");
  s.app.com.kamokuWd = 321;
  QVERIFY(WriteComFile(s.app));
  // Text committed into a cell with no save, which the commands must refuse with their own
  // message.
  if (modified) {
    const int r = s.newBlankRow();
    s.grid()->setCurrentCell(colTekiyou, r);
    s.commit(QStringLiteral("未保存"));
  }
  QAction* a = s.w.action(command);
  QVERIFY(a);
  // On the file menu, where a person finds it.
  QMenu* file = s.w.menuBar()->actions().first()->menu();
  QVERIFY(file->actions().contains(a));
  s.host.shown.clear();
  s.host.answers.enqueue(answer);
  a->trigger();
  // The messages in their order; a refusal or キャンセル stops after the first.
  QCOMPARE(s.host.texts(), messages); // closing asks nothing more
  // QTRY waits because the window may close after trigger() returns.
  QTRY_COMPARE(s.w.isVisible(), !closed);
  QCOMPARE(QFile::exists(ini), iniKept);
  if (command == QStringLiteral("CommandIni") && closed) {
    // Made anew with the defaults, keeping the organisation's name and the ledger.
    App again(s.host);
    again.dataFolder = s.app.dataFolder;
    ReadComFile(again, QString(), 9);
    QCOMPARE(again.com.pUserName, QStringLiteral("緑町町内会"));
    QVERIFY(again.com.kamokuWd != 321);
    QCOMPARE(again.com.PathName, s.app.com.PathName);
    QVERIFY(!s.lg.SaveOn);
  }
}

void TestMainWindow::copyShortcutWorksAfterKeys_data()
{
  QTest::addColumn<QString>("keys");
  QTest::newRow("typed into a cell") << "typed";
  QTest::newRow("Alt, as for Alt+E") << "alt";
}

void TestMainWindow::copyShortcutWorksAfterKeys()
{
  QFETCH(QString, keys);
  Screen s;
  QVERIFY(s.ready());
  const int r = s.newBlankRow();
  s.lg.cell(colTekiyou, r - 1) = QStringLiteral("上の行");
  s.grid()->setCurrentCell(colTekiyou, r);
  // Either characters typed into the cell or a lone Alt press.
  if (keys == QStringLiteral("typed")) s.type(QStringLiteral("abc"));
  else s.key(Qt::Key_Alt);
  // The edit menu opens and closes: its states are taken now.
  QMenu* edit = s.w.menuBar()->actions().at(1)->menu();
  // Emitting aboutToShow and aboutToHide stands for the edit menu opened and closed.
  Q_EMIT edit->aboutToShow();
  Q_EMIT edit->aboutToHide();
  // The cell above chosen with the keyboard, then Ctrl+C.
  s.key(Qt::Key_Up);
  QCOMPARE(s.grid()->row(), r - 1);
  // After Up the copy actions are enabled, and Ctrl+C copies the cell above with "\r\n" after it.
  QVERIFY(s.w.action(QStringLiteral("EditCopy1"))->isEnabled());
  QVERIFY(s.w.action(QStringLiteral("CopyButton"))->isEnabled());
  s.host.clipboard.clear();
  s.key(Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(s.host.clipboard, QStringLiteral("上の行\r\n"));
  // Typing greys them again; a disabled shortcut does nothing and says nothing.
  s.type(QStringLiteral("x"));
  // Typing again disables EditCopy1, and Ctrl+C then leaves the clipboard empty and shows nothing.
  QVERIFY(!s.w.action(QStringLiteral("EditCopy1"))->isEnabled());
  s.host.clipboard.clear();
  s.host.shown.clear();
  s.key(Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(s.host.clipboard, QString());
  QCOMPARE(s.host.texts(), QStringList());
}

void TestMainWindow::numberColumnShowsItsTitle()
{
  Screen s;
  QVERIFY(s.ready());
  // FileNew1 gives a sheet of 14 rows, so the number column holds two-digit numbers.
  s.w.action(QStringLiteral("FileNew1"))->trigger(); // a short ledger: two-digit row numbers
  const QString title = s.grid()->source()->text(colNo, 0).trimmed();
  QVERIFY(!title.isEmpty());
  const QImage img = Rendered(s.grid()->viewport()->size(), [&s](QPainter& p, const QRect& r) { s.grid()->paintTo(p, r); });
  const QRect rect = s.grid()->cellRect(colNo, 0);
  const QRect ink = InkBox(img, rect);
  // Measured in the button colours the title row is drawn with, and compared with the ink within 3
  // pixels, starting past x 1.
  const int expected = InkWidth(s.grid()->font(), title, s.grid()->palette().color(QPalette::ButtonText),
                                s.grid()->palette().color(QPalette::Button));
  QVERIFY2(ink.left() > 1 && qAbs(ink.width() - expected) <= 3,
           qPrintable(QStringLiteral("%1: ink %2 px from x %3 in a column %4 px wide, text %5 px")
                          .arg(title).arg(ink.width()).arg(ink.left()).arg(rect.width()).arg(expected)));
}

void TestMainWindow::numberColumnShowsFourDigitRowNumbers_data()
{
  QTest::addColumn<int>("pointSize"); // one spare digit is narrower than the number's room in small fonts
  for (int size : {7, 8, 9, 10, 12}) QTest::addRow("%d pt", size) << size;
}

void TestMainWindow::numberColumnShowsFourDigitRowNumbers()
{
  QFETCH(int, pointSize);
  QTemporaryDir keep;
  const QString path = keep.path() + QStringLiteral("/千行.csv");
  {
    // A title line, a row 1, rows 2 to 1100 and a total line: the total lands at row 1101, the
    // maxl checked below.
    QStringList lines{QStringLiteral("0,年月日,Kｺｰﾄﾞ,科目,メモ,Bｺｰﾄﾞ,Tｺｰﾄﾞ,摘  要,価格,数量,収入金額,支出金額,差引残高,ﾏｰｸ,西暦符号,"),
                      QStringLiteral("1,2026.04.01,,,,,,前年度繰越,,,,,52300,NKR,20260401,")};
    for (int r = 2; r <= 1100; ++r)
      lines << QStringLiteral("%1,2026.04.12,411,会費,,,,会費,,,100,,, ,20260412,").arg(r);
    lines << QStringLiteral("2.46,,96,現金出納帳,,,,***** 合   計 *****,,,0,0,0,NGK,,");
    QByteArray bytes;
    // Written as CP932 with "\r\n" line ends.
    QVERIFY(ToCp932(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"), &bytes));
    QVERIFY(WriteFileBytes(path, bytes));
  }
  // The first start sets up the data folder; the second opens the file named on its command line.
  Screen first;
  QVERIFY(first.ready());
  QVERIFY(first.w.close());
  Screen s(first.app.dataFolder, {path});
  QVERIFY(s.ready());
  QCOMPARE(s.lg.maxl, 1101);
  QFont font = s.grid()->font();
  font.setPointSize(pointSize);
  s.grid()->setFont(font);
  s.w.action(QStringLiteral("ffJumpButton"))->trigger(); // a command shows the sheet again
  const QColor pen = s.grid()->palette().color(QPalette::ButtonText);
  const QColor paper = s.grid()->palette().color(QPalette::Button);
  for (int row : {1000, 1050}) {
    // Scrolls so the row is two rows below the top and so on screen.
    s.grid()->setTopRow(row - 2);
    const QImage img = Rendered(s.grid()->viewport()->size(), [&s](QPainter& p, const QRect& r) { s.grid()->paintTo(p, r); });
    const QRect cell = s.grid()->cellRect(colNo, row);
    const QRect ink = InkBox(img, cell);
    const int expected = InkWidth(s.grid()->font(), QString::number(row), pen, paper);
    // In small fonts "###" is as wide as four digits: the drawing is told by its shape too.
    const QImage shown = img.copy(cell);
    QRect numberInk, markInk;
    // The number and "###" are each drawn alone in the same font and colours, to compare shapes.
    const QImage number = DrawnAlone(s.grid()->font(), QString::number(row), pen, paper, &numberInk);
    const QImage mark = DrawnAlone(s.grid()->font(), QStringLiteral("###"), pen, paper, &markInk);
    const int toNumber = InkDistance(shown, ink, number, numberInk);
    const int toMark = InkDistance(shown, ink, mark, markInk);
    // The ink must start past x 1, be the number's width within 3 pixels, and look more like the
    // number than like "###".
    QVERIFY2(ink.left() > 1 && qAbs(ink.width() - expected) <= 3 && toNumber < toMark,
             qPrintable(QStringLiteral("row %1: ink %2 px in a column %3 px wide, number %4 px; unlike the number "
                                       "by %5 px, unlike the overflow mark by %6 px")
                            .arg(row).arg(ink.width()).arg(s.grid()->colWidth(colNo)).arg(expected).arg(toNumber).arg(toMark)));
  }
}

void TestMainWindow::columnFittedByTheMouseRecomputes()
{
  Screen s;
  QVERIFY(s.ready());
  const int r = s.newBlankRow();
  // An amount put into the sheet without a recomputation (as a command in the middle would).
  s.lg.cell(colIncome, r) = QStringLiteral("4,000");
  const Amount income = Amount::parse(s.lg.totals.income);
  QWidget* vp = s.grid()->viewport();
  const QRect title = s.grid()->cellRect(colTekiyou, 0);
  // A point on the right edge of the colTekiyou title cell, dragged 30 pixels right with the left
  // button held.
  const QPoint border(title.right(), title.center().y());
  QTest::mousePress(vp, Qt::LeftButton, Qt::NoModifier, border);
  QMouseEvent move(QEvent::MouseMove, border + QPoint(30, 0), vp->mapToGlobal(border + QPoint(30, 0)), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(vp, &move);
  QTest::mouseRelease(vp, Qt::LeftButton, Qt::NoModifier, border + QPoint(30, 0));
  // The column is wider after the drag.
  QVERIFY2(s.grid()->colWidth(colTekiyou) > title.width(), qPrintable(QStringLiteral("%1 %2").arg(s.grid()->colWidth(colTekiyou)).arg(title.width())));
  // Fitting the column recomputes, so the 4,000 put in without recomputation is now in the income
  // total and SaveOn is set.
  QCOMPARE(Amount::parse(s.lg.totals.income).raw(), income.raw() + Amount::fromYen(4000).raw());
  QCOMPARE(s.w.ExtGrid2->source()->text(10, 1), s.lg.totals.income);
  QVERIFY(s.lg.SaveOn);
}

void TestMainWindow::compositionStaysInItsCell_data()
{
  QTest::addColumn<QString>("how");
  QTest::newRow("click on the row's income") << "income";
  QTest::newRow("click on another description, then Return") << "description";
  QTest::newRow("先頭行へジャンプ") << "jump";
}

void TestMainWindow::compositionStaysInItsCell()
{
  QFETCH(QString, how);
  Screen s;
  QVERIFY(s.ready());
  const int r = s.newBlankRow();
  // Two rows above the new one, a row with text; it must come out unchanged.
  const int other = r - 2;
  const QString otherText = s.lg.cell(colTekiyou, other);
  const LedgerRow otherRow = s.lg.sheet.row(other);
  s.grid()->setCurrentCell(colTekiyou, r);
  // "syuukinn" typed, not yet converted: the input method shows the composition.
  QInputMethodEvent pre(QStringLiteral("しゅうきん"), {});
  QApplication::sendEvent(s.grid(), &pre);
  QVERIFY(s.grid()->composing());
  if (how == QStringLiteral("income")) {
    QTest::mouseClick(s.grid()->viewport(), Qt::LeftButton, Qt::NoModifier, s.grid()->cellRect(colIncome, r).center());
    QCOMPARE(s.grid()->col(), int(colIncome));
  } else if (how == QStringLiteral("description")) {
    QTest::mouseClick(s.grid()->viewport(), Qt::LeftButton, Qt::NoModifier, s.grid()->cellRect(colTekiyou, other).center());
    QCOMPARE(s.grid()->row(), other);
    s.key(Qt::Key_Return);
  } else {
    s.w.action(QStringLiteral("ffJumpButton"))->trigger();
    QCOMPARE(s.grid()->row(), 1);
  }
  // Whatever ends the composition, it goes into row r's colTekiyou only, the other row is
  // untouched, the income stays empty and SaveOn is set.
  QCOMPARE(s.lg.cell(colTekiyou, r), QStringLiteral("しゅうきん"));
  QVERIFY(s.lg.sheet.row(other) == otherRow);
  QCOMPARE(s.lg.cell(colTekiyou, other), otherText);
  QVERIFY(s.lg.cell(colIncome, r).isEmpty());
  QVERIFY(s.lg.SaveOn);
}

void TestMainWindow::entryTakesCharactersTheFileHolds_data()
{
  QTest::addColumn<QString>("how");
  QTest::newRow("typed") << "typed";
  QTest::newRow("committed by an input method") << "commit";
  QTest::newRow("pasted") << "paste";
}

void TestMainWindow::entryTakesCharactersTheFileHolds()
{
  QFETCH(QString, how);
  Screen s;
  QVERIFY(s.ready());
  const int r = s.newBlankRow();
  s.grid()->setCurrentCell(colTekiyou, r);
  // A wave dash and a minus sign as Linux input methods give them, and a snowman no code page has.
  const QString entered = QStringLiteral("4\u301C5月\u2212会費\u2603");
  if (how == QStringLiteral("typed")) {
    for (QChar c : entered) { // keys with their text, as a keyboard layout gives them
      // The key code is the upper-case character and the event carries the character as its text.
      QKeyEvent press(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
      QApplication::sendEvent(s.grid(), &press);
    }
  } else if (how == QStringLiteral("commit")) {
    s.commit(entered);
  } else {
    s.host.clipboard = entered + QStringLiteral("\r\n");
    s.w.action(QStringLiteral("EditPaste1"))->trigger();
  }
  // U+301C becomes U+FF5E and U+2212 becomes U+FF0D, while the snowman stays as typed.
  QCOMPARE(s.lg.cell(colTekiyou, r), QStringLiteral("4\uFF5E5月\uFF0D会費\u2603"));
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"

void TestMainWindow::screenShowsEachChange_data()
{
  QTest::addColumn<QString>("change");
  QTest::addColumn<bool>("partial"); // rows above the change are not painted again
  QTest::newRow("digit typed over an amount") << "digit" << true;
  QTest::newRow("amount entered: the balances below recomputed") << "enter" << true;
  QTest::newRow("row inserted by a command") << "insert" << false;
  QTest::newRow("scrolled down") << "scroll" << false;
}

void TestMainWindow::screenShowsEachChange()
{
  QFETCH(QString, change);
  QFETCH(bool, partial);
  Screen s;
  QVERIFY(s.ready());
  QVERIFY(s.lg.maxl > 6);
  TExtGrid* g = s.grid();
  const int r = 3;
  g->setCurrentCell(colIncome, r);
  // UpdateCell after putting the cursor on row 3's income.
  g->UpdateCell();
  // The balance two rows below and the income total before the change, so the "enter" case can
  // show both were recomputed.
  const QString balanceBelow = s.lg.cell(colBalance, r + 2);
  const QString totalIncome = s.lg.totals.income;
  // A full paint of the viewport, converted to RGB32 so it can be compared with the screen grab.
  auto painted = [](TExtGrid* grid) {
    return Rendered(grid->viewport()->size(), [grid](QPainter& p, const QRect& rect) { grid->paintTo(p, rect); })
        .convertToFormat(QImage::Format_RGB32);
  };
  // QTRY waits until the screen shows what a full paint shows, before logging starts.
  QTRY_COMPARE(OnScreen(g->viewport()), painted(g));
  PaintLog log;
  // PaintLog on the viewport collects the regions painted from here on.
  g->viewport()->installEventFilter(&log);
  if (change == QStringLiteral("digit")) {
    s.type(QStringLiteral("7"));
  } else if (change == QStringLiteral("enter")) {
    s.type(QStringLiteral("70000"));
    s.key(Qt::Key_Return);
    QVERIFY(s.lg.cell(colBalance, r + 2) != balanceBelow);
    QVERIFY(s.lg.totals.income != totalIncome);
  } else if (change == QStringLiteral("insert")) {
    s.w.action(QStringLiteral("InsertLine"))->trigger();
  } else {
    // Scrolls down two steps from where the bar stands.
    g->verticalScrollBar()->setValue(g->verticalScrollBar()->value() + 2);
  }
  // Waits for at least one paint; processEvents then lets any further queued paints run.
  QTRY_VERIFY(!log.painted.isEmpty());
  QCoreApplication::processEvents();
  // For a digit or an entered amount, row 1's date cell must not be painted again.
  if (partial) QVERIFY(!log.painted.intersects(g->cellRect(colDate, 1)));
  // Nothing stale on the screen: the grid and the totals strip show what a whole new paint shows.
  QCOMPARE(OnScreen(g->viewport()), painted(g));
  // The strip is compared too, since an entered amount changes the totals it shows.
  QCOMPARE(OnScreen(s.w.ExtGrid2->viewport()), painted(s.w.ExtGrid2));
}
