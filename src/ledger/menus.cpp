#include "ledger/menus.h"

#include "ledger/rowedit.h"

MenuEnabled UpdateMenus(const Ledger& lg, const Com& com)
{
  MenuEnabled e;
  const LedgerMenus& m = lg.menus;
  const bool undo = HasUndo(lg);

  e.EditUndo1 = undo;
  e.EditCut1 = e.EditCopy1 = lg.SelectCellOk;

  e.Cash1 = lg.isDeposit();
  e.Deposit1 = !lg.isDeposit();

  e.KamokuList = lg.kno == colKamoku;
  e.TekiyouList = e.AddTekiyou = e.AddTekiyouPop = lg.kno == colTekiyou;

  e.KamokuSort = e.KamokuSortGY = e.ymdSort = m.Undo3 && m.Undo4;
  e.KamokuSerch = e.TekiyouSerch = e.ymdSerch = e.TSerch = e.kamokuAll = e.KamokuAllGY = m.Undo4;

  const QChar closing = com.closingMode();
  e.nKurikosi = closing == u'0';
  e.tukiGoukei = e.mTransfer = closing == u'1';
  e.hiGoukei = e.dTransfer = closing == u'2';
  e.MakeNewpage = closing == u'1' || closing == u'2';

  e.Undo3 = undo && (m.KamokuSort || m.ymdSort);
  e.Undo4 = undo && (m.KamokuSerch || m.TekiyouSerch || m.ymdSerch || m.TSerch || m.kamokuAll);
  e.UndoButton = undo;

  const bool cash = !lg.isDeposit();
  // A sorted or aggregated view is no book: no switching to another book, no transfers from it.
  const bool view = m.KamokuSort || !m.Undo4;
  if (view) e.Cash1 = e.Deposit1 = false;
  e.Delete1 = e.oldFileClear = e.BackupOpen = cash;
  e.SelLineAdd = e.SelLineAddButton = cash && !view;
  e.makeOutLine = e.makeOutLineButton = e.makeInLine = e.makeInLineButton = cash && !view;
  e.SetTitle = cash;
  e.yRenewal = !cash;
  return e;
}
