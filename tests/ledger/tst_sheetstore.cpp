// How the sheet keeps its cells: texts read from a file share blocks of memory, a large sheet's
// rows live in memory of their own, and the file is encoded row by row into one buffer. None of
// it may show: cells behave as any QString, and the bytes are those a save writes.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "big_ledger.h"
#include "common/codec.h"
#include "common/textutil.h"
#include "app/app.h"
#include "ledger/ledger.h"
#include "ledger/ledgerfile.h"
#include "ledger/lineformat.h"
#include "ledger/recalc.h"
#include "scripted_host.h"
#include "settings/ledgertypes.h"

namespace {

// Texts of many lengths, so that blocks fill up and new ones start.
QStringList ManyTexts()
{
  QStringList out;
  for (int i = 0; i < 20000; ++i) out.append(QString(1 + i % 37, QChar(u'ぁ' + i % 80)) + QString::number(i));
  return out;
}

// The big ledger's lines, made once: each case takes the rows it needs from them.
const QStringList& BigLines()
{
  static const QStringList lines = BigLedger();
  return lines;
}

// A data folder with one ledger in it, opened as the program opens it at start.
struct OpenBook {
  QTemporaryDir dir;
  ScriptedHost host;
  App app{host};
  Ledger lg;
  QString path;

  explicit OpenBook(const QStringList& lines)
  {
    app.dataFolder = dir.path();
    app.notes = DefaultNoteTable(dir.path());
    QDir(dir.path()).mkpath(QStringLiteral("ViraDad"));
    app.com.DataDir = dir.path() + QStringLiteral("/ViraDad");
    path = app.com.DataDir + QStringLiteral("/big.csv");
    app.com.PathName = path;
    QByteArray bytes;
    const bool ok = EncodeTextLines(lines, &bytes).ok;
    Q_ASSERT(ok);
    Q_UNUSED(ok);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
    f.close();
    FileOpen1Execute(lg, app, FileOpen1Sender::Form1);
  }
};

} // namespace

class TestSheetStore : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void sharedCellsOutliveTheirSheet();
  void changingOneSharedCellLeavesTheOthers();
  void copiedAndMovedSheetsWriteBlocksOfTheirOwn();
  void largeSheetRowsMoveAndCopy();
  void largeLedgerReadsEveryCell();
  void cellsReadFromAFileAreWholeTextsOfTheirOwn();
  void amountsReadShowAsTheGridShowsThem_data();
  void amountsReadShowAsTheGridShowsThem();
  void rowNumbersAreTheRowsOwn_data();
  void rowNumbersAreTheRowsOwn();
  void encodedFileIsWhatASaveWrites();
  void quotedAndWideCellsEncodeAsTheirLines_data();
  void quotedAndWideCellsEncodeAsTheirLines();
  void unholdableCharacterGivesTheSavesMessage();

private:
  std::unique_ptr<OpenBook> quotedBook_; // read once for every case of the quoted-cells table
};

void TestSheetStore::sharedCellsOutliveTheirSheet()
{
  const QStringList texts = ManyTexts();
  QStringList kept;
  {
    Sheet s;
    s.setRowCount(int(texts.size()));
    for (int i = 0; i < texts.size(); ++i) s.cell(colTekiyou, i) = s.sharedText(texts.at(i));
    for (int i = 0; i < texts.size(); i += 7) kept.append(s.cell(colTekiyou, i));
  } // the sheet and its own references are gone
  for (int i = 0, k = 0; i < texts.size(); i += 7, ++k) {
    QCOMPARE(kept.at(k), texts.at(i));
    QCOMPARE(kept.at(k).utf16()[kept.at(k).size()], char16_t(0)); // ended as any QString is
  }
  Sheet s;
  QVERIFY(s.sharedText(QStringView()).isNull());
  const QString longText(5000, u'長');
  QCOMPARE(s.sharedText(longText), longText);
}

void TestSheetStore::changingOneSharedCellLeavesTheOthers()
{
  QString a, b, c;
  {
    Sheet s;
    a = s.sharedText(u"前年度繰越");
    b = s.sharedText(u"会費");
    c = s.sharedText(u"文具");
    b += QStringLiteral("収入"); // while the sheet still holds the block
    QCOMPARE(a, QStringLiteral("前年度繰越"));
    QCOMPARE(c, QStringLiteral("文具"));
  }
  c.clear();
  a += QStringLiteral("（訂正）"); // a is now the block's last holder: it may grow where c was
  a[0] = u'本';
  QCOMPARE(a, QStringLiteral("本年度繰越（訂正）"));
  QCOMPARE(b, QStringLiteral("会費収入"));
}

