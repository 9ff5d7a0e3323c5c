#pragma once
// Messages of the subject and description list files.
#include <QString>

// "前回の科目ファイル " + path + kKamokuMissingTail
inline const QString kKamokuMissingHead = QStringLiteral("前回の科目ファイル ");
inline const QString kKamokuMissingTail = QStringLiteral(" が見つかりません。\r＜設定．．．科目リストの作成＞をクリックして下さい。");
// "前回の摘要リスト（" + path + kTekiyouMissingTail
inline const QString kTekiyouMissingHead = QStringLiteral("前回の摘要リスト（");
inline const QString kTekiyouMissingTail = QStringLiteral("）が見つかりません。\r＜設定．．．摘要リストの作成＞をクリックして下さい。");
inline const QString kCountOverflow = QStringLiteral("使用頻度カウントが最大値を超えました。ゼロに初期化します。");

// A list that could be read only in part: what was read is shown, the file is left as it is.
inline const QString kKamokuReadFailed = QStringLiteral("科目リストを最後まで読み込めませんでした。");
inline const QString kTekiyouReadFailed = QStringLiteral("摘要リストを最後まで読み込めませんでした。");
inline const QString kListPartShown = QStringLiteral("読み込めた行までを表示します。ファイルは変更しません。");
inline const QString kKamokuWriteFailed = QStringLiteral("科目リストが書き込みできません。");
inline const QString kTekiyouWriteFailed = QStringLiteral("摘要リストが書き込みできません。");

// The pick lists.
inline const QString kKamokuPickCaption = QStringLiteral("科目リスト（%1）");
inline const QString kTekiyouPickCaption = QStringLiteral("摘要リスト（%1）");
inline const QString kPickMax = QStringLiteral("Max:%1");

// Lookups and registration on the ledger screen.
inline const QString kNotFound = QStringLiteral("見つかりません。");
inline const QString kKamokuAutoAsk = QStringLiteral("科目コードを自動入力し、正しいコードに変更します。");
inline const QString kAddTekiyouAsk = QStringLiteral("「%1」 を摘要リストに登録します。");
inline const QString kTekiyouExists = QStringLiteral("同ものが登録されております。追加できません。");
inline const QString kTekiyouNotWritten = QStringLiteral("摘要リストを最後まで読み込めなかったため、ファイルには書き込みません。");

// A list entry must be held by the list file's code page.
inline const QString kListUnholdable = QStringLiteral("「%1」はリストに保存できない文字です。別の文字で入力して下さい。");
