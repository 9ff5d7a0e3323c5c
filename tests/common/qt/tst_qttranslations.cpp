/*
 * Checks that once InstallQtJapanese has loaded Qt's own translations into the application, Qt's
 * built-in widgets show Japanese instead of English. initTestCase installs them once, before any
 * test runs; standardButtons builds one button box per data row and inspects its button's text;
 * fileDialog builds Qt's own file dialog and inspects its labels.
 */
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "common/qt/qttranslations.h"

namespace {

// At least one character beyond Latin-1: not Qt's English.
bool IsJapanese(const QString& text)
{
  // Any character above 0xff counts, so "キャンセル" passes and "Cancel" fails; an empty text gives
  // false.
  return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() > 0xff; });
}

} // namespace

// Qt's own dialogs speak Japanese once the program has loaded Qt's translations.
class TestQtTranslations : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void initTestCase();
  void standardButtons_data();
  void standardButtons();
  void fileDialog();
};

void TestQtTranslations::initTestCase()
{
  // Every later test depends on this; without the translation file the whole run stops here.
  QVERIFY2(InstallQtJapanese(*QCoreApplication::instance()),
           "qtbase_ja.qm is missing: scripts/install-deps.sh installs qt6-translations-l10n");
}

void TestQtTranslations::standardButtons_data()
{
  QTest::addColumn<int>("button");
  QTest::addColumn<QString>("english");
  QTest::newRow("Cancel") << int(QDialogButtonBox::Cancel) << QStringLiteral("Cancel");
  QTest::newRow("Open") << int(QDialogButtonBox::Open) << QStringLiteral("Open");
  QTest::newRow("Save") << int(QDialogButtonBox::Save) << QStringLiteral("Save");
  // Qt's English text for Yes keeps its shortcut ampersand, so the comparison must include it.
  QTest::newRow("Yes") << int(QDialogButtonBox::Yes) << QStringLiteral("&Yes");
}

void TestQtTranslations::standardButtons()
{
  QFETCH(int, button);
  QFETCH(QString, english);
  QDialogButtonBox box{QDialogButtonBox::StandardButton(button)};
  const QString text = box.button(QDialogButtonBox::StandardButton(button))->text();
  // Both conditions are needed: a text that merely differs from the English could still be
  // English.
  QVERIFY2(text != english && IsJapanese(text), qPrintable(text));
}

void TestQtTranslations::fileDialog()
{
  // Qt's own file dialog, the one that shows on a desktop without a platform dialog.
  QFileDialog d(nullptr, QStringLiteral("開く"));
  d.setOption(QFileDialog::DontUseNativeDialog);
  QStringList labels;
  // Every label's text is gathered so that a failure message shows all of them, joined by '|'.
  for (const QLabel* l : d.findChildren<QLabel*>()) labels << l->text();
  QVERIFY2(!labels.contains(QStringLiteral("Look in:")), qPrintable(labels.join(u'|')));
  QVERIFY2(!labels.contains(QStringLiteral("File &name:")), qPrintable(labels.join(u'|')));
  // Reject is the dialog's cancel button, so its text is checked alongside the three field labels.
  for (auto label : {QFileDialog::LookIn, QFileDialog::FileName, QFileDialog::FileType, QFileDialog::Reject})
    QVERIFY2(IsJapanese(d.labelText(label)), qPrintable(d.labelText(label)));
}

QTEST_MAIN(TestQtTranslations)
#include "tst_qttranslations.moc"
