// The ledger-type dialog and the column-title dialog opened from the ledger screen's 設定 menu, on
// the real widgets: what they show, and what OK does to the open ledger.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "app/app.h"
#include "grid/qt/extgrid.h"
#include "ledger/ledger.h"
#include "ledger/qt/mainwindow.h"
#include "settings/ledgertypes_messages.h"
#include "settings/qt/titledlg.h"
#include "scripted_host.h"

namespace {

struct Screen {
  QTemporaryDir dir;
  ScriptedHost host;
  App app{host};
  Ledger lg;
  TForm1 w{app, lg, nullptr};
  bool started = false;

  Screen()
  {
    app.dataFolder = dir.path() + QStringLiteral("/zozuZU");
    started = w.start({}, [] {});
    w.resize(1200, 700);
    w.show();
    w.activateWindow();
  }
  bool ready() { return started && QTest::qWaitForWindowActive(&w); }

  // Runs the command `name`; `inDialog` acts on the dialog of type D once it is up. False when no
  // such dialog came.
  template <typename D>
  bool inDialog(const QString& name, const std::function<void(D&)>& act)
  {
    bool came = false;
    QTimer::singleShot(0, [&] {
      auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
      if (!d) return;
      came = true;
      QVERIFY(QTest::qWaitForWindowExposed(d));
      act(*d);
      if (d->isVisible()) d->reject(); // never left open
    });
    w.action(name)->trigger();
    return came;
  }
};

} // namespace

class TestTitleDlg : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void ledgerTypeChosenWithOk();
  void emptyLedgerTypeIsRefused();
  void escapeInTheGridCancels();
  void listPathsOfAnotherTypeStayAsRead();
  void columnTitlesRedrawTheTitleRow();
};

void TestTitleDlg::ledgerTypeChosenWithOk()
{
  Screen s;
  QVERIFY(s.ready());
  QVERIFY(s.w.action(QStringLiteral("SetTitle"))->isEnabled());
  const int start = s.lg.ledgerType;
  const int chosen = start == 4 ? 5 : 4; // 0-based
  s.host.answers.enqueue(mrYes); // 出納帳名称を変更してよろしいですか？
  QString title;
  QString shownKamoku;
  QVERIFY(s.inDialog<TTitleDlg>(QStringLiteral("SetTitle"), [&](TTitleDlg& d) {
    title = d.windowTitle();
    QCOMPARE(d.ExtGrid1->row(), start + 1); // the cursor on the current type
    QCOMPARE(d.ExtGrid1->source()->text(1, start + 1), s.app.notes[static_cast<size_t>(start)].TitleName);
    d.ExtGrid1->setCurrentCell(1, chosen + 1);
    QTest::keyClicks(d.ExtGrid1, QStringLiteral("Club"));
    shownKamoku = d.KamokuEdit->text();
    d.TitleEdits[7]->setText(QStringLiteral("内容"));
    QTest::mouseClick(d.OKButton, Qt::LeftButton);
  }));
  QCOMPARE(title, QStringLiteral("現金出納帳タイプの設定"));
  QVERIFY(s.host.texts().contains(LedgerTypesMsg::AskChangeLedgerType));
  QCOMPARE(s.lg.ledgerType, chosen);
  QCOMPARE(s.app.notes[static_cast<size_t>(chosen)].TitleName, QStringLiteral("Club"));
  QVERIFY2(s.lg.KamokuText.contains(QStringLiteral("Club")), qPrintable(s.lg.KamokuText)); // the print title
  QVERIFY2(s.w.windowTitle().startsWith(QStringLiteral("Club（")), qPrintable(s.w.windowTitle()));
  QCOMPARE(s.lg.cell(colTekiyou, 0).trimmed(), QStringLiteral("内容"));
  QVERIFY(s.lg.SaveOn);
  // The type names no list of its own: the lists in use are the default files, read again.
  QVERIFY(shownKamoku.endsWith(u'/') || shownKamoku.endsWith(QStringLiteral(".kmd")));
  QCOMPARE(s.app.com.KamokuName, s.app.com.CodeDir + QStringLiteral("/Kamoku3.kmd"));
  QVERIFY(!s.app.kamokuList.rows.isEmpty());
  QCOMPARE(QFileInfo(s.app.kamokuList.path).fileName().toLower(), QStringLiteral("kamoku3.kmd"));
}

void TestTitleDlg::emptyLedgerTypeIsRefused()
{
  Screen s;
  QVERIFY(s.ready());
  const int start = s.lg.ledgerType;
  s.host.answers.enqueue(mrYes);
  bool stayed = false;
  QVERIFY(s.inDialog<TTitleDlg>(QStringLiteral("SetTitle"), [&](TTitleDlg& d) {
    d.ExtGrid1->setCurrentCell(1, kNoteCount); // the last type has no name
    QVERIFY(d.ExtGrid1->source()->text(1, kNoteCount).isEmpty());
    QTest::mouseClick(d.OKButton, Qt::LeftButton);
    stayed = d.isVisible();
  }));
  QVERIFY(stayed);
  QVERIFY(s.host.texts().contains(LedgerTypesMsg::EmptyLedgerTypeName));
  QCOMPARE(s.lg.ledgerType, start);
}

