#pragma once
// Messages of sorting, the aggregation tables and search and replace.
#include <QString>

namespace msg {
// 年月日順並べ替え
inline const QString kSortCursorOnTotal = QStringLiteral(
    "カーソルが最下行では並べ替えができません。カーソルを開始位置まで移動してください。");
// %1 and %2: the first and last row of the selected block.
inline const QString kSortBlockQuestion = QStringLiteral("%1～%2行目まで並べ替えます。");
inline const QString kSortFromCursorQuestion = QStringLiteral("カーソル点滅行から下を並べ替えます。");
inline const QString kSortRow1SignOdd =
    QStringLiteral("１行目の西暦符号が異常です。「元に戻す」ボタンを押してから修正して下さい。");

// 連結: %1 the deposit book's path.
inline const QString kJoinedBookMissing =
    QStringLiteral("預金出納帳『%1』が見つかりません。連結を中止しました。");
inline const QString kJoinedBookUnreadable =
    QStringLiteral("預金出納帳『%1』を正しく読み込めませんでした。連結を中止しました。");

// 集計表: %1 the subject or text asked for.
inline const QString kSubjectNotInData =
    QStringLiteral("指定された「%1」はデータ内に存在しません。別な科目を指定して下さい。");
inline const QString kTextNotInData =
    QStringLiteral("指定された「%1」はデータ内に存在しません。別な文字で捜して下さい。");
inline const QString kNotFound = QStringLiteral("見つかりませんでした。");
inline const QString kNoRowsInDateRange = QStringLiteral("集計できませんでした。指定年月日を変更して下さい。");
// %1 the row number, %2 the subject name.
inline const QString kSubjectNotInList = QStringLiteral("%1行目の%2は科目リストにありません。");
inline const QString kSubjectsWrongStop = QStringLiteral("科目が間違っているので中止します。");

// 年月日別集計 dialog checks.
inline const QString kDateStartEmpty = QStringLiteral("開始年月日が空白です。");
inline const QString kDateEndEmpty = QStringLiteral("終了年月日が空白です。");
inline const QString kDateStartShort4 = QStringLiteral("開始年月日の文字数が不足しています（４文字入力）");
inline const QString kDateEndShort4 = QStringLiteral("終了年月日の文字数が不足しています（４文字入力）");
inline const QString kDateStartShort6 = QStringLiteral("開始年月日の文字数が不足しています（６文字入力）");
inline const QString kDateEndShort6 = QStringLiteral("終了年月日の文字数が不足しています（６文字入力）。");
// Checks of what no number field lets through, for dates given on a command line.
inline const QString kDateStartNotDigits = QStringLiteral("開始年月日に数字以外の文字があります。");
inline const QString kDateEndNotDigits = QStringLiteral("終了年月日に数字以外の文字があります。");
inline const QString kDateStartLong = QStringLiteral("開始年月日の文字数が多すぎます（８文字まで）。");
inline const QString kDateEndLong = QStringLiteral("終了年月日の文字数が多すぎます（８文字まで）。");

// 検索・置換
inline const QString kReplaceQuestion = QStringLiteral("置換してよろしいですか？　　　　");
inline const QString kSearchTextEmpty = QStringLiteral("検索文字列が未入力です。");
// %1 the replacement text.
inline const QString kReplacementNotShiftJis = QStringLiteral(
    "置換文字列「%1」には出納帳に保存できない文字が含まれています。別な文字を指定して下さい。");
} // namespace msg

// Captions of the replace dialog and the suffixes of the table titles.
namespace AnalysisText {
inline const QString ReplaceKamoku = QStringLiteral("科目の検索・置換");
inline const QString ReplaceTekiyou = QStringLiteral("摘要の検索・置換");
inline const QString ReplaceAll = QStringLiteral("全ての検索・置換");
inline const QString SuffixKamoku = QStringLiteral("（科目別集計表）");
inline const QString SuffixTekiyou = QStringLiteral("（摘要別集計表）");
inline const QString SuffixYmd = QStringLiteral("（年月日別集計表）");
inline const QString SuffixSearch = QStringLiteral("（摘要検索集計表）");
inline const QString SuffixAll = QStringLiteral("（科目集計表）");
inline const QString NendoTail = QStringLiteral("年度");
inline const QString Kurikosi = QStringLiteral("繰越");
} // namespace AnalysisText
