/*
 * Tests whether a sort, search or table replaces the rows, and swaps in a book keeping the
 * screen's column formats.
 */
#include "ledger/ledger.h"

#include <utility>

bool Ledger::isDerivedView() const
{
  return menus.KamokuSort || menus.KamokuSerch || menus.TekiyouSerch || menus.ymdSerch || menus.kamokuAll ||
         !menus.Undo4;
}

void ShowBook(Ledger& lg, Book&& book)
{
  ColumnFormats fmt = std::move(lg.fmt);
  static_cast<Book&>(lg) = std::move(book);
  lg.fmt = std::move(fmt);
}
