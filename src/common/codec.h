#pragma once
// The one place where text meets bytes: CP932 (Shift-JIS as Windows writes it), CR LF line ends.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>

// Decodes CP932 bytes. False when a byte sequence is not valid CP932; `out` then holds the text
// decoded before the fault and `*badOffset` its byte offset.
bool FromCp932(const QByteArray& bytes, QString* out, qsizetype* badOffset = nullptr);

// Encodes to CP932. False when a character has no CP932 form of its own, that is when its bytes
// would not decode to the same character (U+00A5 would come back as "\\"); `*badIndex` is its
// index in `text`. Nothing is ever mapped to a look-alike.
bool ToCp932(const QString& text, QByteArray* out, qsizetype* badIndex = nullptr);
// Appends `line` and CR LF in CP932 to `out`, for writers that encode line by line into one
// buffer. False, with `out` as it was, when a character has no CP932 form.
bool AppendCp932Line(QStringView line, QByteArray* out);
// What iconv makes of one UTF-16 unit, as far as it has been asked: one or two bytes when Known.
struct Cp932EncodeEntry {
  enum State : std::uint8_t { Unknown, Known, AskIconv, Refused };
  State state = Unknown;
  std::uint8_t count = 0;
  char bytes[2] = {0, 0};
};
// This thread's table of them, indexed by the unit, for writers that look up many characters.
const Cp932EncodeEntry* Cp932EncodeTable();
// Writes the CP932 bytes of a character beyond ASCII at `o`, which has room for two, and returns
// their end; nullptr when it is one AppendCp932Line takes its careful way with (the caller then
// goes that way for the whole line).
inline char* PutCp932Char(const Cp932EncodeEntry* table, char16_t u, char* o)
{
  const Cp932EncodeEntry e = table[u];
  if (e.state != Cp932EncodeEntry::Known) return nullptr;
  o[0] = e.bytes[0];
  o[1] = e.bytes[1]; // overwritten by the next character when only one byte counts
  return o + e.count;
}

// An empty byte array with room for `n` bytes; a large one placed where the system may back it
// with huge pages, for a whole file's bytes.
QByteArray EmptyBytesWithRoom(qsizetype n);

// Why a text file could not be read as CP932, when the cause is known.
enum class TextFault {
  None,
  CannotOpen,   // missing, a folder, or another reason the system gave
  NoPermission, // the file may not be read
  Utf16,        // UTF-16 text (byte order mark or zero bytes)
  Utf8,         // UTF-8 text (byte order mark, or valid UTF-8 with characters beyond ASCII)
  NotCp932,     // a byte sequence that is not CP932
  // Writing:
  WriteProtected, // the file has no write permission: the person protected it
  DiskFull,       // no room left on the disk (or over the quota)
};

struct TextFileResult {
  bool ok = true;
  bool missingFinalNewline = false;
  bool unencodable = false; // a write stopped at a character that has no CP932 form
  TextFault fault = TextFault::None;
  qsizetype badLine = -1; // index of the line holding the character that stopped a write
  QString error; // Japanese, for the message box
};

// Splits decoded text into lines at CR LF (a lone CR or LF also ends a line).
QStringList SplitLines(const QString& text, bool* missingFinalNewline = nullptr);

// Reads a whole CP932 text file into lines. Never modifies the file.
TextFileResult ReadTextLines(const QString& path, QStringList* lines);
// The same, keeping the decoded text whole in `*text`: `lines` are views into it. A UTF-16 or
// UTF-8 file is not read at all here (the ledger): its text would only come out garbled.
TextFileResult ReadTextFile(const QString& path, QString* text, QList<QStringView>* lines);

// Writes lines, each followed by CR LF, atomically: a temporary file beside the target is written,
// flushed and renamed over it, so a failure leaves the previous file intact. Nothing is written
// when a character cannot be encoded; `badLine` then names the line.
TextFileResult WriteTextLines(const QString& path, const QStringList& lines);

// The bytes WriteTextLines would write; false (with the message in `error`) when a character
// cannot be encoded.
TextFileResult EncodeTextLines(const QStringList& lines, QByteArray* out);

// Same for bytes already encoded. The temporary file is hidden and named after the target and this
// process (".<name>.penmoor-tmp-<pid>"); such files left in the folder by processes that are gone
// are removed first. A symbolic link is written through to the file it names. A write-protected
// file is refused untouched (TextFault::WriteProtected); a full disk is named (TextFault::DiskFull).
TextFileResult WriteBytesAtomic(const QString& path, const QByteArray& bytes);
// Whether `path` (through links) is a file nobody may write to (mode 444): a save must not replace
// it, whoever runs the program (the superuser may write any file).
bool IsWriteProtected(const QString& path);
// The name of this process's temporary file for `path`.
QString AtomicTempPath(const QString& path);
