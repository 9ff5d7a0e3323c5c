// A book read, recomputed and written with no screen at all: the bytes a save writes, and nothing
// changed outside the book.
#include <QtTest>

#include "common/codec.h"
#include "filebytes.h"
#include "ledger/book.h"
#include "ledger/ledgerreader.h"
#include "ledger/lineformat.h"
#include "ledger/recalc.h"
#include "ledger/rowmark.h"
#include "scripted_host.h"
#include "settings/comfile.h"
#include "settings/ledgertypes.h"
#include "settings/systemfiles.h"

// A book needs no painting: this test is built without QtGui.
#ifdef QT_GUI_LIB
#error "tst_book must not link QtGui"
#endif

namespace {

// The system files of a data folder that holds none: the defaults, read only, as penmoor-cli
// reads them.
struct Settings {
  ScriptedHost host;
  SystemFiles sys{host};
  explicit Settings(const QString& dataFolder)
  {
    sys.dataFolder = dataFolder;
    sys.dataFolderReadOnly = true;
    ReadComFile(sys, QString(), 0);
    sys.com.BankDir = dataFolder + QStringLiteral("/BankBox");
    ReadNoteAndBankItemFiles(sys);
  }
};

// Everything of the system files a read, a recomputation or a write could change.
void CompareSystemFiles(const SystemFiles& now, const SystemFiles& was)
{
  QVERIFY(now.com == was.com);
  QVERIFY(now.notes == was.notes);
  QVERIFY(now.brec == was.brec);
  QVERIFY(now.kouza == was.kouza);
  QCOMPARE(now.dataFolder, was.dataFolder);
}

// `bytes` in a file whose last write is a fixed day: rows without a sign take its year.
QString PutFixedFile(const QString& path, const QByteArray& bytes)
{
  if (!WriteFileBytes(path, bytes)) return {};
  QFile f(path);
  if (!f.open(QIODevice::ReadWrite)) return {};
  f.setFileTime(QDateTime(QDate(2026, 6, 1), QTime(12, 0)), QFileDevice::FileModificationTime);
  return path;
}

QByteArray Cp932File(const QStringList& lines)
{
  QByteArray out;
  for (const QString& l : lines) {
    QByteArray b;
    if (!ToCp932(l, &b)) return {};
    out += b + "\r\n";
  }
  return out;
}

} // namespace

class TestBook : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void goldenBooks_data();
  void goldenBooks();
  void depositBook();
  void eraQuestionStopsTheRead();
};

void TestBook::goldenBooks_data()
{
  QTest::addColumn<QString>("input");
  const QDir data(QStringLiteral(PENMOOR_TEST_DATA));
  for (const QString& f : data.entryList({QStringLiteral("golden_*.csv")}, QDir::Files, QDir::Name)) {
    if (f.endsWith(QStringLiteral(".expected.csv"))) continue;
    QTest::newRow(qPrintable(f)) << data.filePath(f);
  }
}

// The golden ledgers that penmoor-cli recomputes: the book alone gives the same bytes.
void TestBook::goldenBooks()
{
  QFETCH(QString, input);
  QTemporaryDir dir;
  const QString copy = PutFixedFile(dir.filePath(QFileInfo(input).fileName()), ReadFileBytes(input));
  QVERIFY(!copy.isEmpty());
  const QByteArray before = ReadFileBytes(copy);
  Settings s(dir.filePath(QStringLiteral("d")));
  const SystemFiles was = s.sys;

  BookRead read = ReadBook(copy, s.sys);
  QVERIFY(read.info.read);
  QVERIFY(!read.info.needsHeiseiAnswer);
  // A caller of its own writes with the settings the file decided; the program's stay as they are.
  SystemFiles asRead = s.sys;
  ApplyFileSettings(asRead.com, read.info);
  QCOMPARE(RecalcBook(read.book, asRead), false);
  const QString out = dir.filePath(QStringLiteral("out.csv"));
  QVERIFY(WriteBook(out, read.book, asRead).ok);

  const QString expected = input.left(input.size() - 4) + QStringLiteral(".expected.csv");
  QCOMPARE(ReadFileBytes(out), ReadFileBytes(expected));
  QCOMPARE(ReadFileBytes(copy), before);
  CompareSystemFiles(s.sys, was);
}

