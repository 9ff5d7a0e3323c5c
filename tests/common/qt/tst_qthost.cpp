#include <QFontMetrics>
#include <QtTest>

#include "common/qt/qthost.h"

// The real Host under the offscreen platform: what it answers must come from Qt itself.
class TestQtHost : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void answersFromThePlatform();
};

void TestQtHost::answersFromThePlatform()
{
  QtHost host;
  QCOMPARE(host.today(), QDate::currentDate());
  host.setClipboardText(QStringLiteral("1\t現金\r\n"));
  QCOMPARE(host.clipboardText(), QStringLiteral("1\t現金\r\n"));
  QFont f = QApplication::font();
  f.setPointSize(20);
  host.setGridFont(f);
  const QFontMetrics fm(f);
  QCOMPARE(host.metrics().textWidth(QStringLiteral("1234567890")), fm.horizontalAdvance(QStringLiteral("1234567890")));
  QCOMPARE(host.metrics().textHeight(QStringLiteral("M")), fm.height());
  QVERIFY(host.pixelsPerInch() > 0);
  const QStringList drives = host.removableDrives(); // whatever the machine has, each one a folder
  for (const QString& d : drives) QVERIFY2(QFileInfo(d).isDir(), qPrintable(d));
}

QTEST_MAIN(TestQtHost)
#include "tst_qthost.moc"
