#pragma once
// Reading the line-ordered system files (ZedaVad.ini, NoteCom.ini, BankItem.ini, gKouza.txt):
// line n always holds the same field, text lines are the whole line, integer lines are decimal.
#include <QString>
#include <QStringList>

class LineFileReader {
public:
  enum class Fault { None, CannotOpen, BadBytes, BadNumber, CutOff };

  // Reads and decodes the whole file. A file with bytes that are not CP932 still yields the lines
  // before the fault; reading past them then fails with BadBytes.
  explicit LineFileReader(const QString& path);

  // Leading blanks and empty lines are skipped; the number ends at the first blank or control
  // character and the rest of its line is ignored.
  bool readInt(int* value);
  bool readText(QString* value);

  bool ok() const { return fault_ == Fault::None; }
  Fault fault() const { return fault_; }
  // 1-based line of the fault, for the message.
  int faultLine() const { return faultLine_; }
  // One Japanese line that says what went wrong; empty when nothing did.
  QString faultDetail() const;

private:
  bool fail(Fault f, int line);

  QStringList lines_;
  qsizetype pos_ = 0;
  bool decodeFailed_ = false;
  Fault fault_ = Fault::None;
  int faultLine_ = 0;
};

// Decimal integer token as the system files hold it: optional sign, digits, fits 32 bits.
bool ParseIntToken(const QString& token, int* value);

// The message for a failed read: the file's own message, what went wrong, and where the damaged
// file was kept. A file that was opened but could not be read whole is copied to path + ".bad"
// first, so a later write of the same file loses nothing that was in it.
QString ReadFaultMessage(const QString& fileMessage, const LineFileReader& reader, const QString& path);

// The message for a failed write: the file's own message and, for a character that has no CP932
// form, which one and where.
struct TextFileResult;
QString WriteFaultMessage(const QString& fileMessage, const TextFileResult& result);
