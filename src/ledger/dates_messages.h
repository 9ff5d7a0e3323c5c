#pragma once
// Texts shown by date entry, the year and era boxes and the rebuilding of Western-year signs.
#include <QString>

namespace DateMsg {
inline const QString EraFailed = QStringLiteral("和暦処理で問題が発生しました。");
inline const QString NoDots = QStringLiteral("ドット無しの連続数字で入力して下さい。");
inline const QString BadLength = QStringLiteral("年月日の文字数は１文字、２文字、４文字、６文字のどれかです。");
inline const QString BadDate = QStringLiteral("年月日が間違っています。");
inline const QString NewEra = QStringLiteral("新元号が始まりました。「設定．．．詳細設定」で和暦元号を書き換えて下さい。");
// 西暦符号を作り直す asks: %1 and %2 the first and last row; with row 1's year first when its date has none.
inline const QString Rebuild = QStringLiteral("%1～%2行目までの西暦符号を作成します。");
inline const QString RebuildInYear = QStringLiteral("%1 年で%2～%3行目までの西暦符号を作成します。");
inline const QString RebuildEraHint =
    QStringLiteral("\r　\r元号が間違っていたなら画面左上の「元号ボックス」で変更して下さい。");
} // namespace DateMsg

namespace EraName {
inline const QString Heisei = QStringLiteral("平成");
inline const QString Reiwa = QStringLiteral("令和");
} // namespace EraName