void TestSheetStore::copiedAndMovedSheetsWriteBlocksOfTheirOwn()
{
  Sheet s;
  s.setRowCount(3);
  s.cell(colTekiyou, 1) = s.sharedText(u"最初");
  Sheet t = s;
  Sheet u;
  u = s;
  t.cell(colTekiyou, 2) = t.sharedText(u"写しの行");
  s.cell(colTekiyou, 2) = s.sharedText(u"元の行");
  u.cell(colTekiyou, 2) = u.sharedText(u"代入先");
  QCOMPARE(t.cell(colTekiyou, 2), QStringLiteral("写しの行"));
  QCOMPARE(s.cell(colTekiyou, 2), QStringLiteral("元の行"));
  QCOMPARE(u.cell(colTekiyou, 2), QStringLiteral("代入先"));
  QCOMPARE(t.cell(colTekiyou, 1), QStringLiteral("最初"));
  // A sheet moved from starts a block of its own when it is filled again.
  Sheet v = std::move(s);
  s.setRowCount(2);
  s.cell(colTekiyou, 1) = s.sharedText(u"移動の後");
  u = std::move(v);
  v.setRowCount(2);
  v.cell(colTekiyou, 1) = v.sharedText(u"代入の後");
  QCOMPARE(s.cell(colTekiyou, 1), QStringLiteral("移動の後"));
  QCOMPARE(v.cell(colTekiyou, 1), QStringLiteral("代入の後"));
  QCOMPARE(u.cell(colTekiyou, 2), QStringLiteral("元の行"));
}

void TestSheetStore::largeSheetRowsMoveAndCopy()
{
  Sheet s;
  s.reserveRows(kMaxLedgerRows + 1); // over 2 MB of rows
  s.setRowCount(kMaxLedgerRows + 1);
  for (int r = 0; r < s.rowCount(); ++r) s.cell(colNo, r) = QString::number(r);
  s.insertRow(5); // past the reserved room: the rows move to a larger block
  s.insertRow(s.rowCount());
  s.removeRow(0);
  QCOMPARE(s.rowCount(), kMaxLedgerRows + 2);
  QCOMPARE(s.cell(colNo, 3), QStringLiteral("4"));
  QVERIFY(s.cell(colNo, 4).isEmpty());
  QCOMPARE(s.cell(colNo, 5), QStringLiteral("5"));
  QCOMPARE(s.cell(colNo, kMaxLedgerRows), QStringLiteral("9999"));
  const Sheet copy = s;
  QVERIFY(copy == s);
  Sheet moved = std::move(s);
  QVERIFY(moved == copy);
  moved.setRowCount(10); // shrinks within its block
  QCOMPARE(moved.cell(colNo, 9), QStringLiteral("9"));
}

// Each text field of the file is its cell; each amount reads as the number the field holds (the
// balances are the recomputation's).
void TestSheetStore::largeLedgerReadsEveryCell()
{
  const QStringList lines = BigLedger();
  OpenBook b(lines);
  QCOMPARE(b.lg.sheet.rowCount(), int(lines.size()));
  for (int r = 1; r < lines.size() - 1; ++r) {
    const QStringList f = SplitLedgerLine(lines.at(r));
    for (int c : {colDate, colKcode, colKamoku, colTekiyou, colMark, colSign})
      QCOMPARE(b.lg.cell(c, r), f.at(c));
    for (int c : {colIncome, colExpense})
      QCOMPARE(b.lg.amountAt(c, r).raw(), Amount::parse(f.at(c)).raw());
    QCOMPARE(b.lg.cell(colNo, r), QString::number(r));
  }
}

