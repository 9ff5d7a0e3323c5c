/*
 * Tests message box layout and the dialog that shows it. LayoutMsgBox computes width, panel,
 * label, check box and button rectangles from text, kind, buttons and default; with FixedMetrics
 * kM every expected pixel can be worked out by hand. Real TOKCancelDlg windows are set up by
 * exMessageDlg2, shown with open() and checked for geometry, focus, pointer and result. The last
 * tests cover RemovableMountPoints and WholeDiskName.
 */
#include <QCheckBox>
#include <QCursor>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "common/qt/msgboxlayout.h"
#include "common/qt/okcanceldlg.h"
#include "common/qt/qthost.h"

class TestOKCancelDlg : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void windowWidth_data();
  void windowWidth();
  void buttonRow_data();
  void buttonRow();
  void captionsAndCheckBox_data();
  void captionsAndCheckBox();
  void panelGrowsWithLines();
  void wholeTextInSight_data();
  void wholeTextInSight();
  void fullStopNeverStartsALine();
  void shortMessageDialog();
  void yesNoFocusesNoAndPointer();
  void closeBoxAndEsc_data();
  void closeBoxAndEsc();
  void removableMounts();
  void wholeDiskNames_data();
  void wholeDiskNames();
};

// 8 pixels per half-width character, 16 per full-width one, lines 16 high.
static const FixedMetrics kM(8, 16);

void TestOKCancelDlg::windowWidth_data()
{
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("width");
  // icon 48 + spacer 8 are added to the longest line
  QTest::newRow("short") << "保存しました。" << 400;
  QTest::newRow("393 is still 400") << QString(42, u'a') << 400; // 336 + 56
  // 43 characters give 43 * 8 = 344, plus 56, plus 30, which is 430.
  QTest::newRow("394 widens") << QString(43, u'a') << 43 * 8 + 56 + 30;
  // Only the 30-character line counts: 240 + 56 is below 400.
  QTest::newRow("the longest line by characters decides") << QStringLiteral("ab\r") + QString(30, u'x') << 400;
  QTest::newRow("middle: width plus 30") << QString(50, u'a') << 50 * 8 + 56 + 30;
  // By the same sum 70 characters would give 646; the width stays at the designed 560.
  QTest::newRow("wide: the designed width") << QString(70, u'a') << 560;
}

void TestOKCancelDlg::windowWidth()
{
  QFETCH(QString, text);
  QFETCH(int, width);
  QCOMPARE(LayoutMsgBox(text, mkInfo, mbOK, mdOk, kM, true).width, width);
}

void TestOKCancelDlg::buttonRow_data()
{
  QTest::addColumn<int>("buttons");
  QTest::addColumn<QList<int>>("xs"); // left edges of OK, No, Cancel, All (-1: hidden)
  // OK is at least 78 wide; いいえ(N) 3*16+3*8+20 = 92; キャンセル 5*16+20 = 100
  QTest::newRow("OK alone centred") << int(mbOK) << QList<int>{161, -1, -1, -1};
  QTest::newRow("yes no: OK ends at half less 5") << int(mbYesNo) << QList<int>{117, 200, -1, -1};
  QTest::newRow("OK cancel") << int(mbOKCancel) << QList<int>{117, -1, 200, -1};
  QTest::newRow("yes no cancel: a third") << int(mbYesNoCancel) << QList<int>{50, 133, 133 + 92 + 5, -1};
  QTest::newRow("yes no cancel all: a quarter") << int(mbYesNoCancelAll) << QList<int>{17, 100, 197, 302};
}

void TestOKCancelDlg::buttonRow()
{
  QFETCH(int, buttons);
  QFETCH(QList<int>, xs);
  const MsgBoxLayout L = LayoutMsgBox(QStringLiteral("削除しますか？"), mkConfirm, buttons, mdOkYes, kM, true);
  for (int b = 0; b < 4; ++b) {
    const auto& btn = L.buttons[static_cast<size_t>(b)];
    QCOMPARE(btn.visible ? btn.rect.left() : -1, xs.at(b));
    // Each visible button is one 16-pixel line plus 10 high.
    if (btn.visible) QCOMPARE(btn.rect.height(), 16 + 10);
  }
}

