#pragma once
// The program-wide settings record, persisted line by line in ZedaVad.ini.
#include "version.h" // kVersionString, kVersionNumber (gVersion after start-up)
#include <QString>
#include <array>
#include <cstdint>

struct Com {
  int ymdWd = 76;
  int kamokuWd = 91;
  int tekiyouWd = 210;
  int inkinWd = 90;
  int outkinWd = 90;
  int zanWd = 90;
  int StartRow = 1;
  int gVersion = 193;
  int kcodeWd = 41;
  int tcodeWd = 41;
  int dmyint4 = 0;
  int dmyint5 = 0;
  std::int64_t dmyCur = 0; // currency, ×10000
  QString ComList = QStringLiteral("11000000000010000002000000000");
  QString ShowList = QStringLiteral("00000000020000000000000000000");
  QString PathName;
  QString DataDir;
  QString PaperName = QStringLiteral("A4");
  QString reserved19;
  QString CodeDir;
  QString KamokuName;
  QString TekiyouName;
  QString useKouzaName;
  QString DepoKind = QStringLiteral("普通預金");
  std::array<QString, 4> BfileName;
  std::uint8_t CellPixels = 0;
  QString FoName;
  int FoSize = 0;
  std::uint8_t FoStyle = 0;
  int FoColor = 0;
  int bakTime = 20;
  std::int64_t dmyfont = 0; // currency, ×10000
  QString BankPathName;
  QString BankDir;
  QString pUserCode;
  QString pUserName;
  QString pSectCode;
  QString pSectionName;
  QString pKoujiNum;
  int xMoveT = 0, yMoveT = 0;
  int xMove607 = 0, yMove607 = 0;
  int xMove461 = 0, yMove461 = 0;
  QString ynkKamoku = QStringLiteral("現金");
  QString ynkTekiyou = QStringLiteral("現金出納帳より");
  QString yskKamoku = QStringLiteral("現金");
  QString yskTekiyou = QStringLiteral("現金出納帳へ");
  int ToolBar1Col = 0, ToolBar1Row = 0, ToolBar2Col = 0, ToolBar2Row = 1;
  int hintTime = 15;
  int xMoveY = 0, yMoveY = 0;
  int xMove577 = 0, yMove577 = 0;
  int hcodeWd = 91;
  int bcodeWd = 41;
  QString prtFoName;
  int memoWd = 91;
  int xMove773 = 0, yMove773 = 0;
  QString prtPapName = QStringLiteral("A4");
  int papNumber = 9;
  int BoxLineWidth = 2;
  int BoxRound = 0;
  QString saveYear;
  int xMoveC = 0, yMoveC = 0;
  int teikaWd = -1;
  int sryouWd = -1;
  std::uint8_t multiMark = 0;
  std::uint8_t calcOutput = 0;
  int iLineWidth = 1;
  std::array<QString, 16> UserColor = DefaultUserColors();
  int LineColor = 0;
  int TitleColor = 16309983;
  int sRowColor = 16309983;
  int pRowColor = 16642802;
  QString jpNengou = QStringLiteral("令和");
  int jpSeireki = 2018;
  int kmkLeft = 0, kmkTop = 0, kmkWidth = 268, kmkHeight = 487;
  int tekLeft = 0, tekTop = 0, tekWidth = 0, tekHeight = 0;
  int sectWd = 91;
  int mainLeft = 0, mainTop = 0, mainWidth = 0, mainHeight = 0;
  int PapLMergin = 15, PapTMergin = 20, PapBMergin = 20;
  int xMove465 = 0, yMove465 = 0;
  int markWd = 40;
  int seirekiWd = 90;
  int jpToday = 20190501;
  int xMove32 = 0, yMove32 = 0;
  int PrintFormLeft = 1, PrintFormTop = 1, PrintFormWidth = 980, PrintFormHeight = 800;

  static std::array<QString, 16> DefaultUserColors();

  bool operator==(const Com&) const = default;

  // One character of a flag string, 1-based; '0' where the string is shorter.
  static QChar flagAt(const QString& list, int pos);
  static void setFlagAt(QString& list, int pos, QChar c);