// Text cells of a file just read: each ends where its field ends, changing one leaves the rest, and
// a cell kept outlives the sheet (the sanitizer finds a text kept too long or freed too early).
void TestSheetStore::cellsReadFromAFileAreWholeTextsOfTheirOwn()
{
  QStringList lines = BigLines().mid(0, 5);
  lines[2] = QStringLiteral("2,08.04.02,12,\"会費,年額\",,,,\"x\"\"y\",,,12000,,,,20260402,");
  lines.append(BigLines().last());
  QString kept;
  {
    OpenBook b(lines);
    const LedgerRow& row2 = b.lg.sheet.row(2);
    QCOMPARE(row2[colKamoku], QStringLiteral("会費,年額"));
    QCOMPARE(row2[colTekiyou], QStringLiteral("x\"y"));
    for (int r = 0; r < b.lg.sheet.rowCount(); ++r) {
      for (const QString& cell : b.lg.sheet.row(r)) {
        if (cell.isEmpty()) continue;
        QCOMPARE(QString::fromUtf16(reinterpret_cast<const char16_t*>(cell.utf16())), cell); // ended by its null, as any QString
      }
    }
    const QString date3 = b.lg.cell(colDate, 3);
    const QString sign2 = b.lg.cell(colSign, 2);
    b.lg.cell(colDate, 2) += QStringLiteral("xyz");
    b.lg.cell(colKcode, 2)[0] = u'9';
    QCOMPARE(b.lg.cell(colDate, 2), QStringLiteral("08.04.02xyz"));
    QCOMPARE(b.lg.cell(colKcode, 2), QStringLiteral("92"));
    QCOMPARE(b.lg.cell(colDate, 3), date3);
    QCOMPARE(b.lg.cell(colSign, 2), sign2);
    QCOMPARE(b.lg.cell(colKamoku, 2), QStringLiteral("会費,年額"));
    kept = b.lg.cell(colKamoku, 2);
  }
  kept += QStringLiteral("（訂正）"); // the last holder of the file's text
  QCOMPARE(kept, QStringLiteral("会費,年額（訂正）"));
}

// An amount field of the file becomes the text the grid would show for it, whichever way it is read.
void TestSheetStore::amountsReadShowAsTheGridShowsThem_data()
{
  QTest::addColumn<QString>("field");
  for (const char* f : {"7", "12", "100", "1000", "12345", "-1000", "1234567", "-999999", "-12345678",
                        "12345678901234", "-12345678901234",
                        "123456789012345", "007", "-0", "0", "10.5", "1,234", "+12", "1e3", "12a"})
    QTest::newRow(f) << QString::fromLatin1(f);
}

void TestSheetStore::amountsReadShowAsTheGridShowsThem()
{
  QFETCH(QString, field);
  QStringList lines = BigLines().mid(0, 8);
  lines.append(BigLines().last());
  QStringList f = SplitLedgerLine(lines[5]);
  f[colIncome] = field;
  f[colExpense].clear();
  lines[5] = JoinLedgerCsv(f);
  OpenBook b(lines);
  bool err = false;
  const QString shown = b.lg.fmt.ShowNumGrid(colIncome, field, b.lg.fmt.col(colIncome).comma, &err);
  // 10.5 has a decimal the column (no decimals) would round away: it is kept as written.
  const bool asWritten = err || field == QStringLiteral("10.5");
  QCOMPARE(b.lg.cell(colIncome, 5), asWritten ? field : shown);
}

// A row's number is its place in the sheet, whatever the file's first field says.
void TestSheetStore::rowNumbersAreTheRowsOwn_data()
{
  QTest::addColumn<QString>("field");
  for (const char* f : {"5", "05", "50", "4", "", "-5", " 5", "5 ", "5.0", "+5", "12345678901"})
    QTest::newRow(f) << QString::fromLatin1(f);
  QTest::newRow("full-width") << QStringLiteral("５");
}

void TestSheetStore::rowNumbersAreTheRowsOwn()
{
  QFETCH(QString, field);
  QStringList lines = BigLines().mid(0, 8);
  lines.append(BigLines().last());
  QStringList f = SplitLedgerLine(lines[5]);
  f[colNo] = field;
  lines[5] = JoinLedgerCsv(f);
  OpenBook b(lines);
  QCOMPARE(b.lg.cell(colNo, 5), QStringLiteral("5"));
  QCOMPARE(b.lg.cell(colNo, 6), QStringLiteral("6"));
  QByteArray bytes;
  QVERIFY(EncodeLedgerFile(b.lg, b.app, nullptr, &bytes).ok);
  QList<QByteArray> written = bytes.split('\n');
  QVERIFY(written.at(5).startsWith("5,"));
}

void TestSheetStore::encodedFileIsWhatASaveWrites()
{
  OpenBook b(BigLedger(2));
  // A row the save warns about: an amount without a date.
  b.lg.cell(colDate, 40).clear();
  QVERIFY(!ReCalc(b.lg, b.app));
  SaveRowChecks lineChecks;
  QByteArray expected;
  QVERIFY(EncodeTextLines(LedgerFileLines(b.lg, b.app, &lineChecks), &expected).ok);
  SaveRowChecks checks;
  QByteArray bytes("left over");
  QVERIFY(EncodeLedgerFile(b.lg, b.app, &checks, &bytes).ok);
  QCOMPARE(bytes, expected);
  QCOMPARE(checks.noDateRow, 40);
  QCOMPARE(checks.noSignRow, lineChecks.noSignRow);
}

