/*
 * Drives GridEdit through its public calls and checks the cell text, display text, caret count,
 * current cell and owner callbacks that follow. Rig wires one edit to a ColumnFormats set up as
 * the ledger's, a TableCells source and a Recorder that logs the owner's callbacks and counts
 * beeps. Rig::enter places text in row 2 and moves there by key from row 1, and Rig::play turns a
 * script of characters and braced key names into keyPress calls. Several tests swap in a Recorder
 * subclass that reads the edit's state from inside a callback, to pin down whether the edit
 * changes before or after the owner hears of it.
 */
#include <QtTest>

#include "grid/cellsource.h"
#include "grid/gridedit.h"

// Events as the owner sees them, in order.
struct Recorder : GridEditEvents {
  // Selections, edit texts and changes in the order they arrived, so a test can compare the whole
  // sequence with one QCOMPARE.
  QStringList log;
  int beeps = 0;
  int consumeKey = 0; // the owner eats this key
  void selectCell(int col, int row) override { log << QStringLiteral("select %1,%2").arg(col).arg(row); }
  // Modifiers are ignored; returning true for consumeKey is the owner eating the key, after which
  // ownerConsumesKey expects the edit to do nothing with it.
  bool keyDown(int key, Qt::KeyboardModifiers) override { return key == consumeKey; }
  void setEditText(int col, int row, const QString& text) override
  {
    log << QStringLiteral("edit %1,%2 %3").arg(col).arg(row).arg(text);
  }
  void change() override { log << QStringLiteral("change"); }
  // Beeps are only counted, never logged, so refused keys do not disturb log comparisons.
  void beep() override { ++beeps; }
};

// The ledger's formats (amounts with two decimals, quantity with five) over a small table.
struct Rig {
  // The tests' width arithmetic takes every character as 8 pixels wide, for example "123,456" as 7
  // × 8 = 56.
  FixedMetrics metrics{8, 16};
  ColumnFormats fmt;
  // The tests address columns up to 14 and rows up to 5.
  TableCells cells{15, 6};
  Recorder ev;
  // Declared after fmt and metrics because members are built in declaration order, and edit is
  // constructed from references to those two.
  GridEdit edit{fmt, metrics};

  Rig()
  {
    fmt.setMetrics(&metrics, 96);
    SetupLedgerGridFormats(fmt);
    fmt.setDecimals(9, 5);
    // Column 9 gets five decimals and columns 10 to 12 get two, which is what the numeric rows
    // below rely on.
    for (int c : {10, 11, 12}) fmt.setDecimals(c, 2);
    edit.setSource(&cells);
    edit.setEvents(&ev);
  }
  // Puts text into (col, 2) and enters that cell from row 1.
  void enter(int col, const QString& text)
  {
    cells.setText(col, 2, text);
    edit.setCurrent(col, 1);
    edit.setCurrent(col, 2, GridEdit::Cause::Key);
    ev.log.clear();
  }
  // Reads the cell source at the edit's current cell, which can differ from what the edit shows (a
  // pending point, for example).
  QString stored() const { return cells.text(edit.col(), edit.row()); }

  // Keys in braces, everything else typed one character at a time.
  void play(const QString& script)
  {
    // An unknown name yields a default pair with key 0, which the QVERIFY2 below reports with the
    // whole script.
    static const QHash<QString, QPair<int, Qt::KeyboardModifiers>> keys{
        {QStringLiteral("BS"), {Qt::Key_Backspace, Qt::NoModifier}},
        {QStringLiteral("DEL"), {Qt::Key_Delete, Qt::NoModifier}},
        {QStringLiteral("ENTER"), {Qt::Key_Return, Qt::NoModifier}},
        {QStringLiteral("LEFT"), {Qt::Key_Left, Qt::NoModifier}},
        {QStringLiteral("RIGHT"), {Qt::Key_Right, Qt::NoModifier}},
        {QStringLiteral("S-LEFT"), {Qt::Key_Left, Qt::ShiftModifier}},
        {QStringLiteral("S-RIGHT"), {Qt::Key_Right, Qt::ShiftModifier}},
        {QStringLiteral("UP"), {Qt::Key_Up, Qt::NoModifier}},
        {QStringLiteral("DOWN"), {Qt::Key_Down, Qt::NoModifier}},
        {QStringLiteral("INS"), {Qt::Key_Insert, Qt::NoModifier}},
        {QStringLiteral("ESC"), {Qt::Key_Escape, Qt::NoModifier}},
        {QStringLiteral("HOME"), {Qt::Key_Home, Qt::NoModifier}},
    };
    for (qsizetype i = 0; i < script.size(); ++i) {
      if (script.at(i) == u'{') {
        const qsizetype end = script.indexOf(u'}', i);
        const auto k = keys.value(script.mid(i + 1, end - i - 1));
        QVERIFY2(k.first != 0, qPrintable(script));
        // Only Return carries text ("\r"); the other named keys send an empty text.
        edit.keyPress(k.first, k.second, k.first == Qt::Key_Return ? QStringLiteral("\r") : QString());
        // Jumping to the closing brace lets the loop's ++i resume after it.
        i = end;
      } else {
        const QChar ch = script.at(i);
        // ASCII digits map to Key_0 to Key_9, so '7' becomes Key_0 + 7, which is Key_7, and a test
        // can consume a digit by key code. Every other character, full-width digits included, goes
        // as Key_unknown with the character as text.
        const int key = ch.isDigit() && ch.unicode() < 0x80 ? Qt::Key_0 + (ch.unicode() - u'0') : Qt::Key_unknown;
        edit.keyPress(key, Qt::NoModifier, QString(ch));
      }
    }
  }
};

