// The analysis dialogs on the real widgets: what they open with, the checks on OK with their
// messages in the program's message box, Enter in the date fields, the choice they give back.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "analysis/analysis_messages.h"
#include "analysis/qt/fileseldlg.h"
#include "analysis/qt/replacedlg.h"
#include "analysis/qt/serchdlg.h"
#include "analysis/qt/serchymddlg.h"
#include "analysis/replace.h"
#include "analysis/tables.h"
#include "common/qt/okcanceldlg.h"
#include "modal_answer.h"

namespace {

// Presses OK; a refusal's message box is read and closed. Returns its text (empty: none shown).
template <typename Dialog>
QString PressOk(Dialog& dlg)
{
  // The watcher reads the box text and clicks its OK. answered tells whether a wait is still
  // needed, since an accepted dialog shows no box.
  QString shown;
  bool answered = false;
  const WhenShown<TOKCancelDlg> answer([&](TOKCancelDlg* box) {
    shown = box->Label1->text();
    answered = true;
    box->OKButton->click();
  });
  dlg.OKButton->click();
  // Only when no box appeared is the 300 ms wait taken, so an empty result means nothing was shown
  // in that time.
  if (!answered) QTest::qWait(300); // a box would have been shown by now
  // Line breaks and blanks are dropped so the text compares equal to Plain(message).
  return shown.simplified().remove(u' ');
}

// Japanese text as an input method hands it over.
void Commit(QWidget* w, const QString& text)
{
  // The whole string arrives as one input-method commit, with no key events.
  QInputMethodEvent e;
  e.setCommitString(text);
  QApplication::sendEvent(w, &e);
}

// Carriage returns become spaces, whitespace is collapsed, then every space goes: "A\r B" gives
// "AB".
QString Plain(const QString& message) { return QString(message).replace(u'\r', u' ').simplified().remove(u' '); }

QStringList LabelsOf(const QWidget* w)
{
  QStringList out;
  // findChildren searches recursively, so labels inside group boxes are included.
  for (const QLabel* l : w->findChildren<QLabel*>()) out << l->text();
  return out;
}

} // namespace

class TestAnalysisDialogs : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void dateRangeChecks_data();
  void dateRangeChecks();
  void dateFieldsTakeDigitsAndEnterMovesOn();
  void dateExampleFollowsTheDateForm();
  void searchDialogOpensWithItsText();
  void fileSelectionGivesListOrder();
  void replaceDialogOpensWithHistories();
  void replaceChecks_data();
  void replaceChecks();
};

void TestAnalysisDialogs::dateRangeChecks_data()
{
  QTest::addColumn<bool>("mdOnly");
  QTest::addColumn<QString>("start");
  QTest::addColumn<QString>("end");
  QTest::addColumn<QString>("message"); // empty: accepted
  QTest::newRow("start empty") << false << "" << "280531" << AnalysisMsg::DateStartEmpty;
  QTest::newRow("end empty") << false << "280501" << "" << AnalysisMsg::DateEndEmpty;
  // With both fields empty, only the start message appears, because the start is checked first.
  QTest::newRow("both empty: the start first") << false << "" << "" << AnalysisMsg::DateStartEmpty;
  QTest::newRow("start short") << false << "2805" << "280531" << AnalysisMsg::DateStartShort6;
  QTest::newRow("end short") << false << "280501" << "28053" << AnalysisMsg::DateEndShort6;
  // In month-and-day mode the short messages ask for four digits instead of six.
  QTest::newRow("month and day, start short") << true << "051" << "0531" << AnalysisMsg::DateStartShort4;
  QTest::newRow("month and day, end short") << true << "0501" << "053" << AnalysisMsg::DateEndShort4;
  QTest::newRow("era dates") << false << "280501" << "280531" << QString();
  // Six and eight digits both pass in full-date mode.
  QTest::newRow("Western dates") << false << "20160501" << "20160531" << QString();
  QTest::newRow("month and day") << true << "0501" << "0531" << QString();
}

