#pragma once
// Texts shown by the ledger file commands (open, save, new, backups).
#include <QString>

#include "common/messages.h"

namespace LedgerFileMsg {
inline const QString& AskSaveChanges = CommonMsg::AskSaveChanges;
inline const QString FolderMissingHead = QStringLiteral("フォルダ『");
inline const QString FolderMissingTail =
    QStringLiteral("』が見つからないので自動読込ができません。\r《ファイル．．．開く》で捜し、手動で読み込んで下さい。");
inline const QString FileMissingHead = QStringLiteral("『");
inline const QString FileMissingTail = FolderMissingTail;
inline const QString WrongKindTail = QStringLiteral("以外が指定されました。読込できません。");
inline const QString NotDepositTail = QStringLiteral(" は預金出納帳ではありません。");
inline const QString CreateNew = QStringLiteral("ファイルを新規に作成します。");
inline const QString AutoBackupShown = QStringLiteral("　これから表示されるファイルは自動バックアップされたものです。");
inline const QString BackupShown = QStringLiteral("　これから表示されるファイルはバックアップされたものです。");
inline const QString HeiseiQuestionHead = QStringLiteral("今、開こうとしている出納帳（");
inline const QString HeiseiQuestionTail = QStringLiteral("）には「平成」のデータが入っていますか？");
inline const QString ReadError = QStringLiteral(
    "ファイル読込時にエラーが発生しました。金額を再確認して下さい。\rまたは、マシンを再起動してみて下さい。\r\r"
    "再起動しても改善されない場合、　《ファイル．．．バックアップの読込》　でＯＬＤファイルを開いて下さい。\r\r"
    "ご注意：　この問題は本日中に解決して下さい。明日になるとバックアップファイル内容も異常となります。");
inline const QString SignRebuildHint = QStringLiteral("西暦符号が間違っていたなら「表示．．．西暦符号を作り直す」で修正して下さい。");
inline const QString WesternFile = QStringLiteral("この出納長は西暦となっております。「設定．．．詳細設定」で和暦に変更して下さい。");
inline const QString EraFile = QStringLiteral("この出納長は和暦となっております。「設定．．．詳細設定」で和暦に変更して下さい。");
inline const QString Row1NoDate = QStringLiteral("【警告】１行目の年月日が空白です。印刷不良となる場合がありますのでご注意下さい。");
inline const QString BrokenFileHead = QStringLiteral("「");
inline const QString BrokenFileTail = QStringLiteral(
    "」が異常です。マシンを再起動してみて下さい。\r\r"
    "再起動しても改善されない場合、　《ファイル．．．バックアップの読込》　でＯＬＤファイルを開いて下さい。\r\r"
    "ご注意：　この問題は本日中に解決して下さい。明日になるとバックアップファイル内容も異常となります。");
// Our own additions for input the format cannot hold; same style as the texts above.
inline const QString TooManyFieldsTail = QStringLiteral("行目の項目数が多すぎます。16番目以降の項目は読み込まれません。");
inline const QString TooManyRows = QStringLiteral(
    "行数が9999行を超えています。9999行目までを読み込みました。\r残りの行は元のファイルに残っています。");
inline const QString PartialNoOverwrite = QStringLiteral(
    "このファイルは一部しか読み込まれていません。元のファイル名では保存できません。\r「名前を付けて保存」を実行下さい。");

inline const QString CalcError = QStringLiteral("計算異常のため保存できません。マシンを再起動してみて下さい。");
inline const QString SortedNoOverwrite = QStringLiteral("これは並べ替えられたデータです。\r「名前を付けて保存」を実行下さい。");
inline const QString& AggregatedNoOverwrite = CommonMsg::TableCannotOverwrite;
inline const QString ConfirmOverwrite = QStringLiteral("元の内容に上書きされます。よろしいですか？");
inline const QString OverwriteMissingHead = QStringLiteral("上書きしようとしましたが");
inline const QString OverwriteMissingTail = QStringLiteral("が見つかりません。\r「名前を付けて保存」を実行下さい。");
inline const QString AggregatedSameName = QStringLiteral("これは集計されたデータです。元のファイル名では保存できません。");
inline const QString SortedSameName = QStringLiteral("これは並べ替えられたデータです。元のファイル名では保存できません。");
inline const QString NoDateTail = QStringLiteral("行目の年月日が空白です。入出金のある行は必ず入力して下さい。");
inline const QString NoSignTail = QStringLiteral("行目の西暦符号が空白です。左端の月日セルでEnterして下さい。");
inline const QString DepositNew = QStringLiteral("預金出納帳の新規作成は「設定．．．預金口座名の作成」を実行してください。");
// Our own, for files not in the form the program writes: the rows are read as they stand and the
// person is told where to look. Each is preceded by row names such as "3行目".
inline const QString BadDateTail = QStringLiteral("の年月日が間違っています。");
inline const QString RowsAfterTotalTail = QStringLiteral("行目の後に合計行以外の行があります。");
inline const QString QuoteFaultTail =
    QStringLiteral("の「\"」の対応が取れていません。項目がずれて読み込まれている場合があります。");
inline const QString NoHeaderLine = QStringLiteral(
    "1行目の前に見出し行がありません。1行目は見出しとして読み込まれたため、その金額は計算に入っていません。");
inline const QString RowsMore = QStringLiteral("など");
inline const QString HeaderRow = QStringLiteral("見出し行");
inline const QString RowTail = QStringLiteral("行目");
// The cause added under the read-error messages, as one more line.
inline const QString CauseHead = QStringLiteral("原因：");
inline const QString CauseNoPermission = QStringLiteral("このファイルを読む権限がありません。");
inline const QString CauseUtf16 = QStringLiteral("このファイルの文字コードはUTF-16です。Shift-JISで保存し直して下さい。");
inline const QString CauseUtf8 = QStringLiteral("このファイルの文字コードはUTF-8です。Shift-JISで保存し直して下さい。");
inline const QString CauseNotCp932Tail = QStringLiteral("にShift-JISで読めない文字があります。");
inline const QString CauseBadAmountTail = QStringLiteral("」が金額として読めません。");
// The save found a character Shift-JIS cannot hold; row names as above.
inline const QString UnholdableHead = QStringLiteral("保存できない文字「");
inline const QString UnholdableMiddle = QStringLiteral("」があります（");
inline const QString UnholdableTail = QStringLiteral("）。");

// Our own: the ".cs~" backup could not be made, so the previous version would not be kept.
inline const QString BackupFailedTail = QStringLiteral(" のバックアップが作成できません。保存を中止しました。");

inline const QString AllFilesFilter = QStringLiteral("(*.csv)|*.csv|すべてのﾌｧｲﾙ(*.*)|*.*");
inline const QString BackupFilter = QStringLiteral("(*.cs~;*.old)|*.cs~;*.old");
} // namespace LedgerFileMsg