class TestGridEdit : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void numericInput_data();
  void numericInput();
  void textInput_data();
  void textInput();
  void normalise_data();
  void normalise();
  void wholeNumberColumnGrows();
  void textColumnGrowsWhenFull();
  void arrowInsideText_data();
  void arrowInsideText();
  void downKeepsCaretPosition_data();
  void downKeepsCaretPosition();
  void ownerSeesTheCellBeingLeft();
  void ownerMoveDuringArrowIsRefusedInsideText();
  void ownerConsumesKey();
  void eventsOfAnEdit();
  void modifiedFollowsEntryText();
  void insertKeyTogglesBeforeOwner();
  void mouseCaretAndSecondClick();
  void mouseDragSelects();
  void leftCountClamps_data();
  void leftCountClamps();
  void paintTextOfEmptyNumber_data();
  void paintTextOfEmptyNumber();
  void tabStepsBeforeOwner();
  void stringGridModeHasNoRules();
};

void TestGridEdit::numericInput_data()
{
  QTest::addColumn<int>("col");
  QTest::addColumn<QString>("start");
  QTest::addColumn<QString>("keys");
  QTest::addColumn<QString>("stored");
  QTest::addColumn<QString>("showText");
  QTest::addColumn<int>("beeps");
  // col 8: whole numbers with minus and commas; 10: two decimals; 9: five decimals with zero shown.
  QTest::newRow("typing replaces the entered value") << 8 << "1,234" << "5" << "5" << "5" << 0;
  QTest::newRow("grouping while typing") << 8 << "" << "1234567" << "1,234,567" << "1,234,567" << 0;
  QTest::newRow("two decimals") << 10 << "" << "12.34" << "12.34" << "12.34" << 0;
  // The third decimal is dropped with one beep, so both the stored and the shown text stay at two
  // decimals.
  QTest::newRow("third decimal refused") << 10 << "" << "12.345" << "12.34" << "12.34" << 1;
  QTest::newRow("Enter completes one decimal") << 10 << "" << "12.3{ENTER}" << "12.30" << "12.30" << 0;
  QTest::newRow("Enter completes no decimals") << 10 << "" << "12{ENTER}" << "12.00" << "12.00" << 0;
  QTest::newRow("Enter completes a pending point") << 10 << "" << "12.{ENTER}" << "12.00" << "12.00" << 0;
  QTest::newRow("Enter on the entered value") << 10 << "1,234" << "{ENTER}" << "1,234.00" << "1,234.00" << 0;
  // A five-decimal column is not padded on Enter, and a pending point or sign is stored as it
  // stands.
  QTest::newRow("five decimals: Enter adds none") << 9 << "" << "12{ENTER}" << "12" << "12" << 0;
  QTest::newRow("five decimals: Enter stores pending point") << 9 << "" << "12.{ENTER}" << "12." << "12." << 0;
  QTest::newRow("five decimals: Enter stores pending sign") << 9 << "" << "12-{ENTER}" << "-12" << "-12" << 0;
  // Stored and shown text part here: a trailing point is shown but kept out of the cell until a
  // digit or Enter follows, so "12." stores "12" but shows "12.".
  QTest::newRow("pending point not stored") << 10 << "" << "12." << "12" << "12." << 0;
  QTest::newRow("next digit stores the point") << 10 << "" << "12.5" << "12.5" << "12.5" << 0;
  QTest::newRow("pending sign in decimals column") << 10 << "" << "12-" << "12" << "-12" << 0;
  QTest::newRow("sign then digit") << 8 << "" << "-5" << "-5" << "-5" << 0;
  QTest::newRow("sign toggles off") << 8 << "" << "5--" << "5" << "5" << 0;
  // In the whole-number column the sign goes into the cell at once ("500-" stores "-500"). In
  // column 10 a typed sign stays pending and is shown only.
  QTest::newRow("sign stored at once without decimals") << 8 << "" << "500-" << "-500" << "-500" << 0;
  QTest::newRow("point in whole-number column") << 8 << "" << "1.5" << "15" << "15" << 1;
  QTest::newRow("second point") << 10 << "" << "1..5" << "1.5" << "1.5" << 1;
  QTest::newRow("leading zeros") << 8 << "" << "007" << "7" << "7" << 0;
  // The whole-number column shows a lone 0 but stores nothing, while column 9 with zero display
  // stores "0".
  QTest::newRow("lone zero is not stored") << 8 << "" << "0" << "" << "0" << 0;
  QTest::newRow("zero shown in show-zero column") << 9 << "" << "0" << "0" << "0" << 0;
  QTest::newRow("point alone") << 10 << "" << "." << "" << "0." << 0;
  QTest::newRow("letters refused") << 8 << "" << "1a2" << "12" << "12" << 1;
  QTest::newRow("space refused") << 8 << "" << "1 2" << "12" << "12" << 1;
  QTest::newRow("backspace drops the decimal") << 10 << "12.5" << "{BS}" << "12" << "12" << 0;
  QTest::newRow("backspace of 10") << 8 << "10" << "{BS}" << "1" << "1" << 0;
  QTest::newRow("backspace regroups") << 8 << "12,345" << "{BS}" << "1,234" << "1,234" << 0;
  QTest::newRow("backspace drops a pending point") << 10 << "" << "12.{BS}" << "1" << "1" << 0;
  QTest::newRow("delete acts as backspace") << 8 << "987" << "{DEL}" << "98" << "98" << 0;
  // Full-width digits, point and minus are taken as their half-width forms; a full-width letter is
  // refused like any letter.
  QTest::newRow("full-width digits taken half-width") << 10 << "" << QStringLiteral("１２．５") << "12.5" << "12.5" << 0;
  QTest::newRow("full-width minus") << 8 << "" << QStringLiteral("－３") << "-3" << "-3" << 0;
  QTest::newRow("full-width letter refused") << 8 << "" << QStringLiteral("Ａ") << "" << "" << 1;
}