void TestAnalysisDialogs::dateRangeChecks()
{
  QFETCH(bool, mdOnly);
  QFETCH(QString, start);
  QFETCH(QString, end);
  QFETCH(QString, message);
  // The check is handed to the dialog as a function; here it is CheckDateRange with the same
  // mdOnly as the dialog's form.
  TSerchYmdDlg dlg(mdOnly, [mdOnly](const DateRangeTexts& r) { return CheckDateRange(r, mdOnly); }, QFont());
  dlg.show();
  QVERIFY(QTest::qWaitForWindowExposed(&dlg));
  QTest::keyClicks(dlg.startEdit, start);
  QTest::keyClicks(dlg.endEdit, end);
  QCOMPARE(PressOk(dlg), Plain(message));
  // A refusal leaves the dialog visible and an acceptance hides it, so visibility must match
  // whether a message was expected.
  QCOMPARE(dlg.isVisible(), !message.isEmpty()); // a refusal keeps the dialog open
  if (message.isEmpty()) {
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(dlg.texts().start, start);
    QCOMPARE(dlg.texts().end, end);
  }
}

void TestAnalysisDialogs::dateFieldsTakeDigitsAndEnterMovesOn()
{
  TSerchYmdDlg dlg(false, [](const DateRangeTexts& r) { return CheckDateRange(r, false); }, QFont());
  dlg.show();
  QVERIFY(QTest::qWaitForWindowActive(&dlg));
  QTRY_VERIFY(dlg.startEdit->hasFocus());
  // The letter and the hyphen are dropped as they are typed, leaving the six digits.
  QTest::keyClicks(dlg.startEdit, QStringLiteral("28a05-01"));
  QCOMPARE(dlg.startEdit->text(), QStringLiteral("280501")); // a number field
  QTest::keyClick(dlg.startEdit, Qt::Key_Return);
  QVERIFY(dlg.isVisible()); // Enter in the first field only moves on
  QVERIFY(dlg.endEdit->hasFocus());
  QTest::keyClicks(dlg.endEdit, QStringLiteral("123456789"));
  QCOMPARE(dlg.endEdit->text(), QStringLiteral("12345678")); // eight digits at most
  dlg.endEdit->setText(QStringLiteral("280531"));
  // Enter in the second field runs the same check as OK, and the valid range is accepted.
  QTest::keyClick(dlg.endEdit, Qt::Key_Return); // presses OK
  QCOMPARE(dlg.result(), int(QDialog::Accepted));
  QCOMPARE(dlg.texts().end, QStringLiteral("280531"));

  // Enter in the second field with the first still empty is refused like OK.
  TSerchYmdDlg empty(false, [](const DateRangeTexts& r) { return CheckDateRange(r, false); }, QFont());
  empty.show();
  QVERIFY(QTest::qWaitForWindowActive(&empty));
  QString shown;
  // The watcher must exist before Enter is pressed so that it is in place when the box opens.
  const WhenShown<TOKCancelDlg> answer([&](TOKCancelDlg* box) {
    shown = box->Label1->text();
    box->OKButton->click();
  });
  empty.endEdit->setFocus();
  QTest::keyClicks(empty.endEdit, QStringLiteral("280531"));
  QTest::keyClick(empty.endEdit, Qt::Key_Return);
  // QTRY waits, since the box may be handled after the key click returns.
  QTRY_COMPARE(shown.simplified().remove(u' '), Plain(AnalysisMsg::DateStartEmpty));
  QVERIFY(empty.isVisible());
  // After the refusal, focus returns to the start field, the one the message is about.
  QTRY_COMPARE(empty.focusWidget(), empty.startEdit); // back to the field to correct
  // The window is activated again after the box closes so the following key clicks reach the start
  // field.
  empty.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&empty));
  QTest::keyClicks(empty.startEdit, QStringLiteral("2805"));
  // A fresh watcher for the second refusal; it overwrites the text captured before.
  const WhenShown<TOKCancelDlg> again([&](TOKCancelDlg* box) {
    shown = box->Label1->text();
    box->OKButton->click();
  });
  // With four digits in the start field, Enter there only moves on. Enter in the end field then
  // runs the check and gives the six-digit message.
  QTest::keyClick(empty.startEdit, Qt::Key_Return);
  QVERIFY(empty.endEdit->hasFocus());
  QTest::keyClick(empty.endEdit, Qt::Key_Return);
  QTRY_COMPARE(shown.simplified().remove(u' '), Plain(AnalysisMsg::DateStartShort6));
  QTRY_COMPARE(empty.focusWidget(), empty.startEdit);
}

