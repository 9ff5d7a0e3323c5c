#pragma once
// ZedaVad.ini: the settings record as 128 fixed lines, no sections, no keys.
#include <QString>
#include <cstdint>

struct SystemFiles;

inline constexpr int kComFileLines = 128;

// Path of the settings file below the data folder.
QString ComFilePath(const SystemFiles& sys);

// Reads the settings file into sys.com. A missing file gives the defaults, taking the screen font
// from `fontName`/`fontSize`, and is not written here: the caller writes it when its set-up is
// complete (the first run at its end), so a data folder with a settings file is a set-up one. A
// read error is reported and stops reading: fields read so far keep their new values, the others
// what they held. Never writes anything.
bool ReadComFile(SystemFiles& sys, const QString& fontName, int fontSize);

// Writes all 128 lines atomically, line 8 with a version that reads all of them back. A failure is
// reported and leaves the previous file intact.
bool WriteComFile(SystemFiles& sys);
// Writes the settings file with mdOnly temporarily set back to the start-up value `defo22`.
bool WriteComFileWithDefo22(SystemFiles& sys);

// A currency value (× 10000) as the file holds it: 23 characters of scientific notation.
QString FormatComCurrency(std::int64_t raw);
