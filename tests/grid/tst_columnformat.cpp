/*
 * Checks how ColumnFormats::ShowNumGrid turns stored number text into display text for a column
 * with a given count of decimals: rounding half away from zero, carrying into the whole part,
 * padding with zeros, grouping thousands and flagging text that is not a number. Each row sets up
 * the ledger formats over 15 columns and then overrides column 9's decimals and turns on its zero
 * display. Both the QString and the QStringView overload must give the same text.
 */
#include <QtTest>

#include "grid/columnformat.h"

// Display form of stored numbers: every decimal the column asks for, the same on every row.
class TestColumnFormat : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void showNumGrid_data();
  void showNumGrid();
};

// Example rows: "-0.000005" with 5 decimals rounds away from zero to "-0.00001". Text that already
// holds a comma comes back unchanged rather than padded. "1.2x" gives an empty string and sets
// err.
void TestColumnFormat::showNumGrid_data()
{
  QTest::addColumn<int>("decimals");
  QTest::addColumn<QString>("stored");
  QTest::addColumn<QString>("shown");
  QTest::addColumn<bool>("err");
  QTest::newRow("five decimals kept") << 5 << "1.23456" << "1.23456" << false;
  QTest::newRow("five decimals: sixth rounds up") << 5 << "1.234565" << "1.23457" << false;
  QTest::newRow("five decimals: sixth rounds down") << 5 << "1.234564" << "1.23456" << false;
  QTest::newRow("five decimals: carry through") << 5 << "9999.999995" << "10,000.00000" << false;
  QTest::newRow("five decimals: negative, away from zero") << 5 << "-0.000005" << "-0.00001" << false;
  QTest::newRow("five decimals: padded and grouped") << 5 << "1234567.5" << "1,234,567.50000" << false;
  QTest::newRow("five decimals: only a fraction") << 5 << ".5" << "0.50000" << false;
  QTest::newRow("five decimals: zero text with zeros shown") << 5 << "0" << "0.00000" << false;
  QTest::newRow("five decimals: no number") << 5 << "1.2x" << "" << true;
  QTest::newRow("five decimals: already grouped stays") << 5 << "1,234.5" << "1,234.5" << false;
  QTest::newRow("two decimals") << 2 << "1234.5" << "1,234.50" << false;
  QTest::newRow("two decimals: half away from zero") << 2 << "-2.345" << "-2.35" << false;
  QTest::newRow("four decimals") << 4 << "1.23456" << "1.2346" << false;
}

void TestColumnFormat::showNumGrid()
{
  QFETCH(int, decimals);
  QFETCH(QString, stored);
  // setDecimals comes after SetupLedgerGridFormats so that it overrides whatever the ledger set
  // for column 9. setShowZero is what lets "0" show as "0.00000".
  ColumnFormats fmt(15);
  SetupLedgerGridFormats(fmt);
  fmt.setDecimals(9, decimals);
  fmt.setShowZero(9, true);
  bool err = false;
  // err starts false so that a row expecting false really proves the call left it false. QTEST
  // checks against the row's data column of the same name.
  QTEST(fmt.ShowNumGrid(9, stored, true, &err), "shown");
  QTEST(err, "err");
  // The view form takes the same path as the stored form.
  QTEST(fmt.ShowNumGrid(9, QStringView(stored), true, &err), "shown");
}

QTEST_MAIN(TestColumnFormat)
#include "tst_columnformat.moc"
