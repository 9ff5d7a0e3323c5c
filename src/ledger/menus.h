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
  bool Cash1 = false;    // 現金出納帳
  bool Deposit1 = false; // 預金出納帳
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
  bool nKurikosi = false;   // 前年度繰越
  bool mTransfer = false;   // 前月繰越
  bool dTransfer = false;   // 前日繰越
  bool tukiGoukei = false;  // 月の合計・累計
  bool hiGoukei = false;    // 日の合計・累計
  bool MakeNewpage = false; // 次月の新ページを作成
  // Cash book only
  bool Delete1 = false;      // ファイル 削除(&D)
  bool oldFileClear = false; // ファイル履歴のクリア
  bool BackupOpen = false;   // バックアップの読込(&B)
  bool SelLineAdd = false;   // 指定行を預金へ預入(&I)
  bool SelLineAddButton = false;
  bool makeOutLine = false;  // 預金への預入(&G)
  bool makeOutLineButton = false;
  bool makeInLine = false;   // 預金からの払戻(&J)
  bool makeInLineButton = false;
  bool SetTitle = false; // 現金出納帳タイプの設定(&P)
  // Deposit book only
  bool yRenewal = false; // 預金出納帳の更新(&N)
};

MenuEnabled UpdateMenus(const Ledger& lg, const Com& com);
