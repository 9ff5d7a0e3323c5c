#pragma once
// Messages of a save that changes several files at once.
#include <QString>

namespace FileCommitMsg {
// %1 the files, one a line.
inline const QString Finished =
    QStringLiteral("前回の保存が途中で終わっていたため、次のファイルの保存を最後まで行いました。\r%1");
inline const QString Restored =
    QStringLiteral("前回の保存が途中で終わっていたため、次のファイルを保存前の内容に戻しました。\r%1");
inline const QString Unresolved =
    QStringLiteral("途中で終わった前回の保存を片付けられませんでした。次のファイルを確かめて下さい。\r%1");
// Added to a failed save's message when a file could not be put back at once.
inline const QString RestoredAtNextStart = QStringLiteral("保存前の内容には次に起動したときに戻します。");
} // namespace FileCommitMsg