void TestAnalysisDialogs::dateExampleFollowsTheDateForm()
{
  TSerchYmdDlg full(false, {}, QFont());
  QCOMPARE(full.windowTitle(), QStringLiteral("年月日別集計"));
  QCOMPARE(full.exampleBox->title(), QStringLiteral("年月日の入力例"));
  const QStringList fullLabels = LabelsOf(&full);
  QVERIFY(fullLabels.contains(QStringLiteral("和暦（令和８年５月２０日）．．．080520")));
  QVERIFY(fullLabels.contains(QStringLiteral("西暦（２０２６年１０月３日）．．．20261003")));
  // Each example is a form the dialog takes and means the date the ledger writes for its day.
  const QList<std::pair<QString, QString>> examples{{QStringLiteral("和暦"), QStringLiteral("08.05.20")},
                                                    {QStringLiteral("西暦"), QStringLiteral("2026.10.03")}};
  for (const auto& [form, ledgerDate] : examples) {
    // The two contains checks above guarantee that a label starting with each form exists.
    const QString label = *std::find_if(fullLabels.begin(), fullLabels.end(),
                                        [&form](const QString& l) { return l.startsWith(form); });
    // The digits follow the last full-width period, for example 080520 in the era example.
    const QString digits = label.mid(label.lastIndexOf(u'．') + 1);
    QCOMPARE(CheckDateRange(DateRangeTexts{digits, digits}, false), QString());
    // Each example must pass the check and equal DateNumber of the ledger date: 20261003 for
    // "2026.10.03".
    QCOMPARE(digits.toLongLong(), DateNumber(ledgerDate));
  }
  QVERIFY(fullLabels.contains(QStringLiteral("日から")));
  QVERIFY(fullLabels.contains(QStringLiteral("日までを集計します。")));
  TSerchYmdDlg md(true, {}, QFont());
  QCOMPARE(md.exampleBox->title(), QStringLiteral("月日の入力例"));
  QVERIFY(LabelsOf(&md).contains(QStringLiteral("５月２０日．．．0520")));
  // In month-and-day mode the full-date example is absent.
  QVERIFY(!LabelsOf(&md).contains(QStringLiteral("和暦（令和８年５月２０日）．．．080520")));
}

void TestAnalysisDialogs::searchDialogOpensWithItsText()
{
  TSerchDlg dlg(QStringLiteral("会費"));
  QCOMPARE(dlg.windowTitle(), QStringLiteral("摘要検索"));
  QVERIFY(LabelsOf(&dlg).contains(QStringLiteral("検索したい文字を入力して下さい。")));
  dlg.show();
  QVERIFY(QTest::qWaitForWindowActive(&dlg));
  QCOMPARE(dlg.Edit1->text(), QStringLiteral("会費"));
  // The opening text is selected: typing replaces it, Enter is OK.
  Commit(dlg.Edit1, QStringLiteral("出張"));
  QTest::keyClick(dlg.Edit1, Qt::Key_Return);
  QCOMPARE(dlg.result(), int(QDialog::Accepted));
  QCOMPARE(dlg.text(), QStringLiteral("出張"));
}

void TestAnalysisDialogs::fileSelectionGivesListOrder()
{
  const QStringList names = {QStringLiteral("普通預金"), QStringLiteral("定期預金"), QStringLiteral("郵便貯金")};
  TFileSelDlg dlg(names, QFont());
  QCOMPARE(dlg.windowTitle(), QStringLiteral("ファイル選択ダイアログ"));
  QCOMPARE(dlg.CheckBox1->text(), QStringLiteral("銀行間だけでの並べ替え"));
  QCOMPARE(dlg.HelpButton->text(), QStringLiteral("ヘルプ"));
  dlg.show();
  QVERIFY(QTest::qWaitForWindowExposed(&dlg));
  QCOMPARE(dlg.ListBox1->count(), 3);
  // Chosen by clicks, the last first: the books still come in list order.
  for (int i : {2, 0}) {
    const QRect r = dlg.ListBox1->visualItemRect(dlg.ListBox1->item(i));
    QTest::mouseClick(dlg.ListBox1->viewport(), Qt::LeftButton, {}, r.center());
  }
  dlg.CheckBox1->click();
  dlg.OKButton->click();
  QCOMPARE(dlg.result(), int(QDialog::Accepted));
  const FileSelection s = dlg.selection();
  QCOMPARE(s.names, (QStringList{QStringLiteral("普通預金"), QStringLiteral("郵便貯金")}));
  // The checkbox click turns on the banks-only choice in the result.
  QVERIFY(s.banksOnly);
}