void TestOKCancelDlg::captionsAndCheckBox_data()
{
  QTest::addColumn<int>("kind");
  QTest::addColumn<int>("buttons");
  QTest::addColumn<int>("def");
  QTest::addColumn<QString>("caption");
  QTest::addColumn<QString>("okCaption");
  QTest::addColumn<int>("okResult");
  QTest::addColumn<int>("focus");
  QTest::addColumn<bool>("check");
  QTest::newRow("warning") << int(mkWarning) << int(mbOK) << int(mdOk) << "警告" << "OK" << int(mrOk) << int(bOK) << false;
  QTest::newRow("error") << int(mkError) << int(mbOK) << int(mdOk) << "エラー" << "OK" << int(mrOk) << int(bOK) << false;
  QTest::newRow("information") << int(mkInfo) << int(mbOK) << int(mdOk) << "情報" << "OK" << int(mrOk) << int(bOK) << false;
  // Yes/no sets put はい(&Y) on the OK button, which still returns mrYes; focus goes to the button
  // the default names.
  QTest::newRow("confirmation, No default") << int(mkConfirm) << int(mbYesNo) << int(mdNo) << "確認" << "はい(&Y)"
                                            << int(mrYes) << int(bNo) << false;
  QTest::newRow("Cancel default") << int(mkConfirm) << int(mbYesNoCancel) << int(mdCancel) << "確認" << "はい(&Y)"
                                  << int(mrYes) << int(bCancel) << false;
  // With the check box the caption is ダイアログ rather than the kind's 警告.
  QTest::newRow("check box keeps the design caption") << int(mkWarning) << int(mbOK) << int(mdOkWithCheck)
                                                      << "ダイアログ" << "OK" << int(mrOk) << int(bOK) << true;
}

void TestOKCancelDlg::captionsAndCheckBox()
{
  QFETCH(int, kind);
  QFETCH(int, buttons);
  QFETCH(int, def);
  QFETCH(QString, caption);
  QFETCH(QString, okCaption);
  QFETCH(int, okResult);
  QFETCH(int, focus);
  QFETCH(bool, check);
  const MsgBoxLayout L = LayoutMsgBox(QStringLiteral("テスト"), kind, buttons, def, kM, true);
  QCOMPARE(L.caption, caption);
  QCOMPARE(L.buttons[bOK].caption, okCaption);
  QCOMPARE(L.buttons[bOK].result, okResult);
  QCOMPARE(L.focus, focus);
  QCOMPARE(L.checkVisible, check);
  // The buttons sit 12 pixels below the panel, or 42 with the check box, which sits 25 above them.
  // The window ends 20 below the buttons, and the +1 turns QRect's inclusive bottom into an edge.
  const int gap = check ? 42 : 12;
  QCOMPARE(L.buttons[bOK].rect.top(), L.panel.bottom() + 1 + gap);
  QCOMPARE(L.height, L.buttons[bOK].rect.bottom() + 1 + 20);
  if (check) QCOMPARE(L.checkBox.top(), L.buttons[bOK].rect.top() - 25);
}

void TestOKCancelDlg::panelGrowsWithLines()
{
  // one line counts two: the extra one is the empty first line
  const MsgBoxLayout one = LayoutMsgBox(QStringLiteral("abc"), mkInfo, mbOK, mdOk, kM, true);
  QCOMPARE(one.panel.height(), 2 * 16 + 20);
  // 800 pixels in the widest window's label of 560 - 68 = 492 take two label lines
  const MsgBoxLayout four = LayoutMsgBox(QStringLiteral("abc\r") + QString(100, u'a'), mkInfo, mbOK, mdOk, kM, true);
  // 100 characters are 800 pixels, plus 86 by the width rule, and the window gets 560.
  QCOMPARE(four.width, 560);
  QCOMPARE(four.panel.height(), 4 * 16 + 20);
}

void TestOKCancelDlg::wholeTextInSight_data()
{
  QTest::addColumn<QString>("text");
  QTest::newRow("empty lines between") << QStringLiteral(
      "3 行目の［科目名］が間違っています。\r\r科目名を正しく入力するには［科目名セル］をダブルクリックすると\r科目リストが表示されますからマウスで指定して下さい。\r\rまたは［科目名セル］を空白にするとこの警告は表示されません。");
  // 200 full-width characters are 3200 pixels and must wrap over several label lines.
  QTest::newRow("long lines broken") << QString(200, QChar(0x3042)) + QStringLiteral("\r最後の行");
  QTest::newRow("one line") << QStringLiteral("保存しました。");
}

