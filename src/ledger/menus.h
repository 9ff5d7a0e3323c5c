#pragma once
// Which menu items and tool buttons of the ledger screen are enabled (UpdateMenus). The window
// reads the result when a menu opens; the rules live here so that tests reach them.
#include "ledger/ledger.h"
#include "settings/com.h"

struct MenuEnabled {
  // 編集
  bool EditUndo1 = false; // 元に戻す (action)
  bool EditCut1 = false;
  bool EditCopy1 = false;
  // 表示
  bool Cash1 = false;
  bool Deposit1 = false;
  bool KamokuList = false;    // 科目リスト(&K)
  bool TekiyouList = false;   // 摘要リスト(&T)
  bool AddTekiyou = false;    // 摘要リストへの追加登録
  bool AddTekiyouPop = false; // the same in the pop-up menu
  // データ
  bool KamokuSort = false;
  bool KamokuSortGY = false;
  bool ymdSort = false;
  bool KamokuSerch = false;
  bool TekiyouSerch = false;
  bool ymdSerch = false;
  bool TSerch = false;
  bool kamokuAll = false;
  bool KamokuAllGY = false;
  bool Undo3 = false;
  bool Undo4 = false;
  bool UndoButton = false; // the undo tool button
  // 更新
  bool nKurikosi = false;
  bool mTransfer = false;
  bool dTransfer = false;
  bool tukiGoukei = false;
  bool hiGoukei = false;
  bool MakeNewpage = false;
  // Cash book only
  bool Delete1 = false;      // ファイル 削除(&D)
  bool oldFileClear = false; // ファイル履歴のクリア
  bool BackupOpen = false;
  bool SelLineAdd = false;
  bool SelLineAddButton = false;
  bool makeOutLine = false;
  bool makeOutLineButton = false;
  bool makeInLine = false;
  bool makeInLineButton = false;
  bool SetTitle = false; // 現金出納帳タイプの設定(&P)
  // Deposit book only
  bool yRenewal = false; // 預金出納帳の更新(&N)
};

MenuEnabled UpdateMenus(const Ledger& lg, const Com& com);
