#pragma once
// Texts of the analysis dialogs' help buttons.
#include <QString>

namespace AnalysisDlgMsg {
inline const QString FileSelHelp = QStringLiteral(
    "連結する預金出納帳を選んで下さい（複数選択できます）。\r"
    "「銀行間だけでの並べ替え」をチェックすると、現金出納帳を含めずに預金出納帳だけで並べ替えます。");
inline const QString ReplaceHelp = QStringLiteral(
    "検索文字列を含むセルが見つかるたびに置換するかどうかを確認します。\r"
    "「全て」を押すと、以降は確認せずに置換します。置換文字列が空白の場合は検索文字列を削除します。");
} // namespace AnalysisDlgMsg
