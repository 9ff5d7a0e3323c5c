#pragma once
// File names whose letter case does not matter, as the ledger's own folders treat them.
#include <QString>

// `path` itself when it exists; otherwise an existing entry of the same folder whose name differs
// only in letter case; otherwise empty.
QString ExistingPathIgnoringCase(const QString& path);
