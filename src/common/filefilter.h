#pragma once
// File dialog filters. Commands state them in the "説明(*.csv)|*.csv|説明2|*.a;*.b" form (description,
// then patterns, pairs joined by "|"); a dialog needs them as name filters with the patterns in
// parentheses. Every Host reads them through here, so a filter only one host understands cannot slip by.
#include <QString>
#include <QStringList>

struct DialogFilter {
  bool valid = false;
  QStringList nameFilters; // "説明 (*.csv)", in order; "*.*" becomes "*" so files without a dot show too
  QString defaultSuffix;   // extension of the first pattern ("csv"), empty when it has none
};

DialogFilter ParseDialogFilter(const QString& filter);

// The filters the commands state, one "description|patterns" pair each; several are joined by "|".
namespace FileFilter {
// %1 the description (the ledger type's title).
inline const QString Csv = QStringLiteral("%1(*.csv)|*.csv");
inline const QString Backup = QStringLiteral("%1(*.cs~;*.old)|*.cs~;*.old");
// %1 the description, %2 the extension.
inline const QString Ext = QStringLiteral("%1(*.%2)|*.%2");
inline const QString AllFiles = QStringLiteral("すべてのﾌｧｲﾙ(*.*)|*.*");
} // namespace FileFilter
