#pragma once
// The one place where text meets bytes: CP932 (Shift-JIS as Windows writes it), CR LF line ends.
#include <QByteArray>
#include <QString>
#include <QStringList>

// Decodes CP932 bytes. False when a byte sequence is not valid CP932; `out` then holds the text
// decoded before the fault and `*badOffset` its byte offset.
bool FromCp932(const QByteArray& bytes, QString* out, qsizetype* badOffset = nullptr);

// Encodes to CP932. False when a character has no CP932 form; `*badIndex` is its index in `text`.
bool ToCp932(const QString& text, QByteArray* out, qsizetype* badIndex = nullptr);
// Appends `line` and CR LF in CP932 to `out`, for writers that encode line by line into one
// buffer. False, with `out` as it was, when a character has no CP932 form.
bool AppendCp932Line(QStringView line, QByteArray* out);

struct TextFileResult {
  bool ok = true;
  bool missingFinalNewline = false;
  bool unencodable = false; // a write stopped at a character that has no CP932 form
  QString error; // Japanese, for the message box
};

// Splits decoded text into lines at CR LF (a lone CR or LF also ends a line).
QStringList SplitLines(const QString& text, bool* missingFinalNewline = nullptr);

// Reads a whole CP932 text file into lines. Never modifies the file.
TextFileResult ReadTextLines(const QString& path, QStringList* lines);
// The same, keeping the decoded text whole in `*text`: `lines` are views into it.
TextFileResult ReadTextFile(const QString& path, QString* text, QList<QStringView>* lines);

// Writes lines, each followed by CR LF, atomically: a temporary file beside the target is written,
// flushed and renamed over it, so a failure leaves the previous file intact. Nothing is written
// when a character cannot be encoded.
TextFileResult WriteTextLines(const QString& path, const QStringList& lines);

// The bytes WriteTextLines would write; false (with the message in `error`) when a character
// cannot be encoded.
TextFileResult EncodeTextLines(const QStringList& lines, QByteArray* out);

// Same for bytes already encoded.
TextFileResult WriteBytesAtomic(const QString& path, const QByteArray& bytes);
