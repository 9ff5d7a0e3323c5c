// What the include paths cannot hold: no include climbs out of its folder with "..", and no two
// units of the program (a .cpp with its .h) include each other, however far round. A header without
// a .cpp (a record such as SystemFiles, the messages) is no unit.
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>
#include <functional>

namespace {

const QString kSourceDir = QStringLiteral(PENMOOR_SOURCE_DIR);

// "path/x.h" of every #include in `text`.
QStringList Includes(const QString& text)
{
  static const QRegularExpression re(QStringLiteral("^\\s*#\\s*include\\s*[<\"]([^>\"]+)[>\"]"),
                                     QRegularExpression::MultilineOption);
  QStringList out;
  for (auto it = re.globalMatch(text); it.hasNext();) out << it.next().captured(1);
  return out;
}

QString Read(const QString& path)
{
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Every .h and .cpp below `folder` of the source tree, relative to it.
QStringList SourceFiles(const QString& folder)
{
  QStringList out;
  const QString root = kSourceDir + u'/' + folder;
  QDirIterator it(root, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) out << QDir(root).relativeFilePath(it.next());
  out.sort();
  return out;
}

using Graph = QHash<QString, QStringList>;

// A cycle of `g` as its units in order, the first again at the end; empty when there is none.
QStringList FindCycle(const Graph& g)
{
  QHash<QString, int> state; // 1 on the path, 2 done
  QStringList path;
  QStringList cycle;
  std::function<bool(const QString&)> visit = [&](const QString& u) {
    state[u] = 1;
    path << u;
    for (const QString& v : g.value(u)) {
      if (state.value(v) == 1) {
        cycle = path.mid(path.indexOf(v)) << v;
        return true;
      }
      if (state.value(v) == 0 && visit(v)) return true;
    }
    path.removeLast();
    state[u] = 2;
    return false;
  };
  QStringList units = g.keys();
  units.sort();
  for (const QString& u : units)
    if (state.value(u) == 0 && visit(u)) return cycle;
  return {};
}

// The units of src/ and which units each includes.
Graph UnitGraph()
{
  const QStringList files = SourceFiles(QStringLiteral("src"));
  QSet<QString> units;
  for (const QString& f : files)
    if (f.endsWith(QStringLiteral(".cpp"))) units.insert(f.chopped(4));
  Graph g;
  for (const QString& f : files) {
    const QString unit = f.left(f.lastIndexOf(u'.'));
    if (!units.contains(unit)) continue;
    for (const QString& inc : Includes(Read(kSourceDir + QStringLiteral("/src/") + f))) {
      const QString target = inc.endsWith(QStringLiteral(".h")) ? inc.chopped(2) : QString();
      if (target != unit && units.contains(target) && !g[unit].contains(target)) g[unit] << target;
    }
  }
  return g;
}

} // namespace

class TestSources : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void noIncludeClimbs();
  void cycleFinder_data();
  void cycleFinder();
  void noUnitCycles();
};

void TestSources::noIncludeClimbs()
{
  QStringList climbing;
  for (const char* folder : {"src", "tests", "bench", "fuzz"}) {
    for (const QString& f : SourceFiles(QString::fromLatin1(folder))) {
      const QString path = QString::fromLatin1(folder) + u'/' + f;
      for (const QString& inc : Includes(Read(kSourceDir + u'/' + path)))
        if (inc.startsWith(QStringLiteral("..")) || inc.contains(QStringLiteral("/.."))) climbing << path + QStringLiteral(": ") + inc;
    }
  }
  QVERIFY(!SourceFiles(QStringLiteral("src")).isEmpty());
  QVERIFY2(climbing.isEmpty(), qPrintable(climbing.join(u'\n')));
}

void TestSources::cycleFinder_data()
{
  QTest::addColumn<Graph>("graph");
  QTest::addColumn<QStringList>("cycle");
  QTest::newRow("a chain") << Graph{{"a", {"b"}}, {"b", {"c"}}} << QStringList();
  QTest::newRow("a diamond") << Graph{{"a", {"b", "c"}}, {"b", {"d"}}, {"c", {"d"}}} << QStringList();
  QTest::newRow("two units") << Graph{{"a", {"b"}}, {"b", {"a"}}} << QStringList{"a", "b", "a"};
  QTest::newRow("three units round") << Graph{{"a", {"b"}}, {"b", {"c"}}, {"c", {"a"}}} << QStringList{"a", "b", "c", "a"};
  QTest::newRow("a cycle below") << Graph{{"a", {"b"}}, {"b", {"c"}}, {"c", {"b"}}} << QStringList{"b", "c", "b"};
}

void TestSources::cycleFinder()
{
  QFETCH(Graph, graph);
  QTEST(FindCycle(graph), "cycle");
}

void TestSources::noUnitCycles()
{
  const Graph g = UnitGraph();
  QVERIFY(g.contains(QStringLiteral("ledger/ledgerfile")));
  const QStringList cycle = FindCycle(g);
  QVERIFY2(cycle.isEmpty(), qPrintable(cycle.join(QStringLiteral(" → "))));
}

QTEST_GUILESS_MAIN(TestSources)
#include "tst_sources.moc"
