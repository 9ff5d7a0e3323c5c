#pragma once
// Reading the line-ordered system files (ZedaVad.ini, NoteCom.ini, BankItem.ini, gKouza.txt):
// line n always holds the same field, text lines are the whole line, integer lines are decimal.
#include <QString>
#include <QStringList>

class LineFileReader {
public:
  enum class Fault { None, CannotOpen, BadBytes, BadNumber };

  // Reads and decodes the whole file. A file with bytes that are not CP932 still yields the lines
  // before the fault; reading past them then fails with BadBytes.
  explicit LineFileReader(const QString& path);

  // Leading blanks and empty lines are skipped; the token ends at the first blank or control
  // character (at most 32 characters) and the rest of its line is ignored. A file that ends early
  // reads as an empty token, so a missing number is 0.
  bool readToken(QString* token);
  bool readInt(int* value);
  // The whole next line; empty once the file has ended.
  bool readText(QString* value);

  bool ok() const { return fault_ == Fault::None; }
  Fault fault() const { return fault_; }
  // 1-based line of the fault, for the message.
  int faultLine() const { return faultLine_; }
  // One Japanese line that says what went wrong; empty when nothing did.
  QString faultDetail() const;

private:
  bool fail(Fault f, int line);
  // At the end of the lines: a file that simply ends reads on as empty, one cut by bad bytes fails.
  bool atEnd();

  QStringList lines_;
  qsizetype pos_ = 0;
  bool decodeFailed_ = false;
  Fault fault_ = Fault::None;
  int faultLine_ = 0;
};

// Decimal integer token as the system files hold it: optional sign, digits, fits 32 bits. An
// empty token (a number missing at the end of the file) is 0.
bool ParseIntToken(const QString& token, int* value);

// The message for a failed read: the file's own message, what went wrong, and where the damaged
// file was kept. With `keepCopy`, a file that was opened but could not be read whole is copied to
// path + ".bad" first, so a later write of the same file loses nothing that was in it.
QString ReadFaultMessage(const QString& fileMessage, const LineFileReader& reader, const QString& path,
                         bool keepCopy = true);

// The message for a failed write: the file's own message and, for a character that has no CP932
// form, which one and where.
struct TextFileResult;
QString WriteFaultMessage(const QString& fileMessage, const TextFileResult& result);

// A text value as one line of such a file: a line break inside it would shift every later field.
QString OneLine(const QString& text);