// Cells whose bytes are not a plain copy: quotes, commas, two-byte characters, a character the
// encoder meets for the first time, amounts kept as they were read.
void TestSheetStore::quotedAndWideCellsEncodeAsTheirLines_data()
{
  QTest::addColumn<int>("col");
  QTest::addColumn<QString>("text");
  QTest::newRow("comma in text") << int(colTekiyou) << QStringLiteral("a,b");
  QTest::newRow("comma and quotes") << int(colTekiyou) << QStringLiteral("x\"y,\"z");
  QTest::newRow("leading quote") << int(colKamoku) << QStringLiteral("\"ab");
  QTest::newRow("quote inside") << int(colMemo) << QStringLiteral("ab\"c");
  QTest::newRow("kanji and comma") << int(colTekiyou) << QStringLiteral("会議費,鬱金");
  QTest::newRow("half-width kana") << int(colKamoku) << QStringLiteral("ｶﾞｽ代");
  QTest::newRow("full-width comma") << int(colTekiyou) << QStringLiteral("一，二");
  QTest::newRow("amount with blanks and commas") << int(colIncome) << QStringLiteral("  1,234,567");
  QTest::newRow("amount with leading quote") << int(colExpense) << QStringLiteral("\"12,3\"4");
  QTest::newRow("amount kept as text") << int(colIncome) << QStringLiteral("壱,000");
  QTest::newRow("empty cell") << int(colTekiyou) << QString();
  // Plain characters are taken eight or four at a time: a comma or a wide character in or just
  // after such a run.
  QTest::newRow("four plain") << int(colMemo) << QStringLiteral("abcd");
  QTest::newRow("comma fourth") << int(colMemo) << QStringLiteral("abc,");
  QTest::newRow("comma after four") << int(colMemo) << QStringLiteral("abcde,f");
  QTest::newRow("comma after eight") << int(colTekiyou) << QStringLiteral("12345678,9");
  QTest::newRow("comma after twelve") << int(colTekiyou) << QStringLiteral("123456789abc,");
  QTest::newRow("wide after four") << int(colTekiyou) << QStringLiteral("ab12会議");
  QTest::newRow("wide inside four") << int(colTekiyou) << QStringLiteral("ab会議cdefgh");
  QTest::newRow("grand total label") << int(colTekiyou) << QStringLiteral("***** 合   計 *****");
  QTest::newRow("negative amount with decimals") << int(colExpense) << QStringLiteral("-1,234,567.25");
  QTest::newRow("amount with wide digits") << int(colBalance) << QStringLiteral("１,２3");
}

void TestSheetStore::quotedAndWideCellsEncodeAsTheirLines()
{
  QFETCH(int, col);
  QFETCH(QString, text);
  // One book read for every case; each case puts back the two cells it changed.
  if (!quotedBook_) quotedBook_ = std::make_unique<OpenBook>(BigLedger(1));
  OpenBook& b = *quotedBook_;
  const QString kept5 = b.lg.cell(col, 5), kept6 = b.lg.cell(col, 6);
  const auto restore = qScopeGuard([&] {
    b.lg.cell(col, 5) = kept5;
    b.lg.cell(col, 6) = kept6;
  });
  b.lg.cell(col, 5) = text;
  b.lg.cell(col, 6) = text + text;
  QByteArray expected;
  QVERIFY(EncodeTextLines(LedgerFileLines(b.lg, b.app, nullptr), &expected).ok);
  QByteArray bytes;
  QVERIFY(EncodeLedgerFile(b.lg, b.app, nullptr, &bytes).ok);
  QCOMPARE(bytes, expected);
}

void TestSheetStore::unholdableCharacterGivesTheSavesMessage()
{
  OpenBook b(BigLedger());
  b.lg.cell(colTekiyou, 3) = QStringLiteral("絵文字😀");
  b.lg.cell(colDate, 9000).clear(); // a warned row after the faulty one is still collected
  SaveRowChecks lineChecks;
  QByteArray expected;
  QString wholeError;
  QVERIFY(!EncodeLedgerLines(LedgerFileLines(b.lg, b.app, &lineChecks), &expected, &wholeError));
  SaveRowChecks checks;
  QByteArray bytes("left over");
  const TextFileResult res = EncodeLedgerFile(b.lg, b.app, &checks, &bytes);
  QVERIFY(!res.ok);
  QCOMPARE(res.error, wholeError); // the save's message, naming the sheet row
  QVERIFY2(res.error.contains(QStringLiteral("（3 行目）")), qPrintable(res.error));
  QVERIFY(bytes.isEmpty());
  QCOMPARE(checks.noDateRow, 9000);
  QCOMPARE(checks.noDateRow, lineChecks.noDateRow);
}

QTEST_GUILESS_MAIN(TestSheetStore)
#include "tst_sheetstore.moc"
