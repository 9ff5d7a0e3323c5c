#pragma once
// Messages of the ledger-type file and the deposit-book title file.
#include <QString>

namespace LedgerTypesMsg {
inline const QString NoteOpenError = QStringLiteral("出納帳ファイルがオープンできません。");
inline const QString NoteWriteError = QStringLiteral("出納帳ファイルが書き込みできません。");
inline const QString BankItemOpenError = QStringLiteral("預金出納帳項目ファイルがオープンできません。");
inline const QString BankItemWriteError = QStringLiteral("預金出納帳項目ファイルが書き込みできません。");

// The ledger-type dialog.
inline const QString NoKamokuListFile = QStringLiteral("登録された科目ファイルはありません。詳しくはヘルプをご覧下さい。");
inline const QString NoTekiyouListFile = QStringLiteral("登録された摘要ファイルはありません。詳しくはヘルプをご覧下さい。");
inline const QString AskChangeLedgerType = QStringLiteral("出納帳名称を変更してよろしいですか？");
inline const QString EmptyLedgerTypeName = QStringLiteral("選択されている出納帳名称が空白です。指定しなおして下さい。");
inline const QString TitleLabelClicked = QStringLiteral("「設定．．．現金出納帳タイプの設定」で変更できます。");

// ヘルプ of the ledger-type dialog.
inline const QString TitleDialogHelp = QStringLiteral(
    "表から出納帳名称を選び、右側で各列の項目名と使用する科目リスト・摘要リストを設定します。\rＯＫで選んだ出納帳名称が現在の出納帳になります。");
// ヘルプ of the column-title dialog.
inline const QString KoumokuDialogHelp = QStringLiteral(
    "［現金設定］で現金出納帳の、［預金設定］で預金出納帳の各列の項目名を設定します。\r現金出納帳の項目名は出納帳を保存した時にファイルに記録されます。");
} // namespace LedgerTypesMsg