// The label holds every line of the text, blank ones included, and the buttons stand below it.
void TestOKCancelDlg::wholeTextInSight()
{
  QFETCH(QString, text);
  for (const bool meiryo : {false, true}) {
    const MsgBoxLayout L = LayoutMsgBox(text, mkWarning, mbOK, mdOk, kM, meiryo);
    // Lines of labelText are separated by \r, so their count is the number of \r plus one, each
    // needing 16 pixels.
    const int lines = static_cast<int>(L.labelText.count(u'\r')) + 1;
    QVERIFY2(L.label.height() >= lines * 16, qPrintable(QStringLiteral("%1 lines in %2").arg(lines).arg(L.label.height())));
    QVERIFY(L.buttons[bOK].rect.top() > L.panel.bottom());
  }
  // The real dialog must give the label at least its preferred height, end the label above OK and
  // keep OK inside the window.
  TOKCancelDlg dlg;
  dlg.exMessageDlg2(text, mkWarning, mbOK, mdOk);
  // open() returns at once, unlike exec(), so the test can inspect the shown window and then
  // reject it itself.
  dlg.open();
  QVERIFY(QTest::qWaitForWindowExposed(&dlg));
  QVERIFY2(dlg.Label1->sizeHint().height() <= dlg.Label1->height(),
           qPrintable(QStringLiteral("%1 > %2").arg(dlg.Label1->sizeHint().height()).arg(dlg.Label1->height())));
  QVERIFY(dlg.Label1->mapTo(&dlg, QPoint(0, dlg.Label1->height())).y() <= dlg.OKButton->y());
  QVERIFY(dlg.OKButton->geometry().bottom() < dlg.height());
  dlg.reject();
}

void TestOKCancelDlg::fullStopNeverStartsALine()
{
  // The first line is the longest by characters and keeps the window at 400, so the label breaks
  // at 400 - 68 - 12 = 320 pixels: twenty full-width characters fill a line exactly.
  const QString first(30, u'a');
  const QString head(20, QChar(0x3042)); // あ…
  const MsgBoxLayout L = LayoutMsgBox(first + u'\r' + head + QStringLiteral("い。"), mkInfo, mbOK, mdOk, kM, true);
  QCOMPARE(L.width, 400);
  // Wrapping is written into labelText as an inserted \r, here before い, so that い and 。 start the
  // next line together.
  QCOMPARE(L.labelText, first + u'\r' + head + QStringLiteral("\rい。"));
  const MsgBoxLayout other = LayoutMsgBox(QStringLiteral("短い"), mkInfo, mbOK, mdOk, kM, false);
  QCOMPARE(other.labelText, QStringLiteral("\r短い")); // an empty first line unless メイリオ
}

void TestOKCancelDlg::shortMessageDialog()
{
  TOKCancelDlg dlg;
  dlg.exMessageDlg2(QStringLiteral("保存しました。"), mkInfo, mbOK, mdOk);
  dlg.open();
  QVERIFY(QTest::qWaitForWindowExposed(&dlg));
  QCOMPARE(dlg.width(), 400);
  QCOMPARE(dlg.windowTitle(), QStringLiteral("情報"));
  QVERIFY(dlg.OKButton->isVisible());
  QVERIFY(!dlg.NoButton->isVisible());
  QVERIFY(!dlg.CheckBox1->isVisible());
  const QRect ok = dlg.OKButton->geometry();
  // left + right + 1 is twice the button's centre, so it equals the width 400 when the button is
  // centred, within one pixel.
  QVERIFY(qAbs(ok.left() + ok.right() + 1 - 400) <= 1); // centred
  QTest::mouseClick(dlg.OKButton, Qt::LeftButton);
  QCOMPARE(dlg.result(), int(mrOk));
}

