#include "ledger/ledger.h"

#include <algorithm>

QStringList Sheet::rowList(int r) const
{
  QStringList l;
  l.reserve(kLedgerCols);
  for (const QString& s : row(r)) l.append(s);
  return l;
}

void Sheet::setRowList(int r, const QStringList& cells)
{
  LedgerRow& dst = row(r);
  for (int c = 0; c < kLedgerCols; ++c) dst[static_cast<size_t>(c)] = c < cells.size() ? cells.at(c) : QString();
}

QString Sheet::sharedText(QStringView text)
{
  // Blocks stay below the size the allocator maps on its own, so they come from the heap.
  constexpr qsizetype kBlockChars = 32 * 1024 - 32;
  const qsizetype need = text.size() + 1; // each text keeps its terminating null, as a QString does
  if (text.isEmpty() || need > kBlockChars / 8) return text.toString();
  if (textBlock_.freeSpaceAtEnd() < need) {
    textBlock_ = QString::DataPointer(QTypedArrayData<char16_t>::allocate(kBlockChars));
    if (textBlock_.isNull()) return text.toString();
  }
  char16_t* const at = textBlock_.data() + textBlock_.size;
  std::copy(text.utf16(), text.utf16() + text.size(), at);
  at[text.size()] = u'\0';
  textBlock_.size += need;
  QString::DataPointer cell(textBlock_); // one more reference to the block
  cell.setBegin(at);
  cell.size = text.size();
  return QString(std::move(cell));
}

Ledger::Ledger() { SetupLedgerGridFormats(fmt); }

bool Ledger::isDerivedView() const
{
  return menus.KamokuSort || menus.KamokuSerch || menus.TekiyouSerch || menus.ymdSerch || menus.kamokuAll ||
         !menus.Undo4;
}

Amount Ledger::amountAt(int col, int row) const
{
  return Amount::parse(ColumnFormats::CommaCut(cell(col, row)));
}

void Ledger::setAmountAt(int col, int row, Amount a)
{
  // What ShowNumGrid makes of a.toPlainText(), without the round trip through text.
  const ColumnFormats::Col fc = fmt.col(col);
  if (a.isZero() && !fc.showZero) cell(col, row).clear();
  else cell(col, row) = fc.comma ? a.toGroupedText(fc.decimals) : a.toPlainText();
}

void Ledger::numberRow(int row)
{
  bool err = false;
  cell(colNo, row) = fmt.ShowNumGrid(colNo, QString::number(row), fmt.col(colNo).comma, &err);
}

void Ledger::renumberFrom(int row)
{
  for (int r = row < 1 ? 1 : row; r < sheet.rowCount(); ++r) numberRow(r);
}

void ClearLine(Ledger& lg, int row)
{
  LedgerRow& r = lg.sheet.row(row);
  for (QString& s : r) s.clear();
  r[colMark] = QStringLiteral(" ");
  lg.numberRow(row);
}

void CopyLine(Ledger& lg, int target, int source)
{
  lg.sheet.row(target) = lg.sheet.row(source);
}
