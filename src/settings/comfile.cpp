/*
 * Maps the Com settings record to the 128 lines of ZedaVad.ini and back. comFields lists a typed
 * pointer into the record for every line, in file order, and both reading and writing walk that
 * one list, so its order is the file format. Reading stops at the first bad line and skips lines
 * that a file of the stored version lacks. correctAfterRead then patches values left over from
 * older versions. Writing formats every line, stamps a version that covers them all, and keeps an
 * unreadable old file as .bad before replacing it.
 */
#include "settings/comfile.h"

#include "common/codec.h"
#include "common/host.h"
#include "settings/systemfiles.h"
#include "settings/comfile_messages.h"
#include "settings/linefile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// One line of the file: what it holds and where it lives in the record.
struct ComField {
  // Which pointer is set follows kind: I, B, C and T each fill only the matching member and leave
  // the others null.
  enum Kind { kInt, kByte, kCurrency, kText } kind;
  int* i = nullptr;
  std::uint8_t* b = nullptr;
  std::int64_t* cur = nullptr;
  QString* s = nullptr;
  int maxLen = 0; // texts kept in fixed arrays; 0 = any length
};

// I(c.ymdWd) yields a kInt field pointing at ymdWd, so the record must outlive the vector these
// fields go into.
ComField I(int& v) { return {ComField::kInt, &v}; }
ComField B(std::uint8_t& v) { return {ComField::kByte, nullptr, &v}; }
ComField C(std::int64_t& v) { return {ComField::kCurrency, nullptr, nullptr, &v}; }
ComField T(QString& v, int maxLen = 0) { return {ComField::kText, nullptr, nullptr, nullptr, &v, maxLen}; }

// Caps for texts: the two flag strings keep at most 30 characters, each history entry 255 and each
// user colour 16. Longer text is cut both on reading and on writing.
constexpr int kFlagLen = 30;
constexpr int kHistoryLen = 255;
constexpr int kColorLen = 16;

// The 128 lines in file order.
std::vector<ComField> comFields(Com& c)
{
  std::vector<ComField> f{
      I(c.ymdWd), I(c.kamokuWd), I(c.tekiyouWd), I(c.inkinWd), I(c.outkinWd), I(c.zanWd), I(c.StartRow),
      I(c.gVersion), I(c.kcodeWd), I(c.tcodeWd), I(c.dmyint4), I(c.dmyint5), C(c.dmyCur),
      T(c.ComList, kFlagLen), T(c.ShowList, kFlagLen), T(c.PathName), T(c.DataDir), T(c.PaperName),
      T(c.reserved19), T(c.CodeDir), T(c.KamokuName), T(c.TekiyouName), T(c.useKouzaName), T(c.DepoKind)};
  for (QString& h : c.BfileName) f.push_back(T(h, kHistoryLen));
  f.insert(f.end(), {B(c.CellPixels), T(c.FoName), I(c.FoSize), B(c.FoStyle), I(c.FoColor), I(c.bakTime),
                     C(c.dmyfont), T(c.BankPathName), T(c.BankDir), T(c.pUserCode), T(c.pUserName),
                     T(c.pSectCode), T(c.pSectionName), T(c.pKoujiNum), I(c.xMoveT), I(c.yMoveT),
                     I(c.xMove607), I(c.yMove607), I(c.xMove461), I(c.yMove461), T(c.ynkKamoku),
                     T(c.ynkTekiyou), T(c.yskKamoku), T(c.yskTekiyou), I(c.ToolBar1Col), I(c.ToolBar1Row),
                     I(c.ToolBar2Col), I(c.ToolBar2Row), I(c.hintTime), I(c.xMoveY), I(c.yMoveY),
                     I(c.xMove577), I(c.yMove577), I(c.hcodeWd), I(c.bcodeWd), T(c.prtFoName), I(c.memoWd),
                     I(c.xMove773), I(c.yMove773), T(c.prtPapName), I(c.papNumber), I(c.BoxLineWidth),
                     I(c.BoxRound), T(c.saveYear), I(c.xMoveC), I(c.yMoveC), I(c.teikaWd), I(c.sryouWd),
                     B(c.multiMark), B(c.calcOutput), I(c.iLineWidth)});
  for (QString& u : c.UserColor) f.push_back(T(u, kColorLen));
  f.insert(f.end(), {I(c.LineColor), I(c.TitleColor), I(c.sRowColor), I(c.pRowColor), T(c.jpNengou),
                     I(c.jpSeireki), I(c.kmkLeft), I(c.kmkTop), I(c.kmkWidth), I(c.kmkHeight), I(c.tekLeft),
                     I(c.tekTop), I(c.tekWidth), I(c.tekHeight), I(c.sectWd), I(c.mainLeft), I(c.mainTop),
                     I(c.mainWidth), I(c.mainHeight), I(c.PapLMergin), I(c.PapTMergin), I(c.PapBMergin),
                     I(c.xMove465), I(c.yMove465), I(c.markWd), I(c.seirekiWd), I(c.jpToday), I(c.xMove32),
                     I(c.yMove32), I(c.PrintFormLeft), I(c.PrintFormTop), I(c.PrintFormWidth),
                     I(c.PrintFormHeight)});
  // Adding or moving a field shifts every later file line and the line constants below. The count
  // is checked only in debug builds.
  Q_ASSERT(f.size() == kComFileLines);
  return f;
}

