#include <QAbstractItemView>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

#include "cli/consolehost.h"
#include "common/filefilter.h"
#include "common/qt/qthost.h"
#include "scripted_host.h"

// Every Host takes file dialog filters in the commands' "説明|*.csv|…" form and refuses a form the
// real dialog would not understand; the real dialog must then list the files the filter names.
class TestHostContract : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void filtersConvert_data();
  void filtersConvert();
  void everyHostRefusesWhatTheDialogCannotRead();
  void realOpenDialogListsLedgers();
  void realSaveDialogAddsCsv();
};

static const QString kLedgerFilter = QStringLiteral("町内会会計簿(*.csv)|*.csv|すべてのﾌｧｲﾙ(*.*)|*.*");
static const QString kQtForm = QStringLiteral("町内会会計簿 (*.csv);;すべて (*)");

void TestHostContract::filtersConvert_data()
{
  QTest::addColumn<QString>("filter");
  QTest::addColumn<bool>("valid");
  QTest::addColumn<QStringList>("names");
  QTest::addColumn<QString>("suffix");
  QTest::newRow("ledger") << kLedgerFilter << true
                          << QStringList{QStringLiteral("町内会会計簿 (*.csv)"), QStringLiteral("すべてのﾌｧｲﾙ (*)")}
                          << QStringLiteral("csv");
  QTest::newRow("backup") << QStringLiteral("現金出納帳(*.cs~;*.old)|*.cs~;*.old") << true
                          << QStringList{QStringLiteral("現金出納帳 (*.cs~ *.old)")} << QStringLiteral("cs~");
  QTest::newRow("description without patterns") << QStringLiteral("勘定科目|*.kmd") << true
                                                 << QStringList{QStringLiteral("勘定科目 (*.kmd)")} << QStringLiteral("kmd");
  QTest::newRow("only everything") << QStringLiteral("すべて|*.*") << true << QStringList{QStringLiteral("すべて (*)")}
                                   << QString();
  QTest::newRow("qt form") << kQtForm << false << QStringList{} << QString();
  QTest::newRow("odd parts") << QStringLiteral("a(*.csv)|*.csv|b") << false << QStringList{} << QString();
  QTest::newRow("empty pattern") << QStringLiteral("a||b|*.csv") << false << QStringList{} << QString();
  QTest::newRow("empty description") << QStringLiteral("(*.csv)|*.csv") << false << QStringList{} << QString();
  QTest::newRow("pattern with blank") << QStringLiteral("a|*.csv *.txt") << false << QStringList{} << QString();
  QTest::newRow("empty") << QString() << false << QStringList{} << QString();
}

void TestHostContract::filtersConvert()
{
  QFETCH(QString, filter);
  QFETCH(bool, valid);
  const DialogFilter f = ParseDialogFilter(filter);
  QCOMPARE(f.valid, valid);
  if (!valid) return;
  QTEST(f.nameFilters, "names");
  QTEST(f.defaultSuffix, "suffix");
}

void TestHostContract::everyHostRefusesWhatTheDialogCannotRead()
{
  QtHost qt;
  ConsoleHost console;
  ScriptedHost scripted;
  scripted.fileNames.enqueue(QStringLiteral("/tmp/x.csv"));
  const QList<Host*> hosts{&qt, &console, &scripted};
  for (Host* h : hosts) {
    // QtHost would block in a dialog if it accepted the filter: returning at all shows it refused.
    QVERIFY(h->openFileName(QStringLiteral("開く"), QDir::tempPath(), kQtForm).isEmpty());
    QVERIFY(h->saveFileName(QStringLiteral("保存"), QDir::tempPath(), QStringLiteral("a.csv"), kQtForm).isEmpty());
  }
  QCOMPARE(scripted.badFilters, (QStringList{kQtForm, kQtForm}));
  QCOMPARE(scripted.fileNames.size(), 1); // no dialog ran, so no answer was used
  QCOMPARE(scripted.openFileName(QStringLiteral("開く"), QDir::tempPath(), kLedgerFilter), QStringLiteral("/tmp/x.csv"));
  QVERIFY(console.openFileName(QStringLiteral("開く"), QDir::tempPath(), kLedgerFilter).isEmpty());
}

namespace {

QFileDialog* WaitForFileDialog()
{
  QFileDialog* dlg = nullptr;
  (void)QTest::qWaitFor([&] {
    const QWidgetList tops = QApplication::topLevelWidgets();
    for (QWidget* w : tops)
      if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible()) dlg = d;
    return dlg != nullptr;
  }, 5000);
  return dlg;
}

// File names the dialog's list shows in its current folder, once the folder has been read.
QStringList ListedNames(QFileDialog* dlg, int atLeast)
{
  auto* view = dlg->findChild<QAbstractItemView*>(QStringLiteral("listView"));
  if (!view) return {};
  QStringList names;
  (void)QTest::qWaitFor([&] {
    names.clear();
    const QAbstractItemModel* m = view->model();
    const QModelIndex root = view->rootIndex();
    for (int r = 0; r < m->rowCount(root); ++r) names.append(m->index(r, 0, root).data().toString());
    return names.size() >= atLeast;
  }, 5000);
  names.sort();
  return names;
}

} // namespace

void TestHostContract::realOpenDialogListsLedgers()
{
  QTemporaryDir dir;
  for (const char* n : {"会計.csv", "メモ.txt", "会計.cs~"}) {
    QFile f(dir.filePath(QString::fromUtf8(n)));
    QVERIFY(f.open(QIODevice::WriteOnly));
  }
  QtHost host;
  QStringList seen, filters;
  QTimer::singleShot(0, this, [&] {
    QFileDialog* dlg = WaitForFileDialog();
    if (!dlg) return;
    filters = dlg->nameFilters();
    seen = ListedNames(dlg, 1);
    // As a person would: type the name, press Enter.
    if (auto* name = dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
      name->setText(QStringLiteral("会計.csv"));
      QTest::keyClick(name, Qt::Key_Return);
    }
  });
  const QString chosen = host.openFileName(QStringLiteral("開く"), dir.path(), kLedgerFilter);
  QCOMPARE(filters, (QStringList{QStringLiteral("町内会会計簿 (*.csv)"), QStringLiteral("すべてのﾌｧｲﾙ (*)")}));
  QCOMPARE(seen, QStringList{QStringLiteral("会計.csv")});
  QCOMPARE(QFileInfo(chosen).fileName(), QStringLiteral("会計.csv"));
}

void TestHostContract::realSaveDialogAddsCsv()
{
  QTemporaryDir dir;
  QtHost host;
  QString suggestedShown;
  QTimer::singleShot(0, this, [&] {
    QFileDialog* dlg = WaitForFileDialog();
    if (!dlg) return;
    auto* name = dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!name) return;
    suggestedShown = name->text();
    name->setText(QStringLiteral("新年度"));
    QTest::keyClick(name, Qt::Key_Return);
  });
  const QString chosen =
      host.saveFileName(QStringLiteral("名前を付けて保存"), dir.path(), QStringLiteral("新規１.csv"), kLedgerFilter);
  QCOMPARE(suggestedShown, QStringLiteral("新規１.csv"));
  QCOMPARE(chosen, dir.filePath(QStringLiteral("新年度.csv")));
}

QTEST_MAIN(TestHostContract)
#include "tst_hostcontract.moc"
