#pragma once
// Per-column number formats of a grid, column widths from lengths, and the display form of numbers.
// Widget-free: text is measured through TextMetrics so that tests measure with a fixed font.
#include <QString>
#include <array>
#include <vector>
#include <cstdint>

#include "common/amount.h"
#include "common/host.h"

class ColumnFormats {
public:
  static constexpr int kMaxFormatCols = 126;

  struct Col {
    std::uint8_t length = 0;
    std::uint8_t decimals = 0;
    bool numeric = false;
    bool minus = false;
    bool comma = false;
    bool showZero = false;
  };

  explicit ColumnFormats(int colCount = 5);

  // The six format lists. Assigning the same text again does nothing.
  void setColLenList(const QString& s);
  void setColDotList(const QString& s);
  void setColNumList(const QString& s);
  void setColMinusList(const QString& s);
  void setColCommaList(const QString& s);
  void setColShowZero(const QString& s);
  const QString& ColLenList() const { return lists_[0]; }

  // Configures all six lists at once, length list first as a layout does.
  void setLists(const QString& len, const QString& dot, const QString& num, const QString& minus,
                const QString& comma, const QString& showZero);

  // Column attributes by index; columns at 126 and above have none and read as plain text.
  Col col(int c) const;
  void setCol(int c, const Col& v);
  void setDecimals(int c, int d);
  void setNumeric(int c, bool on);
  void setComma(int c, bool on);
  void setShowZero(int c, bool on);

  int colCount() const { return static_cast<int>(widths_.size()); }
  void setColCount(int n);
  int colWidth(int c) const;
  void setColWidth(int c, int w);

  // Measures taken from the font; called when the grid is parented or its font changes.
  void setMetrics(const TextMetrics* m, int perInch);
  int mFontWidth() const { return mFontWidth_; }
  int RMRG() const { return rmrg_; }
  int SpaceWidth() const { return spaceWidth_; }
  int mPerInch() const { return perInch_; }

  QString ShowNumGrid(int ACol, const QString& S, bool sComma, bool* Err) const;
  // The same for text not yet held in a QString (a field of a file line).
  QString ShowNumGrid(int ACol, QStringView S, bool sComma, bool* Err) const;
  // The same again without a QString of its own: `S` itself, or the text made in `buf` (a null
  // view where ShowNumGrid gives a null string).
  QStringView ShowNumGrid(int ACol, QStringView S, bool sComma, bool* Err, Amount::TextBuffer& buf) const;
  static QString CommaCut(const QString& trgstr);
  // The text of a number while it is edited: integer part grouped in comma columns.
  QString EditDisplayForm(int c, const QString& t) const;

  int ChengeWidthSize(int uCol);
  QString mSetTitleWidht(int ACol, const QString& trg) const;

private:
  enum ListKind { kLen, kDot, kNum, kMinus, kComma, kZero };
  // ShowNumGrid: the text is shown as it is (AsIs) or as *made.
  enum class Shown { AsIs, Made };
  Shown showNum(int ACol, QStringView S, bool sComma, bool* Err, Amount::TextBuffer& buf, QStringView* made) const;
  void parseList(ListKind kind, const QString& s);
  void widthsFromLengths();
  int measure(const QString& s) const;
  int digitWidth() const; // whole pixels, at least 1

  std::array<QString, 6> lists_;
  std::array<Col, kMaxFormatCols> cols_{};
  std::vector<int> widths_;
  const TextMetrics* metrics_ = nullptr;
  int perInch_ = 96;
  int mFontWidth_ = 80000;
  int rmrg_ = 8;
  int spaceWidth_ = 8;
};

// A number is never drawn in part: what a cell shows for a number `textWidth` pixels wide when
// `room` pixels are free for it. When it does not fit, the overflow mark "###" stands in for it.
QString NumberOrOverflowMark(const QString& text, int textWidth, int room);
// Pixels free for a right-aligned number in a cell `cellWidth` wide that ends `rightIndent` pixels
// inside the cell's right edge; one pixel is kept free on the left.
inline int NumberRoom(int cellWidth, int rightIndent) { return cellWidth - rightIndent - 1; }
// Numbers of a grid's cells end this far inside the cell's right edge; owners drawing numbers
// themselves place them the same way.
constexpr int kGridNumberRightIndent = 6;

// The format lists of the ledger sheet and of its totals strip.
void SetupLedgerGridFormats(ColumnFormats& f);
void SetupTotalsStripFormats(ColumnFormats& f);