// 1-based line numbers that matter to the reader.
constexpr int kLineVersion = 8;
constexpr int kLineHintTime = 57;
constexpr int kLinePrintFormHeight = 128;

// Lines added in later versions exist only in files of those versions.
bool lineInFile(int line, int version)
{
  if (line >= 111 && line <= 114) return version > 189;
  if (line >= 115 && line <= 117) return version > 192;
  if (line >= 118 && line <= 119) return version > 227;
  return true;
}

// Reads a currency line in units of 1/10000: "1.5" gives 15000 and an empty line gives 0. Other
// characters, an unparsable or non-finite number, or a scaled value beyond 64 bits fail the whole
// read.
bool parseCurrency(const QString& token, std::int64_t* out)
{
  if (token.isEmpty()) {
    *out = 0;
    return true;
  }
  for (QChar ch : token) {
    // Only the characters of a decimal or exponent form; no "inf", no "nan".
    if (!((ch >= u'0' && ch <= u'9') || ch == u'.' || ch == u'+' || ch == u'-' || ch == u'E' || ch == u'e'))
      return false;
  }
  bool ok = false;
  const double d = token.toDouble(&ok);
  if (!ok || !std::isfinite(d)) return false;
  const double scaled = std::round(d * 10000.0);
  // 9.2e18 stays just below the int64 limit of about 9.22e18, so the cast stays in range.
  if (std::fabs(scaled) >= 9.2e18) return false;
  *out = static_cast<std::int64_t>(scaled);
  return true;
}

// Texts are read with readText, numbers as a token. A byte field keeps the low 8 bits, so 300 is
// stored as 44. A text past its cap is cut, so a 40-character ComList keeps its first 30.
bool readField(LineFileReader& r, const ComField& f)
{
  if (f.kind == ComField::kText) {
    QString t;
    if (!r.readText(&t)) return false;
    *f.s = f.maxLen > 0 ? t.left(f.maxLen) : t;
    return true;
  }
  QString token;
  if (!r.readToken(&token)) return false;
  if (f.kind == ComField::kCurrency) return parseCurrency(token, f.cur);
  int v = 0;
  if (!ParseIntToken(token, &v)) return false;
  if (f.kind == ComField::kByte) *f.b = static_cast<std::uint8_t>(v & 0xFF);
  else *f.i = v;
  return true;
}

