/*
 * Holds the Japanese message and caption texts that the list files, pick lists and list editors
 * show through Host::ShowMsg or put on their windows. Each is an inline const QString, so every
 * file including this header shares one object per text. Texts with %1 (and %2) are filled by the
 * caller with QString::arg, as LoadList does with the file path, and \r separates lines within a
 * message.
 */
#pragma once
// Messages of the subject and description list files.
#include <QString>

namespace ListsMsg {
// %1 is the path of the missing file; LoadList takes this or TekiyouMissing by the list's kind.
inline const QString KamokuMissing =
    QStringLiteral("前回の科目ファイル %1 が見つかりません。\r＜設定．．．科目リストの作成＞をクリックして下さい。");
inline const QString TekiyouMissing =
    QStringLiteral("前回の摘要リスト（%1）が見つかりません。\r＜設定．．．摘要リストの作成＞をクリックして下さい。");
// Shown by CountPickedUse after BumpCount has emptied every count.
inline const QString CountOverflow = QStringLiteral("使用頻度カウントが最大値を超えました。ゼロに初期化します。");

// A list that could be read only in part: what was read is shown, the file is left as it is.
inline const QString KamokuReadFailed = QStringLiteral("科目リストを最後まで読み込めませんでした。");
// LoadList joins the read-failed text, the reader's error and ListPartShown with \r.
inline const QString TekiyouReadFailed = QStringLiteral("摘要リストを最後まで読み込めませんでした。");
inline const QString ListPartShown = QStringLiteral("読み込めた行までを表示します。ファイルは変更しません。");
// CountPickedUse adds the writer's error after \r.
inline const QString KamokuWriteFailed = QStringLiteral("科目リストが書き込みできません。");
inline const QString TekiyouWriteFailed = QStringLiteral("摘要リストが書き込みできません。");

// The pick lists.
inline const QString KamokuPickCaption = QStringLiteral("科目リスト（%1）");
// %1 is the file name without its folder, from PickListCaption.
inline const QString TekiyouPickCaption = QStringLiteral("摘要リスト（%1）");
// %1 is the row count, filled in by MakePickRequest.
inline const QString PickMax = QStringLiteral("Max:%1");

// Lookups and registration on the ledger screen.
inline const QString NotFound = QStringLiteral("見つかりません。");
inline const QString KamokuAutoAsk = QStringLiteral("科目コードを自動入力し、正しいコードに変更します。");
// %1 is the description text to be registered.
inline const QString AddTekiyouAsk = QStringLiteral("「%1」 を摘要リストに登録します。");
inline const QString TekiyouExists = QStringLiteral("同ものが登録されております。追加できません。");
inline const QString TekiyouNotWritten = QStringLiteral("摘要リストを最後まで読み込めなかったため、ファイルには書き込みません。");

// A list entry must be held by the list file's code page.
inline const QString ListUnholdable = QStringLiteral("「%1」はリストに保存できない文字です。別の文字で入力して下さい。");

// The list editors.
inline const QString KamokuEditorCaption = QStringLiteral("科目リストの作成（%1）");
inline const QString TekiyouEditorCaption = QStringLiteral("摘要リストの作成（%1）");
inline const QString KamokuEditorNewCaption = QStringLiteral("科目リストの作成（NewFile.kmd)");
inline const QString TekiyouEditorNewCaption = QStringLiteral("摘要リストの作成（NewFile.tkd)");
inline const QString KamokuRowLimit = QStringLiteral("999行に達しました。これ以上行を増やせません。");
inline const QString TekiyouRowLimit = QStringLiteral("これ以上行を増やせません。");
inline const QString KamokuEditorMissing = QStringLiteral(
    "科目ファイル名が見つかりません。\r＜設定．．．現金出納帳タイプの設定．．．使用ファイル名＞を確認して下さい。\r\rまたは、以下の順序で実行下さい。\r①＜ファイル．．．開く＞で科目リストを捜し画面に表示させます。\r②＜ファイル．．．この科目リストを使う＞をチェックします。");
inline const QString TekiyouEditorMissing = QStringLiteral(
    "摘要ファイル名が見つかりません。\r＜設定．．．現金出納帳タイプの設定．．．使用ファイル名＞を確認して下さい。\r\rまたは、以下の順序で実行下さい。\r①＜ファイル．．．開く＞で摘要リストを捜し画面に表示させます。\r②＜ファイル．．．この摘要リストを使う＞をチェックします。");
inline const QString PartFileNotOverwritten =
    QStringLiteral("%1 は最後まで読み込めなかったファイルです。上書きできません。\r別の名前を付けて保存して下さい。");
// Uses \r\n where the other messages use \r alone.
inline const QString ListAskSave = QStringLiteral("内容が変更されています。\r\n保存しますか？");
inline const QString WrongListKind = QStringLiteral("%1以外が指定されました。");
inline const QString ListNotSaved = QStringLiteral("このファイルは保存されていません。保存した後で実行して下さい。");
inline const QString NoRemovableList = QStringLiteral("リムーバブルディスクは指定できません。");
inline const QString KamokuUseAsk = QStringLiteral("この科目リストを標準科目リストとします。");
inline const QString TekiyouUseAsk = QStringLiteral("この摘要リストを標準摘要リストとします。");
// %1 is the row number of the entry whose subject name does not match.
inline const QString WrongKamokuName = QStringLiteral(
    "%1 行目の［科目名］が間違っています。\r\r科目名を正しく入力するには［科目名セル］をダブルクリックすると\r科目リストが表示されますからマウスで指定して下さい。\r\rまたは［科目名セル］を空白にするとこの警告は表示されません。");
// %1 and %2 are the two row numbers holding the same code.
inline const QString DuplicateCode = QStringLiteral("%1行と%2行のコードが重複しています。");
inline const QString PasteWholeRows = QStringLiteral("科目のセルを指定して下さい。");

// 目次 of the list editors' help menu.
inline const QString ListEditorHelp = QStringLiteral(
    "表の各行が１件のリストです。\r［コード］と［名前］を入力し、＜ファイル．．．上書き保存＞で保存して下さい。\r行の挿入・追加・切り取り・貼り付けは＜編集＞メニューか右クリックで行います。");
} // namespace ListsMsg
