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