void TestAnalysisDialogs::replaceDialogOpensWithHistories()
{
  ReplaceDialogData d;
  d.caption = ReplaceCaption(ReplaceScope::Tekiyou);
  d.searchHistory = {QStringLiteral("交通費"), QStringLiteral("会費")};
  d.replaceHistory = {QStringLiteral("旅費")};
  d.search = QStringLiteral("タクシー"); // the grid's selected text
  d.replacement = QStringLiteral("旅費");
  TReplaceDlg dlg(d, CheckReplaceTexts, QFont());
  QCOMPARE(dlg.windowTitle(), QStringLiteral("摘要の検索・置換"));
  // The opening search text becomes the current text but is not added to the history, so two
  // entries remain.
  QCOMPARE(dlg.SearchBox->count(), 2);
  QCOMPARE(dlg.SearchBox->itemText(1), QStringLiteral("会費"));
  QCOMPARE(dlg.SearchBox->currentText(), QStringLiteral("タクシー"));
  QCOMPARE(dlg.ReplaceBox->currentText(), QStringLiteral("旅費"));
  QVERIFY(dlg.FromCursor->isChecked()); // カーソル位置から by default
  QCOMPARE(dlg.FromTop->text(), QStringLiteral("ノートの先頭から"));
  QCOMPARE(dlg.HelpButton->text(), QStringLiteral("ヘルプ(&H)"));
  dlg.show();
  QVERIFY(QTest::qWaitForWindowActive(&dlg));
  // A history entry is picked from the list; Enter in the box does not add to the history.
  dlg.SearchBox->setCurrentIndex(1);
  // Typing appends to the replacement text, and the box still holds its single history entry.
  QTest::keyClick(dlg.ReplaceBox->lineEdit(), Qt::Key_A);
  QCOMPARE(dlg.ReplaceBox->count(), 1);
  dlg.FromTop->click();
  dlg.OKButton->click();
  QCOMPARE(dlg.result(), int(QDialog::Accepted));
  const ReplaceDialogData e = dlg.entered();
  QCOMPARE(e.search, QStringLiteral("会費"));
  QCOMPARE(e.replacement, QStringLiteral("旅費a"));
  QVERIFY(e.fromTop);
  // The dialog hands back its histories untouched.
  QCOMPARE(e.searchHistory, d.searchHistory); // the core updates the histories after OK
  QCOMPARE(e.caption, d.caption);
}

void TestAnalysisDialogs::replaceChecks_data()
{
  QTest::addColumn<QString>("search");
  QTest::addColumn<QString>("replacement");
  QTest::addColumn<QString>("message"); // empty: accepted
  QTest::newRow("empty search text") << "" << "旅費" << AnalysisMsg::SearchTextEmpty;
  // A character Shift-JIS cannot hold is refused, and the message names the whole replacement.
  QTest::newRow("replacement Shift-JIS cannot hold") << "会費" << "会費\u20AC" << AnalysisMsg::ReplacementNotShiftJis.arg(QStringLiteral("会費\u20AC"));
  // An empty replacement is accepted.
  QTest::newRow("empty replacement deletes") << "会費" << "" << QString();
  QTest::newRow("texts") << "会費" << "年会費" << QString();
}

void TestAnalysisDialogs::replaceChecks()
{
  QFETCH(QString, search);
  QFETCH(QString, replacement);
  QFETCH(QString, message);
  ReplaceDialogData d;
  d.caption = ReplaceCaption(ReplaceScope::All);
  TReplaceDlg dlg(d, CheckReplaceTexts, QFont());
  dlg.show();
  QVERIFY(QTest::qWaitForWindowExposed(&dlg));
  // setEditText puts text into the combo boxes directly, without key events and without touching
  // the histories.
  dlg.SearchBox->setEditText(search);
  dlg.ReplaceBox->setEditText(replacement);
  QCOMPARE(PressOk(dlg), Plain(message));
  QCOMPARE(dlg.isVisible(), !message.isEmpty());
}

// QTEST_MAIN supplies a main that creates the application object the widgets need and runs every
// slot.
QTEST_MAIN(TestAnalysisDialogs)
#include "tst_analysisdialogs.moc"