// The column must be numeric before the keys play, so a numeric row never passes through the text
// rules by mistake.
void TestGridEdit::numericInput()
{
  QFETCH(int, col);
  QFETCH(QString, start);
  QFETCH(QString, keys);
  QFETCH(QString, stored);
  QFETCH(QString, showText);
  QFETCH(int, beeps);
  Rig rig;
  rig.enter(col, start);
  QVERIFY(rig.edit.NumCellType());
  rig.play(keys);
  QCOMPARE(rig.stored(), stored);
  QCOMPARE(rig.edit.ShowText(), showText);
  QCOMPARE(rig.ev.beeps, beeps);
}

// leftCount is read as the caret's position, the count of characters left of it. For "ABAB" with
// the caret at 2, Shift+Right selects the second "A"; Delete removes both "A"s, giving "BB", and
// the caret drops to 1 because one "A" stood before it.
void TestGridEdit::textInput_data()
{
  QTest::addColumn<QString>("start");
  QTest::addColumn<int>("caret"); // -1: as entered
  QTest::addColumn<QString>("keys");
  QTest::addColumn<QString>("stored");
  QTest::addColumn<int>("leftCount");
  QTest::newRow("entered by key: caret keeps position 0, no selection") << "ABC" << -1 << "X" << "XABC" << 1;
  QTest::newRow("insert in the middle") << "ABC" << 1 << "X" << "AXBC" << 2;
  QTest::newRow("overwrite in the middle") << "ABC" << 1 << "{INS}X" << "AXC" << 2;
  QTest::newRow("overwrite at the end appends") << "AB" << 2 << "{INS}XY" << "ABXY" << 4;
  QTest::newRow("backspace") << "ABC" << 2 << "{BS}" << "AC" << 1;
  QTest::newRow("backspace at the start") << "ABC" << 0 << "{BS}" << "ABC" << 0;
  QTest::newRow("delete right of the caret") << "ABC" << 1 << "{DEL}" << "AC" << 1;
  QTest::newRow("delete at the end") << "ABC" << 3 << "{DEL}" << "ABC" << 3;
  QTest::newRow("delete removes every occurrence of the selection") << "ABA" << 0 << "{S-RIGHT}{DEL}" << "B" << 0;
  QTest::newRow("selection start less what went before it") << "ABAB" << 2 << "{S-RIGHT}{DEL}" << "BB" << 1;
  QTest::newRow("shift-left selects, typing replaces the cell") << "ABC" << 3 << "{S-LEFT}{S-LEFT}Z" << "Z" << 1;
  QTest::newRow("space is a character") << "AB" << 1 << " " << "A B" << 2;
  QTest::newRow("full-width text stays full-width") << "" << -1 << QStringLiteral("現金１") << QStringLiteral("現金１") << 3;
  QTest::newRow("Enter and Esc change nothing") << "AB" << 1 << "{ENTER}{ESC}" << "AB" << 1;
  QTest::newRow("left then type") << "ABC" << 3 << "{LEFT}{LEFT}-" << "A-BC" << 2;
}

