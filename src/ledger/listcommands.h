#pragma once
// The ledger screen's commands on the subject and description lists: the pick lists into the
// current row, the lookups on Enter, subject code auto-fill and description registration.
#include <QString>

#include "ledger/commandrow.h"
#include "lists/picklist.h"

struct Ledger;
struct Com;
class Host;

// 科目リスト(&K): the picked subject's code and name into columns 2 and 3 of the current row.
// True when something was picked.
bool KamokuListClick(Ledger& lg, LoadedList& kamoku, Com& com, const QString& kamokuPath, Host& host);
// 摘要リスト(&T): the picked description's code and text into columns 6 and 7; a description that
// names a loaded subject fills columns 2 (when the subject has a code) and 3 too.
bool TekiyouListClick(Ledger& lg, LoadedList& tekiyou, const LoadedList& kamoku, Com& com, const QString& tekiyouPath,
                      Host& host);

// Which window a mouse action on a ledger column opens (listShow: '0' double click, '1' single
// click, '2' none).
enum class ListOpen { None, Kamoku, Tekiyou, Calendar };
ListOpen ListForMouse(const Com& com, int col, bool doubleClick);

// Enter in the subject column with a row number n of the subject pick list (as ordered now): its
// code and name. True when the row changed.
bool KamokuNumberEnter(Ledger& lg, const LoadedList& kamoku, int row);
// Enter in the subject code column: the first loaded subject with that code gives the name; none:
// "見つかりません。" and the code emptied. Nothing for an empty code.
bool KcodeEnter(Ledger& lg, const LoadedList& kamoku, Host& host, int row);
// Enter in the description code or description column while the description is empty: the same by
// the description code.
bool TcodeEnter(Ledger& lg, const LoadedList& tekiyou, const Com& com, Host& host, int row);
// The lookup that Enter in `col` makes (columns 2, 3, 6, 7). True when the sheet changed.
bool ListLookupOnEnter(Ledger& lg, const LoadedList& kamoku, const LoadedList& tekiyou, const Com& com, Host& host,
                       int col, int row);

// 科目コード自動入力: asks first; every row whose subject is a loaded subject's name takes its code.
// True when it ran.
bool KamokuAuto(Ledger& lg, const LoadedList& kamoku, Host& host);

// 摘要リストへの追加登録: `selected` (the grid's selected text), else the current row's description,
// is appended to the loaded description list with the row's subject, and the list is written in
// its present order. A table not yet loaded from `tekiyouPath` is loaded first. True when it was
// added.
bool AddTekiyou(const Ledger& lg, LoadedList& tekiyou, const QString& tekiyouPath, const QString& selected, Host& host);
inline bool AddTekiyouPop(const Ledger& lg, LoadedList& tekiyou, const QString& tekiyouPath, const QString& selected,
                          Host& host)
{
  return AddTekiyou(lg, tekiyou, tekiyouPath, selected, host);
}

// The list editors (科目リストの作成, 摘要リストの作成), windows of their own.
inline constexpr WindowKey KamokuEditorWindow{"KamokuEditor"};
inline constexpr WindowKey TekiyouEditorWindow{"TekiyouEditor"};

// The lists' rows of the command table: 科目リスト and 摘要リスト (表示), 科目コード自動入力 and
// 摘要リストへの追加登録 (データ, and the pop-up menu), the list editors (設定).
CommandRows ListCommands();
