#pragma once
// Comma text: the line form of the list files and the undo snapshot. A field is quoted when it
// holds a character of code 0 to 32, a double quote or a comma; inner quotes are doubled.
#include <QString>
#include <QStringList>

// Fields joined with ","; nothing after the last. A list of one empty field is written as "".
QString CommaTextJoin(const QStringList& fields);
// Reads a line: characters 1-32 are skipped before each field and after it; an unquoted field ends
// at a comma or at any of those characters; a comma at the very end adds one empty field.
QStringList CommaTextSplit(const QString& line);
