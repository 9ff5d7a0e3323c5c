// The comma-text reader on arbitrary text: no crash, and what the writer makes of its fields reads
// back as the same fields.
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdlib>

#include "common/codec.h"
#include "common/commatext.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  QString line;
  FromCp932(bytes, &line); // a list line as the list files hold it; a bad tail is simply cut
  const QStringList fields = CommaTextSplit(line);
  const QString again = CommaTextJoin(fields);
  if (CommaTextSplit(again) != fields) std::abort();
  return 0;
}
