#pragma once
// Texts of the batch program.
#include <QString>

namespace CliMsg {
inline const QString Usage = QStringLiteral(
    "使い方：　penmoor-cli recalc 出納帳ファイル [-o 出力ファイル] [--data-dir データフォルダ]\n"
    "　　　　　penmoor-cli check 出納帳ファイル [--data-dir データフォルダ]\n"
    "　　　　　penmoor-cli sort 出納帳ファイル --by subject|date [-o 出力ファイル] [--data-dir データフォルダ]\n"
    "　　　　　penmoor-cli table 出納帳ファイル (--subject 科目 | --description 摘要 | --search 文字列 |\n"
    "　　　　　　　--dates 開始-終了 | --all-subjects [--join 口座名]...) [-o 出力ファイル] [--data-dir データフォルダ]\n"
    "　　　　　penmoor-cli --version");
inline const QString NoOutputName = QStringLiteral("-o の後に出力ファイルを指定して下さい。");
// %1 what was given.
inline const QString UnknownOption = QStringLiteral("指定できないオプションです：%1");
inline const QString UnknownCommand = QStringLiteral("指定できないコマンドです：%1");
inline const QString TooManyArguments = QStringLiteral("余分な指定があります：%1");
inline const QString NoLedger = QStringLiteral("出納帳ファイルを指定して下さい。");
inline const QString CheckWritesNothing = QStringLiteral("check は何も書き込みません。-o は指定できません。");
inline const QString OutputIsLedger = QStringLiteral("出力ファイルに読込元の出納帳は指定できません。");
// %1 the output file, %2 the file both names lead to.
inline const QString SameFile =
    QStringLiteral("『%1』は読込元の出納帳『%2』と同じファイルです（リンク）。別の出力ファイルを指定して下さい。");
inline const QString LedgerMissing = QStringLiteral("『%1』が見つかりません。");
inline const QString SortByMissing = QStringLiteral("sort には --by subject か --by date を指定して下さい。");
inline const QString OneCriterion = QStringLiteral(
    "table には --subject、--description、--search、--dates、--all-subjects のどれか一つを指定して下さい。");
inline const QString JoinOnlyAllSubjects = QStringLiteral("--join は --all-subjects と共に指定して下さい。");
inline const QString DatesForm = QStringLiteral("--dates は 開始-終了 の形で指定して下さい（例：280501-280531）。");
inline const QString OptionValueMissing = QStringLiteral("%1 の後に値を指定して下さい。");
inline const QString NoSuchAccount = QStringLiteral("預金口座『%1』は口座リストにありません。");
inline const QString NoSubjectTotals = QStringLiteral("金額のある科目がないため、科目集計表を作れませんでした。");
inline const QString NotWritten = QStringLiteral("読込エラーのため出力しませんでした。");
// penmoor-cli holidays; %1 what was given.
inline const QString HolidaysUsage = QStringLiteral("使い方：　penmoor-cli holidays 年 [終わりの年]");
inline const QString BadYear = QStringLiteral("年は1から9999までの数で指定して下さい：%1");
inline const QString YearsReversed = QStringLiteral("終わりの年が始めの年より前です：%1");
} // namespace CliMsg
