// The tool bar's pictures: every command that names one gets a picture that shows, and a disabled
// button shows it in grey.
#include <QImage>
#include <QPixmap>
#include <QStyleFactory>
#include <QtTest>

#include "app/commands.h"
#include "common/qt/toolicons.h"

namespace {

struct Ink {
  int drawn = 0;   // pixels not transparent
  int colored = 0; // of them, pixels that are not grey
};

Ink InkOf(const QIcon& icon, QIcon::Mode mode)
{
  const QImage img = icon.pixmap(QSize(24, 24), mode).toImage().convertToFormat(QImage::Format_ARGB32);
  Ink ink;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const QRgb p = img.pixel(x, y);
      if (qAlpha(p) < 128) continue;
      ++ink.drawn;
      if (std::max({qRed(p), qGreen(p), qBlue(p)}) - std::min({qRed(p), qGreen(p), qBlue(p)}) > 24) ++ink.colored;
    }
  return ink;
}

} // namespace

class TestToolIcons : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void everyToolCommandShowsAPicture()
  {
    int tools = 0;
    for (const CommandDef& c : LedgerCommands()) {
      if (c.toolIcon.isEmpty()) continue;
      ++tools;
      const QIcon icon = ToolIcon(c.toolIcon);
      QVERIFY2(!icon.isNull(), qPrintable(c.name + QStringLiteral(": no picture named ") + c.toolIcon));
      const Ink normal = InkOf(icon, QIcon::Normal);
      const Ink disabled = InkOf(icon, QIcon::Disabled);
      // A picture covers a fair part of its square and keeps its shape when disabled.
      QVERIFY2(normal.drawn > 24 * 24 / 8, qPrintable(c.name));
      QCOMPARE(disabled.drawn, normal.drawn);
      QVERIFY2(disabled.colored == 0, qPrintable(c.name));
      QVERIFY2(icon.pixmap(24, QIcon::Disabled).toImage() != icon.pixmap(24, QIcon::Normal).toImage(), qPrintable(c.name));
    }
    QVERIFY(tools > 0);
  }

  void unknownNamesGiveNoPicture()
  {
    QVERIFY(ToolIcon(QString()).isNull());
    QVERIFY(ToolIcon(QStringLiteral("SP_FileIcon")).isNull());
  }

  void overflowButtonsUseThePrograms()
  {
    // The style keeps the desktop's look and gives the bars' overflow buttons drawn pictures.
    ToolStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
    QCOMPARE(style.baseStyle()->name().toLower(), QStringLiteral("fusion"));
    for (auto sp : {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
      const QIcon icon = style.standardIcon(sp);
      QVERIFY(!icon.isNull());
      QCOMPARE(icon.pixmap(24).toImage(), ToolIcon(sp == QStyle::SP_ToolBarHorizontalExtensionButton ? QStringLiteral("more")
                                                                                                   : QStringLiteral("more-down"))
                                              .pixmap(24)
                                              .toImage());
      QVERIFY(InkOf(icon, QIcon::Normal).drawn > 24);
    }
    QVERIFY(!style.standardIcon(QStyle::SP_DialogOkButton).isNull()); // the rest from the desktop's style
  }

  void sharpAtDoubleScale()
  {
    // Drawn for the scale asked, not a small picture blown up.
    const QPixmap pm = ToolIcon(QStringLiteral("save")).pixmap(QSize(24, 24), 2.0);
    QCOMPARE(pm.size(), QSize(48, 48));
    QCOMPARE(pm.devicePixelRatio(), 2.0);
    // The picture fills the square as it does at scale 1, not its top left quarter.
    const QImage img = pm.toImage();
    QVERIFY(qAlpha(img.pixel(40, 40)) > 128);
  }
};

QTEST_MAIN(TestToolIcons)
#include "tst_toolicons.moc"
