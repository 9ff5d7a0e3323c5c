#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTest>

// Every text the program shows is defined once: the message headers are read as they stand in the
// source tree, so a header added later is checked too.
namespace {

struct Constant {
  QString where; // "src/ledger/x_messages.h: Name"
  QString text;  // the literal's value, adjacent literals joined and escapes read
};

const QString kSourceDir = QDir::cleanPath(QStringLiteral(PENMOOR_TEST_DATA "/../../src"));

QChar Escaped(QChar c)
{
  switch (c.unicode()) {
  case 'r': return u'\r';
  case 'n': return u'\n';
  case 't': return u'\t';
  default: return c; // \" \\ \'
  }
}

// The constants defined as `inline const QString Name = QStringLiteral("…" "…");`. References to
// another constant (`const QString& X = Y;`) hold no text of their own and are skipped.
QList<Constant> ReadConstants(const QString& source, const QString& file, int* definitions)
{
  static const QRegularExpression def(QStringLiteral(R"(inline\s+const\s+QString\s+(\w+)\s*=)"));
  QList<Constant> out;
  *definitions = 0;
  for (auto it = def.globalMatch(source); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    ++*definitions;
    Constant c{file + QStringLiteral(": ") + m.captured(1), QString()};
    bool literal = false;
    for (qsizetype i = m.capturedEnd(); i < source.size() && source.at(i) != u';'; ++i) {
      if (source.at(i) != u'"') continue;
      literal = true;
      for (++i; i < source.size() && source.at(i) != u'"'; ++i)
        c.text += source.at(i) == u'\\' && i + 1 < source.size() ? Escaped(source.at(++i)) : source.at(i);
    }
    if (literal) out.append(c);
  }
  return out;
}

// "a = b" for each text held by more than one constant.
QStringList Duplicates(const QList<Constant>& constants)
{
  QMap<QString, QStringList> byText;
  for (const Constant& c : constants) byText[c.text].append(c.where);
  QStringList out;
  for (auto it = byText.cbegin(); it != byText.cend(); ++it)
    if (it.value().size() > 1) out.append(it.value().join(QStringLiteral(" = ")));
  return out;
}

QStringList MessageHeaders()
{
  QStringList out;
  QDirIterator it(kSourceDir, {QStringLiteral("*_messages.h"), QStringLiteral("messages.h")}, QDir::Files,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) out.append(it.next());
  out.sort();
  return out;
}

} // namespace

class TestMessages : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void readerFindsEqualTexts();
  void noTwoConstantsEqual();
};

// The reader joins adjacent literals and reads escapes, so texts written differently still compare.
void TestMessages::readerFindsEqualTexts()
{
  const QString sample = QStringLiteral(R"(
namespace AMsg {
inline const QString One = QStringLiteral("行目が\r異常です。");
inline const QString Two =
    QStringLiteral("行目が\r"
                   "異常です。");
inline const QString Other = QStringLiteral("「\"」; です");
inline const QString& Alias = One;
} // namespace AMsg
)");
  int definitions = 0;
  const QList<Constant> constants = ReadConstants(sample, QStringLiteral("a.h"), &definitions);
  QCOMPARE(definitions, 3);
  QCOMPARE(constants.size(), 3);
  QCOMPARE(constants.at(0).text, QStringLiteral("行目が\r異常です。"));
  QCOMPARE(constants.at(2).text, QStringLiteral("「\"」; です"));
  QCOMPARE(Duplicates(constants), QStringList{QStringLiteral("a.h: One = a.h: Two")});
}

void TestMessages::noTwoConstantsEqual()
{
  const QStringList headers = MessageHeaders();
  QVERIFY2(headers.contains(kSourceDir + QStringLiteral("/common/messages.h")), qPrintable(kSourceDir));
  QList<Constant> all;
  for (const QString& path : headers) {
    QFile f(path);
    QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(path));
    const QString name = QDir(kSourceDir).relativeFilePath(path);
    int definitions = 0;
    const QList<Constant> constants = ReadConstants(QString::fromUtf8(f.readAll()), name, &definitions);
    // Every definition of a text was read as one: none slipped past the reader unseen.
    QVERIFY2(!constants.isEmpty(), qPrintable(name));
    QCOMPARE(constants.size(), definitions);
    all += constants;
  }
  const QStringList twice = Duplicates(all);
  QVERIFY2(twice.isEmpty(), qPrintable(QStringLiteral("defined twice:\n") + twice.join(u'\n')));
}

QTEST_GUILESS_MAIN(TestMessages)
#include "tst_messages.moc"