// Column 7 is a text column. A caret of -1 leaves the caret where entry by key put it, and no row
// may beep or leave the column.
void TestGridEdit::textInput()
{
  QFETCH(QString, start);
  QFETCH(int, caret);
  QFETCH(QString, keys);
  QFETCH(QString, stored);
  QFETCH(int, leftCount);
  Rig rig;
  rig.enter(7, start);
  QVERIFY(!rig.edit.NumCellType());
  if (caret >= 0) rig.edit.setLeftCount(caret);
  rig.play(keys);
  QCOMPARE(rig.stored(), stored);
  QCOMPARE(rig.edit.LeftCount(), leftCount);
  QCOMPARE(rig.edit.col(), 7);
  QCOMPARE(rig.ev.beeps, 0);
}

// A lone point gains a leading zero, and zeros before the first digit collapse to one, keeping a
// sign: "-00" becomes "-0" and "-.5" becomes "-0.5".
void TestGridEdit::normalise_data()
{
  QTest::addColumn<QString>("in");
  QTest::addColumn<QString>("out");
  QTest::newRow("0 then 5") << "05" << "5";
  QTest::newRow("point alone") << "." << "0.";
  QTest::newRow("minus zeros") << "-00" << "-0";
  QTest::newRow("zeros before point") << "00.5" << "0.5";
  QTest::newRow("minus point") << "-.5" << "-0.5";
  QTest::newRow("inner zeros stay") << "1005" << "1005";
  QTest::newRow("empty") << "" << "";
}

void TestGridEdit::normalise()
{
  QFETCH(QString, in);
  QFETCH(QString, out);
  QCOMPARE(GridEdit::NormalizeNumber(in), out);
}

void TestGridEdit::wholeNumberColumnGrows()
{
  Rig rig;
  // Narrowed to 40 pixels, the column must widen as typed digits outgrow it instead of refusing
  // them with a beep.
  rig.fmt.setCol(8, {3, 0, true, true, true, false}); // three characters only
  rig.fmt.setColWidth(8, 40);
  const int before = rig.fmt.colWidth(8);
  rig.enter(8, QString());
  rig.play(QStringLiteral("123456"));
  QCOMPARE(rig.stored(), QStringLiteral("123,456"));
  QCOMPARE(rig.ev.beeps, 0);
  // measured "123,456" + 2 + one digit + RMRG
  QCOMPARE(rig.fmt.colWidth(8), 7 * 8 + 2 + 8 + 8);
  QVERIFY(rig.fmt.colWidth(8) > before);
}

void TestGridEdit::textColumnGrowsWhenFull()
{
  Rig rig;
  rig.fmt.setColWidth(3, 40); // room for about four digits
  rig.enter(3, QString());
  rig.play(QStringLiteral("ABCDE")); // the fifth still fits
  QCOMPARE(rig.fmt.colWidth(3), 40);
  rig.play(QStringLiteral("F"));
  QCOMPARE(rig.stored(), QStringLiteral("ABCDEF"));
  // Six characters give 6 × 8 + 2 + 8 + 8 = 66.
  QCOMPARE(rig.fmt.colWidth(3), 6 * 8 + 2 + 8 + 8);
}