void TestTitleDlg::listPathsOfAnotherTypeStayAsRead()
{
  Screen s;
  QVERIFY(s.ready());
  const int start = s.lg.ledgerType;
  const int other = start == 1 ? 2 : 1; // 0-based; a type without lists of its own
  NoteRec& n = s.app.notes[static_cast<size_t>(other)];
  n.useKamoku.clear();
  n.useTekiyou.clear();
  QVERIFY(WriteNoteTable(s.app.notes, s.app.dataFolder, s.host));
  const NoteRec read = n;
  const NoteRec current = s.app.notes[static_cast<size_t>(start)];
  QString shown;
  QVERIFY(s.inDialog<TTitleDlg>(QStringLiteral("SetTitle"), [&](TTitleDlg& d) {
    d.ExtGrid1->setCurrentCell(1, other + 1);
    shown = d.KamokuEdit->text();
    d.TitleEdits[7]->setFocus();
    d.TitleEdits[7]->selectAll();
    QTest::keyClicks(d.TitleEdits[7], QStringLiteral("Naiyou"));
    QTest::keyClick(d.TitleEdits[7], Qt::Key_Return);
    d.ExtGrid1->setFocus();
    d.ExtGrid1->setCurrentCell(1, start + 1);
    QTest::mouseClick(d.OKButton, Qt::LeftButton);
  }));
  QVERIFY2(shown.endsWith(u'/'), qPrintable(shown)); // the folder stood in for the empty path
  NoteTable file = DefaultNoteTable(QStringLiteral("/none"));
  QVERIFY(RereadNoteTable(file, s.app.dataFolder, s.host));
  const NoteRec& got = file[static_cast<size_t>(other)];
  QCOMPARE(got.tekiyouTxt, QStringLiteral("Naiyou"));
  QCOMPARE(got.useKamoku, read.useKamoku);
  QCOMPARE(got.useTekiyou, read.useTekiyou);
  QCOMPARE(file[static_cast<size_t>(start)].useKamoku, current.useKamoku);
  QCOMPARE(file[static_cast<size_t>(start)].useTekiyou, current.useTekiyou);
}

void TestTitleDlg::escapeInTheGridCancels()
{
  Screen s;
  QVERIFY(s.ready());
  const QString name = s.app.notes[static_cast<size_t>(s.lg.ledgerType)].TitleName;
  bool closed = false;
  int top = 0;
  QVERIFY(s.inDialog<TTitleDlg>(QStringLiteral("SetTitle"), [&](TTitleDlg& d) {
    top = d.ExtGrid1->TopRow();
    QTest::keyClicks(d.ExtGrid1, QStringLiteral("x"));
    QTest::keyClick(d.ExtGrid1, Qt::Key_Escape);
    closed = !d.isVisible();
  }));
  QCOMPARE(top, 1); // the current type is among the first rows: they stay in sight
  QVERIFY(closed);
  QCOMPARE(s.app.notes[static_cast<size_t>(s.lg.ledgerType)].TitleName, name); // the edit was dropped
}

void TestTitleDlg::columnTitlesRedrawTheTitleRow()
{
  Screen s;
  QVERIFY(s.ready());
  Com::setFlagAt(s.app.com.ComList, 25, u'0'); // no price and quantity
  s.lg.SaveOn = false;
  QStringList depositLabels;
  bool priceEnabled = true;
  QVERIFY(s.inDialog<TKoumokuDlg>(QStringLiteral("SetKoumoku"), [&](TKoumokuDlg& d) {
    QVERIFY(d.CashButton->isChecked());
    QCOMPARE(d.Edits[7]->text(), s.lg.cell(colTekiyou, 0).trimmed());
    priceEnabled = d.Edits[8]->isEnabled();
    d.Edits[7]->setText(QStringLiteral("内容"));
    d.DepositButton->click();
    depositLabels << d.Labels[10]->text() << d.Labels[11]->text();
    d.CashButton->click();
    QCOMPARE(d.Edits[7]->text(), QStringLiteral("内容")); // kept while the other side was shown
    QTest::mouseClick(d.OKButton, Qt::LeftButton);
  }));
  QVERIFY(!priceEnabled);
  QCOMPARE(depositLabels, (QStringList{QStringLiteral("預入れ金額"), QStringLiteral("払戻し金額")}));
  QCOMPARE(s.lg.cell(colTekiyou, 0).trimmed(), QStringLiteral("内容"));
  QVERIFY(s.lg.cell(colTekiyou, 0).startsWith(u' ')); // centred in its column
  QVERIFY(s.lg.SaveOn);
}

QTEST_MAIN(TestTitleDlg)
#include "tst_titledlg.moc"
