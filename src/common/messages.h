#pragma once
// Message texts shared by several subsystems.
#include <QString>

namespace msg {
inline const QString kFolderDeleteFailed = QStringLiteral("ホルダ及びファイル削除に失敗しました。");
} // namespace msg