void TestOKCancelDlg::yesNoFocusesNoAndPointer()
{
  TOKCancelDlg dlg;
  dlg.exMessageDlg2(QStringLiteral("削除しますか？"), mkConfirm, mbYesNo, mdNo);
  dlg.open();
  // The test waits for an active window rather than only an exposed one, so the focus widget
  // checked below is the dialog's.
  QVERIFY(QTest::qWaitForWindowActive(&dlg));
  QCOMPARE(dlg.OKButton->text(), QStringLiteral("はい(&Y)"));
  QCOMPARE(dlg.NoButton->text(), QStringLiteral("いいえ(&N)"));
  QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(dlg.NoButton));
  // The pointer is expected 60 pixels right of No's left edge and 25 above the frame's bottom;
  // QTRY_COMPARE polls because the move may take effect later.
  const QPoint expected(dlg.NoButton->mapToGlobal(QPoint(60, 0)).x(), dlg.frameGeometry().bottom() - 25);
  QTRY_COMPARE(QCursor::pos(), expected);
  QTest::keyClick(dlg.NoButton, Qt::Key_Space);
  QCOMPARE(dlg.result(), int(mrNo));

  TOKCancelDlg yes;
  yes.exMessageDlg2(QStringLiteral("削除しますか？"), mkConfirm, mbYesNo, mdNo);
  yes.open();
  QTest::mouseClick(yes.OKButton, Qt::LeftButton);
  QCOMPARE(yes.result(), int(mrYes));
}

void TestOKCancelDlg::closeBoxAndEsc_data()
{
  QTest::addColumn<int>("buttons");
  QTest::addColumn<bool>("esc"); // Esc, else the close box
  QTest::addColumn<bool>("closed");
  QTest::addColumn<int>("result");
  // The close box answers mrCancel even without a Cancel button. Esc answers mrCancel when there
  // is one and mrOk on a lone OK, but it leaves a yes/no question open with QDialog's initial
  // result 0.
  QTest::newRow("close box of a question") << int(mbYesNo) << false << true << int(mrCancel);
  QTest::newRow("Esc answers キャンセル") << int(mbYesNoCancel) << true << true << int(mrCancel);
  QTest::newRow("Esc closes a lone OK") << int(mbOK) << true << true << int(mrOk);
  QTest::newRow("Esc does nothing to yes/no") << int(mbYesNo) << true << false << 0;
}

void TestOKCancelDlg::closeBoxAndEsc()
{
  QFETCH(int, buttons);
  QFETCH(bool, esc);
  QFETCH(bool, closed);
  QFETCH(int, result);
  TOKCancelDlg dlg;
  dlg.exMessageDlg2(QStringLiteral("終了しますか？"), mkConfirm, buttons, mdOkYes);
  dlg.open();
  QVERIFY(QTest::qWaitForWindowExposed(&dlg));
  if (esc) QTest::keyClick(&dlg, Qt::Key_Escape);
  else dlg.close();
  QCOMPARE(dlg.isVisible(), !closed);
  QCOMPARE(dlg.result(), result);
}

void TestOKCancelDlg::removableMounts()
{
  // Each mount line gives device, mount point, type and options, and the \040 in a mount point
  // must become a space. The predicate says which whole disks are removable, so sdb1 and mmcblk0p1
  // are kept through sdb and mmcblk0, in input order; sda2, proc and the mapper device are not.
  const QString mounts = QStringLiteral(
      "/dev/sda2 / ext4 rw 0 0\n"
      "proc /proc proc rw 0 0\n"
      "/dev/sdb1 /media/user/USB\\040STICK vfat rw 0 0\n"
      "/dev/mmcblk0p1 /media/user/SD vfat rw 0 0\n"
      "/dev/mapper/root /srv ext4 rw 0 0\n");
  const QStringList got = RemovableMountPoints(mounts, [](const QString& disk) {
    return disk == QStringLiteral("sdb") || disk == QStringLiteral("mmcblk0");
  });
  QCOMPARE(got, QStringList({QStringLiteral("/media/user/USB STICK"), QStringLiteral("/media/user/SD")}));
}

void TestOKCancelDlg::wholeDiskNames_data()
{
  QTest::addColumn<QString>("dev");
  QTest::addColumn<QString>("disk");
  // The trailing partition number is dropped. Names ending in a digit, such as mmcblk0 and
  // nvme0n1, mark partitions with p, so without a p they are already whole.
  QTest::newRow("sd partition") << "sdb1" << "sdb";
  QTest::newRow("sd disk") << "sdc" << "sdc";
  QTest::newRow("mmc partition") << "mmcblk0p1" << "mmcblk0";
  QTest::newRow("nvme partition") << "nvme0n1p2" << "nvme0n1";
  QTest::newRow("nvme disk") << "nvme0n1" << "nvme0n1";
}

void TestOKCancelDlg::wholeDiskNames()
{
  QFETCH(QString, dev);
  QFETCH(QString, disk);
  QCOMPARE(WholeDiskName(dev), disk);
}

QTEST_MAIN(TestOKCancelDlg)
#include "tst_okcanceldlg.moc"
