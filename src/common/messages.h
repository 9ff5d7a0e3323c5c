#pragma once
// Message texts that several subsystems show. Texts of one subsystem live in its own header.
#include <QString>

namespace CommonMsg {
inline const QString AskSaveChanges = QStringLiteral("内容が変更されています。保存しますか？");
inline const QString MaxRowReached = QStringLiteral("最大行に達しました。これ以上行を増やせません。");
inline const QString NotInDepositBook = QStringLiteral("預金出納帳では使用できません。");
inline const QString UseCashBookInstead =
    QStringLiteral("預金出納帳では利用できません。現金出納帳画面に変更してからご利用下さい。");
inline const QString TableCannotOverwrite =
    QStringLiteral("集計表を上書き保存はできません。\r「名前を付けて保存」を行うか元データに戻して下さい。");
inline const QString YearBoxInvalid = QStringLiteral(
    "画面左上の「年ボックス」が異常です。出納帳の年を入力し、Enterキーを押して下さい。\r\r入力例：　和暦使用なら【01】　　西暦使用なら【2019】　半角数字を入れEnter");
inline const QString FolderDeleteFailed = QStringLiteral("ホルダ及びファイル削除に失敗しました。");
} // namespace CommonMsg