// The arrow moves the caret inside the text. Only at the text's end (Right) or start (Left) does
// it move to the neighbouring column, with the caret at 0 there.
void TestGridEdit::arrowInsideText_data()
{
  QTest::addColumn<QString>("key");
  QTest::addColumn<int>("caret");
  QTest::addColumn<int>("col");
  QTest::addColumn<int>("leftCount");
  QTest::newRow("right inside the text") << "{RIGHT}" << 1 << 7 << 2;
  QTest::newRow("right at the end leaves") << "{RIGHT}" << 3 << 8 << 0;
  QTest::newRow("left inside the text") << "{LEFT}" << 2 << 7 << 1;
  QTest::newRow("left at the start leaves") << "{LEFT}" << 0 << 6 << 0;
}

void TestGridEdit::arrowInsideText()
{
  QFETCH(QString, key);
  QFETCH(int, caret);
  QFETCH(int, col);
  QFETCH(int, leftCount);
  Rig rig;
  rig.enter(7, QStringLiteral("ABC"));
  rig.edit.setLeftCount(caret);
  rig.play(key);
  QCOMPARE(rig.edit.col(), col);
  QCOMPARE(rig.edit.LeftCount(), leftCount);
}

void TestGridEdit::downKeepsCaretPosition_data()
{
  QTest::addColumn<QString>("below");
  QTest::addColumn<int>("leftCount");
  QTest::addColumn<bool>("selected");
  QTest::newRow("longer cell below") << "UVWXYZ" << 3 << false;
  QTest::newRow("shorter cell below: caret at its end, all selected") << "UV" << 2 << true;
}

void TestGridEdit::downKeepsCaretPosition()
{
  QFETCH(QString, below);
  QFETCH(int, leftCount);
  QFETCH(bool, selected);
  Rig rig;
  // Row 3 is filled before enter, which only fills row 2.
  rig.cells.setText(7, 3, below);
  rig.enter(7, QStringLiteral("ABCDE"));
  rig.edit.setLeftCount(3);
  rig.play(QStringLiteral("{DOWN}"));
  QCOMPARE(rig.edit.row(), 3);
  QCOMPARE(rig.edit.LeftCount(), leftCount);
  // From caret 3, a six-character cell below keeps the caret at 3 with no selection. A
  // two-character cell puts it at 2 with the text selected.
  QCOMPARE(rig.edit.hasSelection(), selected);
}

void TestGridEdit::ownerSeesTheCellBeingLeft()
{
  Rig rig;
  struct Watch : Recorder {
    GridEdit* e = nullptr;
    QString seen;
    void selectCell(int col, int row) override
    {
      // The edit's col and row are read inside the callback, so this records where the edit stood
      // when the owner was told.
      seen = QStringLiteral("%1,%2 -> %3,%4").arg(e->col()).arg(e->row()).arg(col).arg(row);
    }
  } w;
  w.e = &rig.edit;
  rig.edit.setCurrent(3, 2);
  // Watch is attached only after the move to 3,2, so that first move is not recorded.
  rig.edit.setEvents(&w);
  QVERIFY(rig.edit.setCurrent(4, 5));
  QCOMPARE(w.seen, QStringLiteral("3,2 -> 4,5"));
  QCOMPARE(rig.edit.col(), 4);
  QCOMPARE(rig.edit.row(), 5);
}

// The ledger's Right arrow moves the cell itself from its key-down handler; inside a text the
// caret must move instead.
void TestGridEdit::ownerMoveDuringArrowIsRefusedInsideText()
{
  Rig rig;
  struct Mover : Recorder {
    GridEdit* e = nullptr;
    bool keyDown(int key, Qt::KeyboardModifiers) override
    {
      // Moving the cell from inside keyDown stands in for the ledger's own Right-arrow handler.
      if (key == Qt::Key_Right) e->setCurrent(9, e->row(), GridEdit::Cause::Key);
      return false;
    }
  } m;
  m.e = &rig.edit;
  rig.enter(7, QStringLiteral("ABC"));
  rig.edit.setEvents(&m);
  rig.edit.setLeftCount(1);
  rig.play(QStringLiteral("{RIGHT}"));
  // With the caret at 1 the owner's move is refused: the column stays 7 and the caret steps to 2.
  QCOMPARE(rig.edit.col(), 7);
  QCOMPARE(rig.edit.LeftCount(), 2);
  rig.edit.setLeftCount(3);
  rig.play(QStringLiteral("{RIGHT}"));
  QCOMPARE(rig.edit.col(), 10); // owner's move to 9, then the grid's own step
  // Outside a key the owner moves freely.
  rig.enter(7, QStringLiteral("ABC"));
  rig.edit.setLeftCount(1);
  rig.play(QStringLiteral("{RIGHT}"));
  QVERIFY(rig.edit.setCurrent(9, 2));
}