// Formats one line the way readField reads it back. Texts pass through OneLine and are cut to
// their cap.
QString formatField(const ComField& f)
{
  switch (f.kind) {
  case ComField::kInt:
    return QString::number(*f.i);
  case ComField::kByte:
    return QString::number(*f.b);
  case ComField::kCurrency:
    return FormatComCurrency(*f.cur);
  case ComField::kText:
    break;
  }
  return OneLine(f.maxLen > 0 ? f.s->left(f.maxLen) : *f.s);
}

// Used when the data folder has no settings file: Com's member defaults, the three working folders
// below the data folder, and the given screen font, which also becomes the print font.
void setDefaults(SystemFiles& sys, const QString& fontName, int fontSize)
{
  sys.com = Com{};
  Com& c = sys.com;
  c.DataDir = sys.dataFolder + QStringLiteral("/ViraDad");
  c.CodeDir = sys.dataFolder + QStringLiteral("/DuzeDive");
  c.BankDir = sys.dataFolder + QStringLiteral("/BankBox");
  c.FoName = fontName;
  c.FoSize = fontSize;
  c.prtFoName = fontName;
  // The file is written in this version's layout: it must say so to be read back the same.
  c.gVersion = kVersionNumber;
}

// Corrections for files of older versions and values out of their range.
void correctAfterRead(Com& c)
{
  // Corrections keyed on the stored version: files older than 121 turn on the A4 last-row flag,
  // and files older than 133 reset the box line width.
  if (c.gVersion < 121) Com::setFlagAt(c.ComList, Com::kA4LastRow, u'1');
  if (c.prtFoName.isEmpty()) c.prtFoName = c.FoName;
  if (c.gVersion < 133) c.BoxLineWidth = 2;
  // The price and quantity column widths become -1 while the calculator flag is off.
  if (c.useCalc() == u'0') {
    c.teikaWd = -1;
    c.sryouWd = -1;
  }
  // Files before version 140 take the line width, the user, row and title colours and the era
  // settings from a fresh record.
  if (c.gVersion < 140) {
    c.iLineWidth = 1;
    c.UserColor = Com::DefaultUserColors();
    const Com d;
    c.LineColor = d.LineColor;
    c.TitleColor = d.TitleColor;
    c.sRowColor = d.sRowColor;
    c.pRowColor = d.pRowColor;
    c.jpNengou = d.jpNengou;
    c.jpSeireki = d.jpSeireki;
  }
  // The department column width is -1 while useSect is off.
  if (c.useSect() == u'0') c.sectWd = -1;
  // File lines that an older version lacked were skipped and still hold earlier values, so they
  // are reset here: the main window rectangle to 0 below 190, and the margins to 12, 20, 20 below
  // 193.
  if (c.gVersion < 190) {
    c.mainLeft = 0;
    c.mainTop = 0;
    c.mainWidth = 0;
    c.mainHeight = 0;
  }
  if (c.gVersion < 193) {
    c.PapLMergin = 12;
    c.PapTMergin = 20;
    c.PapBMergin = 20;
  }
  // A jpToday before 20190501 resets the mark and Western-year column widths along with it.
  if (c.jpToday < 20190501) {
    c.markWd = 40;
    c.seirekiWd = 90;
    c.jpToday = 20190501;
  }
}

// Every message of this file is an information box with a single OK button.
void showOk(SystemFiles& sys, const QString& text)
{
  sys.host.ShowMsg(text, mkInfo, mbOK, mdOk);
}

} // namespace

QString ComFilePath(const SystemFiles& sys)
{
  return sys.dataFolder + QStringLiteral("/ZedaVad.ini");
}