  // ComList positions.
  QChar useWareki() const { return flagAt(ComList, 1); }
  QChar saveBackup() const { return flagAt(ComList, 2); }
  QChar listShow() const { return flagAt(ComList, 3); }
  QChar autoBackup() const { return flagAt(ComList, 4); }
  QChar autoBackupMode() const { return flagAt(ComList, 5); }
  QChar inputMode() const { return flagAt(ComList, 6); }
  QChar cursorSelect() const { return flagAt(ComList, 7); }
  QChar prtColWidth() const { return flagAt(ComList, 8); }
  QChar prevCarryMode() const { return flagAt(ComList, 9); }
  QChar closingMode() const { return flagAt(ComList, 10); }
  QChar prtTitleMode() const { return flagAt(ComList, 11); }
  QChar kcodeOff() const { return flagAt(ComList, 12); }
  QChar tcodeOff() const { return flagAt(ComList, 13); }
  QChar ynkMode() const { return flagAt(ComList, 14); }
  QChar yskMode() const { return flagAt(ComList, 15); }
  QChar useDecimal() const { return flagAt(ComList, 16); }
  QChar prtRowNo() const { return flagAt(ComList, 17); }
  QChar prtMonthLabel() const { return flagAt(ComList, 18); }
  QChar prtOverTotal() const { return flagAt(ComList, 19); }
  QChar a4LastRow() const { return flagAt(ComList, 20); }
  QChar useMemo() const { return flagAt(ComList, 21); }
  QChar mdOnly() const { return flagAt(ComList, 22); }
  QChar hideMark() const { return flagAt(ComList, 23); }
  QChar rowColor() const { return flagAt(ComList, 24); }
  QChar useCalc() const { return flagAt(ComList, 25); }
  QChar monoPrint() const { return flagAt(ComList, 26); }
  QChar zanInAll() const { return flagAt(ComList, 27); }
  QChar bugyoTaxOut() const { return flagAt(ComList, 28); }
  QChar kmkByUse() const { return flagAt(ComList, 29); }

  // ShowList positions.
  QChar noAdjustHelp() const { return flagAt(ShowList, 1); }
  QChar guideState() const { return flagAt(ShowList, 2); }
  QChar printTested() const { return flagAt(ShowList, 3); }
  QChar tekByUse() const { return flagAt(ShowList, 4); }
  QChar useSect() const { return flagAt(ShowList, 5); }
  QChar localPrinter() const { return flagAt(ShowList, 6); }
  QChar zanInKamoku() const { return flagAt(ShowList, 7); }
  QChar kuriInAll() const { return flagAt(ShowList, 8); }
  QChar previewFit() const { return flagAt(ShowList, 9); }
  QChar gridStyle() const { return flagAt(ShowList, 10); }
  QChar hideSeireki() const { return flagAt(ShowList, 11); }
  QChar noFirstRowInMonth() const { return flagAt(ShowList, 12); }
  QChar fontWhole() const { return flagAt(ShowList, 13); }
  QChar noOcrZoomWarn() const { return flagAt(ShowList, 14); }

  // ComList / ShowList positions by name, for setters: Com::setFlagAt(com.ComList, kMdOnly, u'1').
  enum ComPos {
    kUseWareki = 1, kSaveBackup, kListShow, kAutoBackup, kAutoBackupMode, kInputMode, kCursorSelect,
    kPrtColWidth, kPrevCarryMode, kClosingMode, kPrtTitleMode, kKcodeOff, kTcodeOff, kYnkMode, kYskMode,
    kUseDecimal, kPrtRowNo, kPrtMonthLabel, kPrtOverTotal, kA4LastRow, kUseMemo, kMdOnly, kHideMark,
    kRowColor, kUseCalc, kMonoPrint, kZanInAll, kBugyoTaxOut, kKmkByUse
  };
  enum ShowPos {
    kNoAdjustHelp = 1, kGuideState, kPrintTested, kTekByUse, kUseSect, kLocalPrinter, kZanInKamoku,
    kKuriInAll, kPreviewFit, kGridStyle, kHideSeireki, kNoFirstRowInMonth, kFontWhole, kNoOcrZoomWarn
  };
};