void TestGridEdit::ownerConsumesKey()
{
  Rig rig;
  rig.enter(8, QString());
  rig.ev.consumeKey = Qt::Key_5;
  rig.play(QStringLiteral("456"));
  // The consumed 5 is neither inserted nor beeped, leaving "46".
  QCOMPARE(rig.stored(), QStringLiteral("46"));
  rig.ev.consumeKey = Qt::Key_Down;
  rig.play(QStringLiteral("{DOWN}"));
  // Down, once consumed, leaves the row at 2.
  QCOMPARE(rig.edit.row(), 2);
}

void TestGridEdit::eventsOfAnEdit()
{
  Rig rig;
  rig.enter(10, QStringLiteral("7"));
  // These events are cleared by the next enter, so the log below holds only the text column's
  // events.
  rig.play(QStringLiteral("1.{BS}"));
  rig.enter(7, QStringLiteral("AB"));
  rig.edit.setLeftCount(2);
  rig.play(QStringLiteral("C{BS}{LEFT}{DEL}"));
  QCOMPARE(rig.ev.log, QStringList({
      QStringLiteral("change"), QStringLiteral("edit 7,2 ABC"), // C typed
      QStringLiteral("edit 7,2 AB"),                              // backspace: no OnChange in text
      QStringLiteral("change"), QStringLiteral("edit 7,2 A"),   // delete
  }));
}

void TestGridEdit::modifiedFollowsEntryText()
{
  Rig rig;
  rig.enter(7, QStringLiteral("AB"));
  // Entering a cell alone does not count as a modification.
  QVERIFY(!rig.edit.Modified());
  rig.edit.setLeftCount(2);
  rig.play(QStringLiteral("C"));
  QVERIFY(rig.edit.Modified());
  // Clear empties both the stored text and the shown text, not only the modified flag.
  rig.edit.Clear();
  QVERIFY(!rig.edit.Modified());
  QCOMPARE(rig.stored(), QString());
  QCOMPARE(rig.edit.ShowText(), QString());
}

void TestGridEdit::insertKeyTogglesBeforeOwner()
{
  Rig rig;
  struct Seen : Recorder {
    GridEdit* e = nullptr;
    // Starting at true proves the first check really read false, so Insert toggled the mode before
    // keyDown saw it.
    bool insertSeen = true;
    bool keyDown(int key, Qt::KeyboardModifiers) override
    {
      if (key == Qt::Key_Insert) insertSeen = e->mInsertMode();
      return false;
    }
  } s;
  s.e = &rig.edit;
  rig.edit.setEvents(&s);
  rig.play(QStringLiteral("{INS}"));
  QCOMPARE(s.insertSeen, false);
  rig.play(QStringLiteral("{INS}"));
  QCOMPARE(s.insertSeen, true);
}

void TestGridEdit::mouseCaretAndSecondClick()
{
  Rig rig;
  rig.cells.setText(7, 2, QStringLiteral("ABCDEF"));
  rig.edit.setCurrent(3, 1);
  // 8-pixel characters: the caret goes to the first boundary at or past the click less one digit.
  rig.edit.mouseDown(7, 2, 8 * 3 + 8, Qt::LeftButton);
  QCOMPARE(rig.edit.col(), 7);
  QCOMPARE(rig.edit.LeftCount(), 3);
  QVERIFY(rig.edit.hasSelection()); // first click: the whole text
  rig.edit.mouseDown(7, 2, 8 * 5 + 8, Qt::LeftButton);
  QCOMPARE(rig.edit.LeftCount(), 5);
  QVERIFY(!rig.edit.hasSelection()); // second click into the same text
  // A click past the end clamps the caret to the text's length, 6.
  rig.edit.mouseDown(7, 2, 500, Qt::LeftButton);
  QCOMPARE(rig.edit.LeftCount(), 6);
  rig.edit.mouseDown(7, 3, 500, Qt::RightButton); // left to the owner
  QCOMPARE(rig.edit.row(), 2);
  rig.cells.setText(10, 2, QStringLiteral("1,500"));
  rig.edit.mouseDown(10, 2, 3, Qt::LeftButton);
  // Entering a number cell by mouse takes its text without the grouping comma.
  QCOMPARE(rig.edit.FCellText(), QStringLiteral("1500"));
}

