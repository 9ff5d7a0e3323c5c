#pragma once
// Texts shown by the ledger file commands (open, save, new, backups).
#include <QString>

namespace LedgerFileMsg {
// %1 the folder or the file.
inline const QString FolderMissing = QStringLiteral(
    "フォルダ『%1』が見つからないので自動読込ができません。\r《ファイル．．．開く》で捜し、手動で読み込んで下さい。");
inline const QString FileMissing = QStringLiteral(
    "『%1』が見つからないので自動読込ができません。\r《ファイル．．．開く》で捜し、手動で読み込んで下さい。");
// %1 the ledger type's title.
inline const QString WrongKind = QStringLiteral("%1以外が指定されました。読込できません。");
// %1 the chosen file.
inline const QString NotDeposit = QStringLiteral("%1 は預金出納帳ではありません。");
inline const QString CreateNew = QStringLiteral("ファイルを新規に作成します。");
inline const QString AutoBackupShown = QStringLiteral("　これから表示されるファイルは自動バックアップされたものです。");
inline const QString BackupShown = QStringLiteral("　これから表示されるファイルはバックアップされたものです。");
inline const QString HeiseiQuestion = QStringLiteral("今、開こうとしている出納帳（%1）には「平成」のデータが入っていますか？");
inline const QString ReadError = QStringLiteral(
    "ファイル読込時にエラーが発生しました。金額を再確認して下さい。\rまたは、マシンを再起動してみて下さい。\r\r"
    "再起動しても改善されない場合、　《ファイル．．．バックアップの読込》　でＯＬＤファイルを開いて下さい。\r\r"
    "ご注意：　この問題は本日中に解決して下さい。明日になるとバックアップファイル内容も異常となります。");
inline const QString SignRebuildHint = QStringLiteral("西暦符号が間違っていたなら「表示．．．西暦符号を作り直す」で修正して下さい。");
inline const QString WesternFile = QStringLiteral("この出納長は西暦となっております。「設定．．．詳細設定」で和暦に変更して下さい。");
inline const QString EraFile = QStringLiteral("この出納長は和暦となっております。「設定．．．詳細設定」で和暦に変更して下さい。");
inline const QString Row1NoDate = QStringLiteral("【警告】１行目の年月日が空白です。印刷不良となる場合がありますのでご注意下さい。");
// %1 the file's name.
inline const QString BrokenFile = QStringLiteral(
    "「%1」が異常です。マシンを再起動してみて下さい。\r\r"
    "再起動しても改善されない場合、　《ファイル．．．バックアップの読込》　でＯＬＤファイルを開いて下さい。\r\r"
    "ご注意：　この問題は本日中に解決して下さい。明日になるとバックアップファイル内容も異常となります。");
// Our own additions for input the format cannot hold; same style as the texts above.
inline const QString TooManyFields = QStringLiteral("%1行目の項目数が多すぎます。16番目以降の項目は読み込まれません。");
inline const QString TooManyRows = QStringLiteral(
    "行数が9999行を超えています。9999行目までを読み込みました。\r残りの行は元のファイルに残っています。");
inline const QString PartialNoOverwrite = QStringLiteral(
    "このファイルは一部しか読み込まれていません。元のファイル名では保存できません。\r「名前を付けて保存」を実行下さい。");

inline const QString CalcError = QStringLiteral("計算異常のため保存できません。マシンを再起動してみて下さい。");
inline const QString SortedNoOverwrite = QStringLiteral("これは並べ替えられたデータです。\r「名前を付けて保存」を実行下さい。");
inline const QString ConfirmOverwrite = QStringLiteral("元の内容に上書きされます。よろしいですか？");
inline const QString OverwriteMissing = QStringLiteral("上書きしようとしましたが%1が見つかりません。\r「名前を付けて保存」を実行下さい。");
inline const QString AggregatedSameName = QStringLiteral("これは集計されたデータです。元のファイル名では保存できません。");
inline const QString SortedSameName = QStringLiteral("これは並べ替えられたデータです。元のファイル名では保存できません。");
// %1 the row number.
inline const QString NoDate = QStringLiteral("%1行目の年月日が空白です。入出金のある行は必ず入力して下さい。");
inline const QString NoSign = QStringLiteral("%1行目の西暦符号が空白です。左端の月日セルでEnterして下さい。");
inline const QString DepositNew = QStringLiteral("預金出納帳の新規作成は「設定．．．預金口座名の作成」を実行してください。");
// Our own, for files not in the form the program writes: the rows are read as they stand and the
// person is told where to look. %1 row names such as "2行目、3行目".
inline const QString BadDate = QStringLiteral("%1の年月日が間違っています。");
// %1 the row number.
inline const QString RowsAfterTotal = QStringLiteral("%1行目の後に合計行以外の行があります。");
inline const QString QuoteFault =
    QStringLiteral("%1の「\"」の対応が取れていません。項目がずれて読み込まれている場合があります。");
inline const QString NoHeaderLine = QStringLiteral(
    "1行目の前に見出し行がありません。1行目は見出しとして読み込まれたため、その金額は計算に入っていません。");
inline const QString BadSign =
    QStringLiteral("%1の西暦符号が日付ではありません。「表示．．．西暦符号を作り直す」で修正して下さい。");
inline const QString ShortLine = QStringLiteral(
    "%1の項目数が見出し行より少ないため、古い形式の行として読み込みました。項目がずれている場合があります。");
inline const QString UnknownMark =
    QStringLiteral("%1のﾏｰｸは本プログラムのﾏｰｸではありません。入出金の行として計算しています。");
inline const QString ControlChars = QStringLiteral("%1に制御文字があります。そのまま読み込みました。");
// %1 a row name.
inline const QString EraHeaderWesternRows =
    QStringLiteral("見出し行は和暦となっていますが、%1の年月日は西暦です。そのまま読み込みました。");
inline const QString WesternHeaderEraRows =
    QStringLiteral("見出し行は西暦となっていますが、%1の年月日は和暦です。そのまま読み込みました。");
// Words of the row names.
inline const QString RowsMore = QStringLiteral("など");
inline const QString HeaderRow = QStringLiteral("見出し行");
inline const QString RowSuffix = QStringLiteral("行目");
// The cause added under the read-error messages, as one more line: %1 one of the causes below.
inline const QString Cause = QStringLiteral("原因：%1");
inline const QString CauseNoPermission = QStringLiteral("このファイルを読む権限がありません。");
inline const QString CauseUtf16 = QStringLiteral("このファイルの文字コードはUTF-16です。Shift-JISで保存し直して下さい。");
inline const QString CauseUtf8 = QStringLiteral("このファイルの文字コードはUTF-8です。Shift-JISで保存し直して下さい。");
// %1 a row name.
inline const QString CauseNotCp932 = QStringLiteral("%1にShift-JISで読めない文字があります。");
// %1 a row name, %2 the column's title, %3 the text found.
inline const QString CauseBadAmount = QStringLiteral("%1の%2「%3」が金額として読めません。");
// The same places: a figure with more decimals than the column shows, kept as written.
inline const QString CauseInexactAmount =
    QStringLiteral("%1の%2「%3」は設定された小数点以下の桁数では表せないため、そのまま残しました。");
// The save found a character Shift-JIS cannot hold: %1 the character, %2 where ("3 行目" or the header row).
inline const QString Unholdable = QStringLiteral("保存できない文字「%1」があります（%2）。");

// Our own: the path names something other than a file. %1 the path, %2 KindFolder or KindSpecial.
inline const QString NotAFile = QStringLiteral("『%1』はファイルではありません（%2）。出納帳のファイルを指定して下さい。");
inline const QString KindFolder = QStringLiteral("フォルダ");
inline const QString KindSpecial = QStringLiteral("パイプなどの特殊なファイル");
// Our own: 上書き保存 found the file changed since it was read or saved. %1 the path.
inline const QString ChangedOnDisk = QStringLiteral(
    "『%1』は読み込んだ後で他のウィンドウまたは他のプログラムによって変更されています。\r"
    "上書きすると、その変更は失われます。上書きしますか？");

// Our own: the ".cs~" backup could not be made, so the previous version would not be kept.
// %1 the backup's path.
inline const QString BackupFailed = QStringLiteral("%1 のバックアップが作成できません。保存を中止しました。");
} // namespace LedgerFileMsg
