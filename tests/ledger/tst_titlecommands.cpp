/*
 * Checks the ledger title commands on a plain Ledger. SetTitleClick takes a ledger type from the
 * note table and writes the row 0 titles, the caption, the print title and the list names in Com.
 * SetKoumokuClick takes titles from the koumoku dialog for a cash or a deposit book, and
 * KamokuTextClick only sends one message to the host. init rebuilds every object before each test
 * so that no test sees another's changes. Titles reads row 0 back trimmed, because the commands
 * pad each title with blanks to centre it.
 */
#include <QtTest>

#include "ledger/titlecommands.h"
#include "settings/com.h"
#include "settings/ledgertypes_messages.h"
#include "scripted_host.h"
#include "sheet_fixture.h"

namespace {

// Row 0 without the blanks that centre each title.
QStringList Titles(const Ledger& lg)
{
  QStringList out;
  // Reads all kLedgerCols columns, so the col constants index the returned list directly.
  for (int c = 0; c < kLedgerCols; ++c) out << lg.cell(c, 0).trimmed();
  return out;
}

} // namespace

class TestTitleCommands : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void init();
  void setTitle_data();
  void setTitle();
  void titlesCentred();
  void koumoku_data();
  void koumoku();
  void titleLabelClick();

private:
  FixedMetrics metrics_;
  Ledger lg_;
  Com com_;
  NoteTable notes_;
};

// QtTest runs init before every test function, so each test starts from freshly assigned objects.
void TestTitleCommands::init()
{
  lg_ = Ledger();
  // The fixed metrics give text widths that do not depend on the fonts installed, and the blank
  // count in titlesCentred relies on this.
  lg_.fmt.setMetrics(&metrics_, 96);
  // Every column is 80 pixels wide, which is the width the centring example divides.
  for (int c = 0; c < kLedgerCols; ++c) lg_.fmt.setColWidth(c, 80);
  FillSheet(lg_, {RowSpec(QStringLiteral("08.04.01"), QStringLiteral("会費"))});
  lg_.tempPathName = QStringLiteral("/data/ViraDad/a.csv");
  com_ = Com();
  // The second setTitle row expects its default subject list in this folder.
  com_.CodeDir = QStringLiteral("/lists");
  notes_ = DefaultNoteTable(QStringLiteral("/data"));
}

void TestTitleCommands::setTitle_data()
{
  QTest::addColumn<QString>("hcode");
  QTest::addColumn<QString>("teika");
  QTest::addColumn<QString>("useKamoku");
  QTest::addColumn<QString>("memoTitle");
  QTest::addColumn<QString>("priceTitle");
  QTest::addColumn<QString>("kamokuName");
  QTest::newRow("the type's titles and list")
      << "補助" << "単価" << "/t/k.kmd" << "補助" << "単価" << "/t/k.kmd";
  QTest::newRow("empty memo and price titles leave the present ones; no list: the default in the list folder")
      << "" << "" << "" << "メモ" << "価格" << "/lists/Kamoku3.kmd";
}

void TestTitleCommands::setTitle()
{
  QFETCH(QString, hcode);
  QFETCH(QString, teika);
  QFETCH(QString, useKamoku);
  QFETCH(QString, memoTitle);
  QFETCH(QString, priceTitle);
  QFETCH(QString, kamokuName);
  // Note 1 is edited in place, and SetTitleClick with index 1 then reads these fields.
  NoteRec& n = notes_[1];
  n.hcodeTxt = hcode;
  n.teikaTxt = teika;
  n.useKamoku = useKamoku;
  // With no description list named, TekiyouName falls back to Tekiyou.tkd in CodeDir, as checked
  // below.
  n.useTekiyou.clear();
  lg_.yearBox = QStringLiteral("08");
  SetTitleClick(lg_, com_, notes_, 1);
  QCOMPARE(lg_.ledgerType, 1);
  const QStringList t = Titles(lg_);
  QCOMPARE(t.at(colMemo), memoTitle);
  QCOMPARE(t.at(colPrice), priceTitle);
  QCOMPARE(t.at(colIncome), QStringLiteral("収 入"));
  QCOMPARE(t.at(colMark), QStringLiteral("ﾏｰｸ"));
  QCOMPARE(t.at(colSign), QStringLiteral("西暦符号"));
  QCOMPARE(lg_.curTitles.at(colIncome), QStringLiteral("収 入"));
  // The caption puts the ledger's temp path in full-width parentheses after the type's title.
  QCOMPARE(lg_.caption, QStringLiteral("子ども会会計帳（/data/ViraDad/a.csv）"));
  QCOMPARE(com_.KamokuName, kamokuName);
  QCOMPARE(com_.TekiyouName, QStringLiteral("/lists/Tekiyou.tkd"));
  // The print title: the year box's era year and 年度 before the type's title.
  QCOMPARE(lg_.KamokuText, QStringLiteral("08年度子ども会会計帳"));
  QVERIFY(lg_.SaveOn);
}

void TestTitleCommands::titlesCentred()
{
  NoteRec n;
  n.NoTxt = QStringLiteral("No");
  TitlesFromLedgerType(lg_, n);
  // 80 pixels, "No" 16 wide: (80 - 16) / 2 / 8 = 4 blanks.
  QCOMPARE(lg_.cell(colNo, 0), QStringLiteral("    No"));
}

void TestTitleCommands::koumoku_data()
{
  QTest::addColumn<bool>("deposit");
  QTest::addColumn<QString>("income");
  QTest::addColumn<QString>("price");
  QTest::newRow("cash book: the dialog's titles, 定価 for an empty price title") << false << "入" << "定価";
  QTest::newRow("deposit book: the deposit titles") << true << "預入金額" << "";
}

void TestTitleCommands::koumoku()
{
  QFETCH(bool, deposit);
  QFETCH(QString, income);
  QFETCH(QString, price);
  lg_.deposit = deposit;
  // Only the cash income title is set. The empty price title in brec is what gives 定価 on a cash
  // book, while a deposit book ignores both.
  KoumokuDialog d;
  d.cash[colIncome] = QStringLiteral("入");
  BankItemRec brec;
  brec.bTeikaTxt.clear();
  SetKoumokuClick(lg_, d, brec);
  const QStringList t = Titles(lg_);
  QCOMPARE(t.at(colIncome), income);
  QCOMPARE(t.at(colPrice), price);
  QCOMPARE(t.at(colQty), QStringLiteral("数量"));
  QCOMPARE(t.at(colSign), QStringLiteral("西暦符号"));
  QVERIFY(lg_.SaveOn);
}

void TestTitleCommands::titleLabelClick()
{
  ScriptedHost host;
  KamokuTextClick(host);
  QCOMPARE(host.texts(), QStringList{LedgerTypesMsg::TitleLabelClicked});
}

QTEST_GUILESS_MAIN(TestTitleCommands)
#include "tst_titlecommands.moc"
