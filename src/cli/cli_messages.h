#pragma once
// Texts of the batch program.
#include <QString>
#include <QStringList>

namespace CliMsg {
// The usage of each command, one line each (table's has two; check has a line for each use).
inline const QString UsageRecalc =
    QStringLiteral("penmoor-cli recalc 出納帳ファイル [-o 出力ファイル] [--data-dir データフォルダ]");
inline const QString UsageCheck = QStringLiteral("penmoor-cli check 出納帳ファイル [--data-dir データフォルダ]");
inline const QString UsageCheckFolder = QStringLiteral("penmoor-cli check データフォルダ");
inline const QString UsageSort = QStringLiteral(
    "penmoor-cli sort 出納帳ファイル --by subject|date [-o 出力ファイル] [--data-dir データフォルダ]");
inline const QString UsageTable = QStringLiteral(
    "penmoor-cli table 出納帳ファイル (--subject 科目 | --description 摘要 | --search 文字列 |\n"
    "　　--dates 開始-終了 | --all-subjects [--join 口座名]...) [-o 出力ファイル] [--data-dir データフォルダ]");
inline const QString UsageHolidays = QStringLiteral("penmoor-cli holidays 年 [終わりの年]");
inline const QString UsageHelp = QStringLiteral("penmoor-cli [コマンド] --help | --version");
// The usage is "使い方：　" and the usage lines, the later ones indented under the first (UsageOf).
inline const QString UsageLead = QStringLiteral("使い方：　");
inline const QString UsageIndent = QStringLiteral("　　　　　");
// What --help adds under the usage: each command, then the options.
inline const QString ProgramHelp = QStringLiteral(
    "出納帳ファイル（CP932 の CSV）を、プログラムが開いて保存するときと同じ規則で扱います。\n"
    "\n"
    "コマンド：\n"
    "  recalc    再計算し、上書き保存と同じ内容を書き出します。\n"
    "  check     読み込んで再計算し、問題を報告します。何も書き込みません。\n"
    "            データフォルダを指定すると、途中で終わった保存がないかを調べます。\n"
    "  sort      科目別（subject）または年月日順（date）に並べ替えた出納帳を書き出します。\n"
    "  table     科目別・摘要別・摘要検索・年月日別・全科目の集計表を書き出します。\n"
    "  holidays  その年の国民の祝日を一覧にします。\n"
    "\n"
    "オプション：\n"
    "  -o, --output ファイル  書き出すファイル（省略すると標準出力）\n"
    "  --data-dir フォルダ    設定を読むデータフォルダ（読むだけで変更しません）\n"
    "  -h, --help             この説明を表示します。\n"
    "  --version              版を表示します。\n"
    "\n"
    "終了コード：0 成功、1 読込・計算・書込の失敗、2 指定の誤り");
// What --help of each command adds under its usage.
inline const QString RecalcHelp = QStringLiteral("再計算し、上書き保存と同じ内容を書き出します。");
inline const QString CheckHelp = QStringLiteral(
    "読み込んで再計算し、問題を報告します。何も書き込みません。\n"
    "データフォルダ（設定ファイル ZedaVad.ini のあるフォルダ）を指定すると、複数のファイルの保存が\n"
    "途中で終わったままになっていないかを調べます。なっていれば報告して 1 で終了し、何も直しません\n"
    "（直すのは penmoor の次の起動時です）。");
inline const QString SortHelp = QStringLiteral(
    "--by subject：科目別並べ替え（小計行つき）、--by date：年月日順並べ替え（全ての行）。");
inline const QString TableHelp = QStringLiteral(
    "--dates は西暦で指定します（yyyymmdd か yyyy-mm-dd。例：20260401-20260430）。\n"
    "--join は --all-subjects と共に、口座リストの預金出納帳を連結します。");
inline const QString HolidaysHelp = QStringLiteral("その年（から終わりの年まで）の国民の祝日を一覧にします。");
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
inline const QString DatesForm = QStringLiteral(
    "--dates は 開始-終了 の形で、西暦の年月日を指定して下さい（例：20260401-20260430、2026-04-01-2026-04-30）。");
// %1 the date as given.
inline const QString NoSuchDate = QStringLiteral("--dates の年月日がありません：%1");
inline const QString OptionValueMissing = QStringLiteral("%1 の後に値を指定して下さい。");
inline const QString NoSuchAccount = QStringLiteral("預金口座『%1』は口座リストにありません。");
inline const QString NoSubjectTotals = QStringLiteral("金額のある科目がないため、科目集計表を作れませんでした。");
inline const QString NotWritten = QStringLiteral("読込エラーのため出力しませんでした。");
// %1 the file.
inline const QString NotALedger =
    QStringLiteral("『%1』は出納帳ではありません。出納帳の見出し行も、出納帳の行もありません。");
// check of a data folder; %1 the files, one a line.
inline const QString InterruptedToFinish = QStringLiteral(
    "前回の保存が途中で終わっています。penmoor を起動すると、次のファイルの保存を最後まで行います。\n%1");
inline const QString InterruptedToRestore = QStringLiteral(
    "前回の保存が途中で終わっています。penmoor を起動すると、次のファイルを保存前の内容に戻します。\n%1");
inline const QString InterruptedUnreadable =
    QStringLiteral("途中で終わった保存の記録が読めません。次のファイルを確かめて下さい。\n%1");
// penmoor-cli holidays; %1 what was given.
inline const QString BadYear = QStringLiteral("年は1から9999までの数で指定して下さい：%1");
inline const QString YearsReversed = QStringLiteral("終わりの年が始めの年より前です：%1");
} // namespace CliMsg
