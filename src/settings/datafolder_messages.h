#pragma once
// Messages of the data folder checks, the first run and the two resets.
#include <QString>

// Preceded by the data folder's path.
inline const QString kDataFolderMissing = QStringLiteral(" フォルダが見つかりません。zozuZUを書き換えないで正しくインストールして下さい。");
// Preceded by the ViraDad folder's path.
inline const QString kViraDadMissing = QStringLiteral(" が見つかりません。フォルダを確認して下さい。");
inline const QString kFirstRunHint = QStringLiteral(
    "操作途中で「どうしていいか判らない」場合、両手を膝に置いて１５秒待って下さい。\r\r"
    "簡単な説明「スタートガイド」が表示されます。\r"
    "なお、「スタートガイド」の利用はサンプル出納帳が表示されてからとなります。");

inline const QString kIniSaveFirst = QStringLiteral("保存してから＜初期設定に戻す＞を実行下さい。");
inline const QString kIniAsk = QStringLiteral("初期設定に戻してよろしいですか？");
// Preceded by the settings file's path.
inline const QString kIniDeleteFailed = QStringLiteral("の削除に失敗しました。「システムファイルの初期化」を実行して下さい。");
inline const QString kIniDone = QStringLiteral("初期設定に戻りました。一旦、終了します。");

inline const QString kDelSaveFirst = QStringLiteral("保存してから＜システムファイルの初期化＞を実行下さい。");
inline const QString kDelAsk = QStringLiteral(
    "この機能はマシン異常の場合に有効ですが、先に「初期設定に戻す」を実行して解決できない時にご利用下さい。\r"
    "システムファイルを初期化してよろしいですか？");
inline const QString kDelDone = QStringLiteral("システムファイルの初期化が完了しました。一旦、終了します。");
// Preceded by the settings file's path.
inline const QString kDelFailed = QStringLiteral("の削除に失敗しました。エクスプローラで削除して下さい。");

// The command-line option "--data-dir" without a folder.
inline const QString kDataDirOptionEmpty = QStringLiteral("--data-dir の後にデータフォルダを指定して下さい。");