// Raw 15000 gives 1.5 and is formatted as " 1.50000000000000E+0000": 23 characters while the
// exponent fits 4 digits. A negative value gets "-" in the first place instead of a space.
QString FormatComCurrency(std::int64_t raw)
{
  const double d = static_cast<double>(raw) / 10000.0;
  // "1.50000000000000e+00" -> " 1.50000000000000E+0000"
  QString s = QString::number(std::fabs(d), 'e', 14);
  // The magnitude is formatted so the mantissa carries no sign; the sign is added back in front.
  const qsizetype e = s.indexOf(u'e');
  const QString mantissa = s.left(e);
  const QChar expSign = s.at(e + 1);
  // Qt writes at least two exponent digits, and they are padded to four, so e-05 becomes E-0005.
  const QString expDigits = s.mid(e + 2).rightJustified(4, u'0');
  return (d < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + mantissa + u'E' + expSign + expDigits;
}

bool ReadComFile(SystemFiles& sys, const QString& fontName, int fontSize)
{
  const QString path = ComFilePath(sys);
  if (!QFileInfo::exists(path)) {
    // Written once the set-up is complete, so that a first run cut short is simply run again.
    setDefaults(sys, fontName, fontSize);
    // Nothing was read, so the loaded version is this program's own.
    sys.loadedVersion = sys.com.gVersion;
    sys.comReadFailed = false;
    return true;
  }

  LineFileReader reader(path);
  Com& c = sys.com;
  // The fields point into sys.com, so each successful line goes straight into the live record.
  const std::vector<ComField> fields = comFields(c);
  bool ok = true;
  for (int line = 1; line <= kComFileLines && ok; ++line) {
    if (!lineInFile(line, c.gVersion)) continue;
    ok = readField(reader, fields[static_cast<size_t>(line - 1)]);
    if (!ok) break;
    // loadedVersion records the version the file was written with, before correctAfterRead uses
    // gVersion.
    if (line == kLineVersion) sys.loadedVersion = c.gVersion;
    // A hint time under 5, such as 0, becomes 15.
    if (line == kLineHintTime && c.hintTime < 5) c.hintTime = 15;
    // A print form narrower than 100 resets all four values, with left and top set to 50 rather
    // than the record's defaults.
    if (line == kLinePrintFormHeight && c.PrintFormWidth < 100) {
      c.PrintFormLeft = 50;
      c.PrintFormTop = 50;
      c.PrintFormWidth = 980;
      c.PrintFormHeight = 800;
    }
  }
  // comReadFailed makes the next WriteComFile keep the unreadable file as .bad.
  if (!ok) {
    sys.comReadFailed = true;
    showOk(sys, ComFileMsg::OpenError);
    return false;
  }
  sys.comReadFailed = false;
  correctAfterRead(c);
  return true;
}

bool WriteComFile(SystemFiles& sys)
{
  const QString path = ComFilePath(sys);
  QStringList lines;
  for (const ComField& f : comFields(sys.com)) lines.append(formatField(f));
  // Every line is written, so the file carries a version that reads every line.
  lines[kLineVersion - 1] = QString::number(std::max(sys.com.gVersion, kVersionNumber));

  // A file that could not be read is kept beside the new one rather than lost.
  if (sys.comReadFailed && QFileInfo::exists(path)) {
    // An older .bad is removed first because QFile::copy does not overwrite. A failed copy stops
    // the write, so the unreadable file is not replaced.
    const QString keep = path + QStringLiteral(".bad");
    QFile::remove(keep);
    if (!QFile::copy(path, keep)) {
      showOk(sys, ComFileMsg::WriteError);
      return false;
    }
  }
  if (!WriteTextLines(path, lines).ok) {
    showOk(sys, ComFileMsg::WriteError);
    return false;
  }
  // Once written, the file is readable again, so later writes make no .bad copy.
  sys.comReadFailed = false;
  return true;
}

// mdOnly (ComList 22) is swapped in only for the write and restored afterwards, so the running
// record keeps its value whether or not the write succeeds.
bool WriteComFileWithDefo22(SystemFiles& sys)
{
  const QChar keep = sys.com.mdOnly();
  Com::setFlagAt(sys.com.ComList, Com::kMdOnly, sys.defo22);
  const bool ok = WriteComFile(sys);
  Com::setFlagAt(sys.com.ComList, Com::kMdOnly, keep);
  return ok;
}