// A deposit book: its closing balance is left in the book for the caller that holds the account
// list; the account list itself is not touched.
void TestBook::depositBook()
{
  QTemporaryDir dir;
  Settings s(dir.filePath(QStringLiteral("d")));
  s.sys.kouza[2].yKouzaName = QStringLiteral("ＡＢＣ銀行普通");
  s.sys.kouza[2].yKouzaZan = QStringLiteral("1000");
  const SystemFiles was = s.sys;
  const QString header = QStringLiteral("0,年月日,Kｺｰﾄﾞ,科目,メモ,Bｺｰﾄﾞ,Tｺｰﾄﾞ,摘  要,価格,数量,預入金額,払戻金額,差引残高,ﾏｰｸ,西暦符号,");
  const QString path = PutFixedFile(s.sys.com.BankDir + QStringLiteral("/ＡＢＣ銀行普通.csv"),
                                    Cp932File({header, QStringLiteral("1,2026.04.01,,,,,,前年度繰越,,,,,1000,NKR,20260401,"),
                                               QStringLiteral("2,2026.04.10,,,,,,利息,,,234,,, ,20260410,"),
                                               QStringLiteral("3,2026.04.20,,,,,,引出,,,,34,, ,,"),
                                               QStringLiteral("2.46,,96,現金出納帳,,,,***** 合   計 *****,,,,,1000,NGK,,")}));
  QVERIFY(!path.isEmpty());
  BookReadOptions options;
  options.deposit = true;
  options.ledgerType = 3; // the ledger type in use names the last line, in a deposit book too
  BookRead read = ReadBook(path, s.sys, options);
  QVERIFY(read.info.read);
  QVERIFY(read.book.isDeposit());
  QCOMPARE(read.book.maxl, 4);
  QCOMPARE(read.book.ledgerType, 3);
  // Row 3 had no sign: it is made from the date, and the book differs from its file.
  QCOMPARE(read.book.cell(colSign, 3), QStringLiteral("20260420"));
  QVERIFY(read.info.signsMade);

  SystemFiles asRead = s.sys;
  ApplyFileSettings(asRead.com, read.info);
  QCOMPARE(RecalcBook(read.book, asRead), false);
  QCOMPARE(read.book.cell(colBalance, 3), QStringLiteral("1,200"));
  QCOMPARE(read.book.depoKouzaZan, QStringLiteral("1200"));
  QCOMPARE(read.book.depoSave, true);
  QCOMPARE(read.book.gZandaka, Amount::parse(QStringLiteral("1200")));

  const QString out = dir.filePath(QStringLiteral("out.csv"));
  QVERIFY(WriteBook(out, read.book, asRead).ok);
  QCOMPARE(ReadFileBytes(out),
           Cp932File({header, QStringLiteral("1,2026.04.01,,,,,,前年度繰越,,,,,1000,NKR,20260401,"),
                      QStringLiteral("2,2026.04.10,,,,,,利息,,,234,,1234, ,20260410,"),
                      QStringLiteral("3,2026.04.20,,,,,,引出,,,,34,1200, ,20260420,"),
                      QStringLiteral("2.46,,96,") + LedgerTypeTitle(s.sys, 3) +
                          QStringLiteral(",,,,***** 合   計 *****,,,234,34,1200,NGK,,")}));
  CompareSystemFiles(s.sys, was);
  QCOMPARE(s.host.texts(), QStringList());
}

// Row 1's era date without a sign: the read stops and says so; nothing is asked.
void TestBook::eraQuestionStopsTheRead()
{
  QTemporaryDir dir;
  Settings s(dir.filePath(QStringLiteral("d")));
  Com::setFlagAt(s.sys.com.ComList, Com::kUseWareki, u'0');
  const QString path = PutFixedFile(
      dir.filePath(QStringLiteral("era.csv")),
      Cp932File({QStringLiteral("1,年月日,Kｺｰﾄﾞ,科目,メモ,Bｺｰﾄﾞ,Tｺｰﾄﾞ,摘  要,価格,数量,収入金額,支出金額,差引残高,ﾏｰｸ,西暦符号,"),
                 QStringLiteral("1,31.04.10,,,,,,前年度繰越,,,,,100,NKR,,"),
                 QStringLiteral("2.46,,96,現金出納帳,,,,***** 合   計 *****,,,,,,NGK,,")}));
  BookRead first = ReadBook(path, s.sys);
  QVERIFY(first.info.needsHeiseiAnswer);
  QCOMPARE(s.host.texts(), QStringList());
  BookReadOptions options;
  options.heisei = true;
  const BookRead read = ReadBook(path, s.sys, options);
  QVERIFY(!read.info.needsHeiseiAnswer);
  QCOMPARE(read.info.era, QStringLiteral("平成"));
  QCOMPARE(read.book.cell(colSign, 1), QStringLiteral("20190410"));
  QCOMPARE(read.info.useWareki, QChar(u'1'));
  QCOMPARE(s.sys.com.useWareki(), QChar(u'0')); // the settings are the caller's to change
}

QTEST_GUILESS_MAIN(TestBook)
#include "tst_book.moc"
