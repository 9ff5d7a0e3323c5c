#pragma once
// Messages of the data folder checks, the first run and the two resets.
#include <QString>

namespace DataFolderMsg {
// %1 the data folder's path.
inline const QString DataFolderMissing = QStringLiteral("%1 フォルダが見つかりません。zozuZUを書き換えないで正しくインストールして下さい。");
// %1 the ViraDad folder's path.
inline const QString ViraDadMissing = QStringLiteral("%1 が見つかりません。フォルダを確認して下さい。");
inline const QString FirstRunHint = QStringLiteral(
    "操作途中で「どうしていいか判らない」場合、両手を膝に置いて１５秒待って下さい。\r\r"
    "簡単な説明「スタートガイド」が表示されます。\r"
    "なお、「スタートガイド」の利用はサンプル出納帳が表示されてからとなります。");

inline const QString IniSaveFirst = QStringLiteral("保存してから＜初期設定に戻す＞を実行下さい。");
inline const QString IniAsk = QStringLiteral("初期設定に戻してよろしいですか？");
// %1 the settings file's path.
inline const QString IniDeleteFailed = QStringLiteral("%1の削除に失敗しました。「システムファイルの初期化」を実行して下さい。");
inline const QString IniDone = QStringLiteral("初期設定に戻りました。一旦、終了します。");

inline const QString DelSaveFirst = QStringLiteral("保存してから＜システムファイルの初期化＞を実行下さい。");
inline const QString DelAsk = QStringLiteral(
    "この機能はマシン異常の場合に有効ですが、先に「初期設定に戻す」を実行して解決できない時にご利用下さい。\r"
    "システムファイルを初期化してよろしいですか？");
inline const QString DelDone = QStringLiteral("システムファイルの初期化が完了しました。一旦、終了します。");
// %1 the settings file's path.
inline const QString DelFailed = QStringLiteral("%1の削除に失敗しました。エクスプローラで削除して下さい。");

// The command-line option "--data-dir" without a folder.
inline const QString DataDirOptionEmpty = QStringLiteral("--data-dir の後にデータフォルダを指定して下さい。");
} // namespace DataFolderMsg
