#pragma once
// Messages of sorting, the aggregation tables and search and replace.
#include <QString>

namespace AnalysisMsg {
// 年月日順並べ替え
inline const QString SortCursorOnTotal = QStringLiteral(
    "カーソルが最下行では並べ替えができません。カーソルを開始位置まで移動してください。");
// %1 and %2: the first and last row of the selected block.
inline const QString SortBlockQuestion = QStringLiteral("%1～%2行目まで並べ替えます。");
inline const QString SortFromCursorQuestion = QStringLiteral("カーソル点滅行から下を並べ替えます。");
inline const QString SortRow1SignOdd =
    QStringLiteral("１行目の西暦符号が異常です。「元に戻す」ボタンを押してから修正して下さい。");

// 連結: %1 the deposit book's path.
inline const QString JoinedBookMissing =
    QStringLiteral("預金出納帳『%1』が見つかりません。連結を中止しました。");
inline const QString JoinedBookUnreadable =
    QStringLiteral("預金出納帳『%1』を正しく読み込めませんでした。連結を中止しました。");

// 集計表: %1 the subject or text asked for.
inline const QString SubjectNotInData =
    QStringLiteral("指定された「%1」はデータ内に存在しません。別な科目を指定して下さい。");
inline const QString TextNotInData =
    QStringLiteral("指定された「%1」はデータ内に存在しません。別な文字で捜して下さい。");
inline const QString NotFound = QStringLiteral("見つかりませんでした。");
inline const QString NoRowsInDateRange = QStringLiteral("集計できませんでした。指定年月日を変更して下さい。");
// %1 the row number, %2 the subject name.
inline const QString SubjectNotInList = QStringLiteral("%1行目の%2は科目リストにありません。");
inline const QString SubjectsWrongStop = QStringLiteral("科目が間違っているので中止します。");

// 年月日別集計 dialog checks.
inline const QString DateStartEmpty = QStringLiteral("開始年月日が空白です。");
inline const QString DateEndEmpty = QStringLiteral("終了年月日が空白です。");
inline const QString DateStartShort4 = QStringLiteral("開始年月日の文字数が不足しています（４文字入力）");
inline const QString DateEndShort4 = QStringLiteral("終了年月日の文字数が不足しています（４文字入力）");
inline const QString DateStartShort6 = QStringLiteral("開始年月日の文字数が不足しています（６文字入力）");
inline const QString DateEndShort6 = QStringLiteral("終了年月日の文字数が不足しています（６文字入力）。");
// Checks of what no number field lets through, for dates given on a command line.
inline const QString DateStartNotDigits = QStringLiteral("開始年月日に数字以外の文字があります。");
inline const QString DateEndNotDigits = QStringLiteral("終了年月日に数字以外の文字があります。");
inline const QString DateStartLong = QStringLiteral("開始年月日の文字数が多すぎます（８文字まで）。");
inline const QString DateEndLong = QStringLiteral("終了年月日の文字数が多すぎます（８文字まで）。");

// 検索・置換
inline const QString ReplaceQuestion = QStringLiteral("置換してよろしいですか？　　　　");
inline const QString SearchTextEmpty = QStringLiteral("検索文字列が未入力です。");
// %1 the replacement text.
inline const QString ReplacementNotShiftJis = QStringLiteral(
    "置換文字列「%1」には出納帳に保存できない文字が含まれています。別な文字を指定して下さい。");

// Captions of the replace dialog and the suffixes of the table titles.
inline const QString ReplaceKamoku = QStringLiteral("科目の検索・置換");
inline const QString ReplaceTekiyou = QStringLiteral("摘要の検索・置換");
inline const QString ReplaceAll = QStringLiteral("全ての検索・置換");
inline const QString SuffixKamoku = QStringLiteral("（科目別集計表）");
inline const QString SuffixTekiyou = QStringLiteral("（摘要別集計表）");
inline const QString SuffixYmd = QStringLiteral("（年月日別集計表）");
inline const QString SuffixSearch = QStringLiteral("（摘要検索集計表）");
inline const QString SuffixAll = QStringLiteral("（科目集計表）");
// The all-subject table's title begins with the year of row 1: %1 its two digits.
inline const QString NendoTitle = QStringLiteral("%1年度");
inline const QString Kurikosi = QStringLiteral("繰越");
} // namespace AnalysisMsg
