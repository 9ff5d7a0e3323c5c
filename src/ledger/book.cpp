#include "ledger/book.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace {

constexpr std::size_t kHugePage = std::size_t(2) << 20;

constexpr std::size_t HugePagesFor(std::size_t bytes) { return (bytes + kHugePage - 1) & ~(kHugePage - 1); }

} // namespace

void* AllocateRowMemory(std::size_t bytes)
{
#ifdef __linux__
  if (bytes >= kHugePage) {
    // Aligned to a huge page, so that the system can use them from the first touch on.
    const std::size_t len = HugePagesFor(bytes);
    void* raw = ::mmap(nullptr, len + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t at = (start + kHugePage - 1) & ~(kHugePage - 1);
    if (at > start) ::munmap(raw, at - start);
    const std::uintptr_t tail = start + len + kHugePage - (at + len);
    if (tail > 0) ::munmap(reinterpret_cast<void*>(at + len), tail);
    ::madvise(reinterpret_cast<void*>(at), len, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(at);
  }
#endif
  return ::operator new(bytes);
}

void FreeRowMemory(void* p, std::size_t bytes) noexcept
{
#ifdef __linux__
  if (bytes >= kHugePage) {
    ::munmap(p, HugePagesFor(bytes));
    return;
  }
#endif
  ::operator delete(p);
}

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
  const qsizetype n = text.size();
  const qsizetype need = n + 1; // each text keeps its terminating null, as a QString does
  if (n == 0 || need > kBlockChars / 8) return text.toString();
  if (blockLeft_ < need) {
    releaseBlockRefs();
    textBlock_ = QString::DataPointer(QTypedArrayData<char16_t>::allocate(kBlockChars));
    if (textBlock_.isNull()) {
      blockLeft_ = 0;
      return text.toString();
    }
    blockLeft_ = textBlock_.freeSpaceAtEnd();
    // One reference for each cell the block can hold (two characters at least each), taken in one
    // step instead of an atomic step per cell.
    refsLeft_ = static_cast<int>(blockLeft_ / 2 + 1);
    textBlock_.d_ptr()->ref_.fetchAndAddRelaxed(refsLeft_);
  }
  char16_t* const at = textBlock_.data() + textBlock_.size;
  const char16_t* const from = text.utf16();
  std::memcpy(at, from, static_cast<size_t>(n) * sizeof(char16_t));
  at[n] = u'\0';
  textBlock_.size += need;
  blockLeft_ -= need;
  --refsLeft_; // the cell's own reference to the block, taken ahead
  return QString(QString::DataPointer(textBlock_.d_ptr(), at, n));
}

void Sheet::releaseBlockRefs() noexcept
{
  // The block's own reference (textBlock_) stays, so this never frees it.
  if (refsLeft_ > 0 && !textBlock_.isNull()) textBlock_.d_ptr()->ref_.fetchAndSubRelaxed(refsLeft_);
  refsLeft_ = 0;
}

Book::Book() { SetupLedgerGridFormats(fmt); }

Amount Book::amountAt(int col, int row) const
{
  return Amount::parse(ColumnFormats::CommaCut(cell(col, row)));
}

void Book::setAmountAt(int col, int row, Amount a)
{
  // What ShowNumGrid makes of a.toPlainText(), without the round trip through text.
  const ColumnFormats::Col fc = fmt.col(col);
  if (a.isZero() && !fc.showZero) cell(col, row).clear();
  else cell(col, row) = fc.comma ? a.toGroupedText(fc.decimals) : a.toPlainText();
}

void Book::numberRow(int row, bool inBlock)
{
  // Every row is numbered at each read and renumbering: the digits are made here, not through a
  // QString of their own.
  std::array<char16_t, 12> digits;
  auto at = digits.size();
  unsigned n = row < 0 ? 0u - static_cast<unsigned>(row) : static_cast<unsigned>(row);
  do {
    digits[--at] = static_cast<char16_t>(u'0' + n % 10);
    n /= 10;
  } while (n != 0);
  if (row < 0) digits[--at] = u'-';
  const QStringView text(digits.data() + at, static_cast<qsizetype>(digits.size() - at));
  const ColumnFormats::Col fc = fmt.col(colNo);
  if (row > 0 && !fc.comma) { // ShowNumGrid shows such a number as it is
    // A row that keeps its number (most of them after a sort or an insertion) keeps its text.
    QString& c = cell(colNo, row);
    if (c != text) c = inBlock ? sheet.sharedText(text) : text.toString();
    return;
  }
  bool err = false;
  Amount::TextBuffer buf;
  const QStringView shown = fmt.ShowNumGrid(colNo, text, fc.comma, &err, buf);
  cell(colNo, row) = inBlock ? sheet.sharedText(shown) : shown.toString();
}

void Book::renumberFrom(int row)
{
  for (int r = row < 1 ? 1 : row; r < sheet.rowCount(); ++r) numberRow(r);
}

void ClearLine(Book& lg, int row)
{
  LedgerRow& r = lg.sheet.row(row);
  for (QString& s : r) s.clear();
  r[colMark] = QStringLiteral(" ");
  lg.numberRow(row);
}

void CopyLine(Book& lg, int target, int source)
{
  lg.sheet.row(target) = lg.sheet.row(source);
}
