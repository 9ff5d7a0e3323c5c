#pragma once
// Texts of the batch program.
#include <QString>

namespace CliMsg {
inline const QString Usage = QStringLiteral(
    "使い方：　penmoor-cli recalc 出納帳ファイル [-o 出力ファイル] [--data-dir データフォルダ]\n"
    "　　　　　penmoor-cli check 出納帳ファイル [--data-dir データフォルダ]\n"
    "　　　　　penmoor-cli --version");
inline const QString NoOutputName = QStringLiteral("-o の後に出力ファイルを指定して下さい。");
inline const QString UnknownOption = QStringLiteral("指定できないオプションです：");
inline const QString UnknownCommand = QStringLiteral("指定できないコマンドです：");
inline const QString TooManyArguments = QStringLiteral("余分な指定があります：");
inline const QString NoLedger = QStringLiteral("出納帳ファイルを指定して下さい。");
inline const QString CheckWritesNothing = QStringLiteral("check は何も書き込みません。-o は指定できません。");
inline const QString OutputIsLedger = QStringLiteral("出力ファイルに読込元の出納帳は指定できません。");
inline const QString SameFileHead = QStringLiteral("『");
inline const QString SameFileMiddle = QStringLiteral("』は読込元の出納帳『");
inline const QString SameFileTail = QStringLiteral("』と同じファイルです（リンク）。別の出力ファイルを指定して下さい。");
inline const QString LedgerMissingHead = QStringLiteral("『");
inline const QString LedgerMissingTail = QStringLiteral("』が見つかりません。");
inline const QString NotWritten = QStringLiteral("読込エラーのため出力しませんでした。");
} // namespace CliMsg
