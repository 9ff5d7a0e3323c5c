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
  int StartRow = 1; // the ledger grid's top row when the settings were last written
  int gVersion = 193; // version number of the program that wrote the file
  int kcodeWd = 41;
  int tcodeWd = 41;
  int dmyint4 = 0;
  int dmyint5 = 0;
  std::int64_t dmyCur = 0; // currency, ×10000
  QString ComList = QStringLiteral("11000000000010000002000000000"); // option flags (ComPos)
  QString ShowList = QStringLiteral("00000000020000000000000000000"); // more option flags (ShowPos)
  QString PathName; // the cash book last opened (full path)
  QString DataDir;  // folder cash books are opened from and saved in (ViraDad)
  QString PaperName = QStringLiteral("A4");
  QString reserved19;
  QString CodeDir;  // folder of the subject and description lists (DuzeDive)
  QString KamokuName;  // the subject list in use (.kmd)
  QString TekiyouName; // the description list in use (.tkd)
  QString useKouzaName; // the bank account last chosen in the account box
  QString DepoKind = QStringLiteral("普通預金"); // the deposit kind last chosen
  std::array<QString, 4> BfileName; // the file history, newest first
  std::uint8_t CellPixels = 0; // the grid's row height; 0: from the font
  QString FoName; // the ledger grid's font
  int FoSize = 0;
  std::uint8_t FoStyle = 0;
  int FoColor = 0;
  int bakTime = 20; // automatic backup after this many idle minutes (or seconds: ComList 5)
  std::int64_t dmyfont = 0; // currency, ×10000
  QString BankPathName; // the deposit book last opened (full path)
  QString BankDir;      // folder of the deposit books (BankBox)
  QString pUserCode;
  QString pUserName;
  QString pSectCode;
  QString pSectionName;
  QString pKoujiNum;
  int xMoveT = 0, yMoveT = 0;
  int xMove607 = 0, yMove607 = 0;
  int xMove461 = 0, yMove461 = 0;
  QString ynkKamoku = QStringLiteral("現金"); // 預金: subject and description of cash paid in
  QString ynkTekiyou = QStringLiteral("現金出納帳より");
  QString yskKamoku = QStringLiteral("現金"); // 出金: subject and description of a withdrawal to cash
  QString yskTekiyou = QStringLiteral("現金出納帳へ");
  int ToolBar1Col = 0, ToolBar1Row = 0, ToolBar2Col = 0, ToolBar2Row = 1;
  int hintTime = 15; // idle seconds before the start guide
  int xMoveY = 0, yMoveY = 0;
  int xMove577 = 0, yMove577 = 0;
  int hcodeWd = 91;
  int bcodeWd = 41;
  QString prtFoName; // the print font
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
  std::uint8_t multiMark = 0;  // price/quantity formula: 0 ×, 1 ÷, 2 ＋, 3 －
  std::uint8_t calcOutput = 0; // its result goes to 0: the expense column, else the income column
  int iLineWidth = 1;
  std::array<QString, 16> UserColor = DefaultUserColors();
  int LineColor = 0;
  int TitleColor = 16309983;
  int sRowColor = 16309983;
  int pRowColor = 16642802;
  QString jpNengou = QStringLiteral("令和"); // 年号: the current era's name
  int jpSeireki = 2018; // 西暦: the Western year before its year 1
  int kmkLeft = 0, kmkTop = 0, kmkWidth = 268, kmkHeight = 487;
  int tekLeft = 0, tekTop = 0, tekWidth = 0, tekHeight = 0;
  int sectWd = 91;
  int mainLeft = 0, mainTop = 0, mainWidth = 0, mainHeight = 0;
  int PapLMergin = 15, PapTMergin = 20, PapBMergin = 20;
  int xMove465 = 0, yMove465 = 0;
  int markWd = 40;
  int seirekiWd = 90;
  int jpToday = 20190501; // its first day, yyyymmdd
  int xMove32 = 0, yMove32 = 0;
  int PrintFormLeft = 1, PrintFormTop = 1, PrintFormWidth = 980, PrintFormHeight = 800;

  static std::array<QString, 16> DefaultUserColors();

  bool operator==(const Com&) const = default;

  // One character of a flag string, 1-based; '0' where the string is shorter.
  static QChar flagAt(const QString& list, int pos);
  static void setFlagAt(QString& list, int pos, QChar c);

  // ComList positions.
  QChar useWareki() const { return flagAt(ComList, kUseWareki); }
  QChar saveBackup() const { return flagAt(ComList, kSaveBackup); }
  QChar listShow() const { return flagAt(ComList, kListShow); }
  QChar autoBackup() const { return flagAt(ComList, kAutoBackup); }
  QChar autoBackupMode() const { return flagAt(ComList, kAutoBackupMode); }
  QChar inputMode() const { return flagAt(ComList, kInputMode); }
  QChar cursorSelect() const { return flagAt(ComList, kCursorSelect); }
  QChar prtColWidth() const { return flagAt(ComList, kPrtColWidth); }
  QChar prevCarryMode() const { return flagAt(ComList, kPrevCarryMode); }
  QChar closingMode() const { return flagAt(ComList, kClosingMode); }
  QChar prtTitleMode() const { return flagAt(ComList, kPrtTitleMode); }
  QChar kcodeOff() const { return flagAt(ComList, kKcodeOff); }
  QChar tcodeOff() const { return flagAt(ComList, kTcodeOff); }
  QChar ynkMode() const { return flagAt(ComList, kYnkMode); }
  QChar yskMode() const { return flagAt(ComList, kYskMode); }
  QChar useDecimal() const { return flagAt(ComList, kUseDecimal); }
  QChar prtRowNo() const { return flagAt(ComList, kPrtRowNo); }
  QChar prtMonthLabel() const { return flagAt(ComList, kPrtMonthLabel); }
  QChar prtOverTotal() const { return flagAt(ComList, kPrtOverTotal); }
  QChar a4LastRow() const { return flagAt(ComList, kA4LastRow); }
  QChar useMemo() const { return flagAt(ComList, kUseMemo); }
  QChar mdOnly() const { return flagAt(ComList, kMdOnly); }
  QChar hideMark() const { return flagAt(ComList, kHideMark); }
  QChar rowColor() const { return flagAt(ComList, kRowColor); }
  QChar useCalc() const { return flagAt(ComList, kUseCalc); }
  QChar monoPrint() const { return flagAt(ComList, kMonoPrint); }
  QChar zanInAll() const { return flagAt(ComList, kZanInAll); }
  QChar bugyoTaxOut() const { return flagAt(ComList, kBugyoTaxOut); }
  QChar kmkByUse() const { return flagAt(ComList, kKmkByUse); }

  // ShowList positions.
  QChar noAdjustHelp() const { return flagAt(ShowList, kNoAdjustHelp); }
  QChar guideState() const { return flagAt(ShowList, kGuideState); }
  QChar printTested() const { return flagAt(ShowList, kPrintTested); }
  QChar tekByUse() const { return flagAt(ShowList, kTekByUse); }
  QChar useSect() const { return flagAt(ShowList, kUseSect); }
  QChar localPrinter() const { return flagAt(ShowList, kLocalPrinter); }
  QChar zanInKamoku() const { return flagAt(ShowList, kZanInKamoku); }
  QChar kuriInAll() const { return flagAt(ShowList, kKuriInAll); }
  QChar previewFit() const { return flagAt(ShowList, kPreviewFit); }
  QChar gridStyle() const { return flagAt(ShowList, kGridStyle); }
  QChar hideSeireki() const { return flagAt(ShowList, kHideSeireki); }
  QChar noFirstRowInMonth() const { return flagAt(ShowList, kNoFirstRowInMonth); }
  QChar fontWhole() const { return flagAt(ShowList, kFontWhole); }
  QChar noOcrZoomWarn() const { return flagAt(ShowList, kNoOcrZoomWarn); }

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