void TestGridEdit::mouseDragSelects()
{
  Rig rig;
  rig.cells.setText(7, 2, QStringLiteral("ABCDEF"));
  // Without whole-text selection on entry, the drag alone sets the selection.
  rig.edit.setCellAllSelect(false);
  rig.edit.mouseDown(7, 2, 8 * 1 + 8, Qt::LeftButton);
  rig.edit.mouseDrag(GridEdit::kTextIndent + 8 * 4);
  // The click at 16 puts the caret at 1; dragging to 32 pixels past the indent extends it to 4,
  // selecting characters 1 to 3.
  QCOMPARE(rig.edit.mSelectStr(), QStringLiteral("BCD"));
}

void TestGridEdit::leftCountClamps_data()
{
  QTest::addColumn<int>("set");
  QTest::addColumn<int>("read");
  QTest::newRow("above") << 200 << 125;
  QTest::newRow("below") << -3 << 0;
}

void TestGridEdit::leftCountClamps()
{
  QFETCH(int, set);
  QFETCH(int, read);
  Rig rig;
  rig.enter(7, QString(200, u'x'));
  rig.edit.setLeftCount(set);
  // 200 is read back as 125 even though the text holds 200 characters, while -3 is read back as 0.
  QCOMPARE(rig.edit.LeftCount(), read);
}

void TestGridEdit::paintTextOfEmptyNumber_data()
{
  QTest::addColumn<QString>("keys");
  QTest::addColumn<QString>("painted");
  QTest::newRow("zero not shown") << "0" << "";
  QTest::newRow("lone minus shown") << "-" << "-";
  QTest::newRow("number shown") << "1234" << "1,234";
}

// Column 10 paints nothing for a lone zero, paints a lone minus and groups a whole number.
void TestGridEdit::paintTextOfEmptyNumber()
{
  QFETCH(QString, keys);
  QFETCH(QString, painted);
  Rig rig;
  rig.enter(10, QString());
  rig.play(keys);
  QCOMPARE(rig.edit.paintText(), painted);
}

void TestGridEdit::tabStepsBeforeOwner()
{
  Rig rig;
  struct TabSeen : Recorder {
    GridEdit* e = nullptr;
    int colAtTab = -1;
    bool keyDown(int key, Qt::KeyboardModifiers) override
    {
      if (key == Qt::Key_Tab) colAtTab = e->col();
      return false;
    }
  } t;
  t.e = &rig.edit;
  rig.edit.setEvents(&t);
  rig.edit.setCurrent(3, 2);
  // Until setTabMoves(true), keyPress returns false for Tab.
  QVERIFY(!rig.edit.keyPress(Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t")));
  rig.edit.setTabMoves(true);
  QVERIFY(rig.edit.keyPress(Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t")));
  // The owner sees column 4 already, so Tab moved the cell before keyDown ran.
  QCOMPARE(t.colAtTab, 4);
  rig.edit.setCurrent(14, 2);
  rig.edit.keyPress(Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
  // Tab from column 14 goes on to column 1 of the next row.
  QCOMPARE(rig.edit.col(), 1);
  QCOMPARE(rig.edit.row(), 3);
}

void TestGridEdit::stringGridModeHasNoRules()
{
  Rig rig;
  rig.edit.setColumnMode(stStringGrid);
  rig.enter(10, QStringLiteral("5"));
  // In string-grid mode column 10 is not numeric, so the letter is taken as text and backspace
  // removes it, leaving "5".
  QVERIFY(!rig.edit.NumCellType());
  rig.play(QStringLiteral("x{BS}"));
  QCOMPARE(rig.stored(), QStringLiteral("5"));
  rig.play(QStringLiteral("{RIGHT}"));
  // Right leaves the cell at once, even though the caret stands before the text's end.
  QCOMPARE(rig.edit.col(), 11);
}

QTEST_GUILESS_MAIN(TestGridEdit)
#include "tst_gridedit.moc"
