/*
 * Turns typed, pasted and calendar-picked dates into the sheet's date form, and keeps the yyyymmdd
 * Western sign in colSign, the year box and the era box in step with them. CutPiriod normalises
 * the input and reports refusals. YmdEnter and CalendarPicked write its result, rebuild the sign
 * through MakeSeireki and SignOfDate, and set the era box from whether the sign falls before
 * com.jpToday. setYMDorTitle recomputes both boxes and the print title, and on a calendar change
 * rewrites every date from its sign. Era years count from 1988 for 平成 and from CurrentEraBase
 * otherwise.
 */
#include "ledger/dates.h"

#include <QDate>

#include "common/host.h"
#include "common/messages.h"
#include "common/textutil.h"
#include "grid/gridedit.h"
#include "ledger/dates_messages.h"

void setPrintTitleOf(Ledger& lg, const Com& com, const NoteTable& notes)
{
  const bool deposit = lg.isDeposit();
  // An out-of-range ledgerType falls back to entry 0 rather than indexing outside the note table.
  const int t = lg.ledgerType >= 0 && lg.ledgerType < kNoteCount ? lg.ledgerType : 0;
  const QString name = deposit ? QStringLiteral("預金出納帳") : notes[static_cast<size_t>(t)].TitleName;
  QString title = name;
  if (com.prtTitleMode() == u'0') {
    QString yy;
    // The two-digit year comes from the era year box as it stands, from characters 2–3 of a
    // Western year box ("2017" gives "17"), or else from row 1's date.
    if (com.useWareki() == u'1') yy = lg.yearBox.left(2);
    else if (!lg.yearBox.isEmpty()) yy = lg.yearBox.mid(2, 2);
    else if (lg.sheet.rowCount() > 1) yy = lg.cell(colDate, 1).mid(2, 2);
    title = yy + QStringLiteral("年度") + name;
  }
  if (deposit) {
    // A deposit book names its file, lowercased and without a trailing ".csv".
    QString file = lg.SaveName.toLower();
    if (file.endsWith(QStringLiteral(".csv"))) file.chop(4);
    title += u'(' + file + u')';
  }
  lg.KamokuText = title;
}

namespace {

bool useWareki(const SystemFiles& sys) { return sys.com.useWareki() == u'1'; }

void inform(SystemFiles& sys, const QString& text) { sys.host.ShowMsg(text, mkInfo, mbOK, mdOk); }

// A sign (yyyymmdd) before the first day of the current era. Empty or unreadable signs are not.
bool beforeEraStart(const QString& sign, const Com& com)
{
  bool ok = false;
  // An empty or non-numeric sign fails toLongLong, so it never counts as before the era.
  const long long v = sign.toLongLong(&ok);
  return ok && v < com.jpToday;
}

int eraBoxBase(const Ledger& lg, const Com& com) { return EraBoxBase(lg.gengouBox, com); }

QString twoDigits(int v)
{
  QString s = QString::number(v);
  if (s.size() == 1) s.prepend(u'0');
  return s;
}

bool allDigits(const QString& s)
{
  for (QChar c : s)
    if (c < u'0' || c > u'9') return false;
  return !s.isEmpty();
}

QString dateForms(const QDate& d, const Com& com, bool era, bool cut2)
{
  const QString western = d.toString(QStringLiteral("yyyy.MM.dd"));
  // The era form counts from jpSeireki, not the current era base: year 2017 with jpSeireki 1988
  // gives "29" followed by ".MM.dd".
  if (era) return twoDigits(d.year() - com.jpSeireki) + western.mid(4);
  // cut2 keeps the last eight characters, "yy.MM.dd".
  return cut2 ? western.right(8) : western;
}

// Year and era box from row 1 and the signs, for the calendar now set.
void setYearAndEraBoxes(Ledger& lg, SystemFiles& sys)
{
  const Com& com = sys.com;
  const int base = CurrentEraBase(com);
  const bool hasRow1 = lg.sheet.rowCount() > 1;
  const bool row1Dated = hasRow1 && !lg.cell(colDate, 1).isEmpty();
  const QString row1Sign = hasRow1 ? lg.cell(colSign, 1) : QString();
  bool yearOk = false;
  const int year = lg.yearBox.toInt(&yearOk);

  if (!useWareki(sys)) {
    lg.yearBoxMaxLength = 4;
    lg.gengouBoxVisible = false;
    if (row1Dated) {
      // An empty box takes row 1's sign year. A box below 1900 still holds an era year, so the era
      // base is added back to it.
      if (lg.yearBox.isEmpty()) setYearBox(lg, row1Sign.left(4));
      else if (year < 1900) setYearBox(lg, QString::number(year + (lg.gengouBox == EraName::Heisei ? 1988 : base)));
    } else {
      // With no dated row 1, the year box shows the current year.
      setYearBox(lg, QString::number(sys.host.today().year()));
    }
    return;
  }

  lg.yearBoxMaxLength = 2;
  lg.gengouBoxVisible = true;
  lg.gengouBox = com.jpNengou == EraName::Heisei ? EraName::Heisei : EraName::Reiwa;
  QString latest;
  // Scans upward from the last row and stops at the first non-empty sign; the header row is never
  // read.
  for (int r = lg.sheet.rowCount() - 1; r >= 1 && latest.isEmpty(); --r) latest = lg.cell(colSign, r);
  const bool latestBefore = beforeEraStart(latest, com);
  if (row1Dated) {
    if (lg.yearBox.isEmpty()) {
      const int signYear = row1Sign.left(4).toInt();
      // The sign's Western year loses 1988 when the latest sign predates the era, else the current
      // base.
      setYearBox(lg, QString::number(signYear - (latestBefore ? 1988 : base)));
    } else if (year > 1900) {
      // A Western year left from the other calendar is converted. With base B, years up to B are
      // taken as 平成 years, so 2017 becomes 29, and later years count from B.
      setYearBox(lg, QString::number(year - (year < base + 1 ? 1988 : base)));
    }
  } else {
    // An undated sheet shows today's year in the current era.
    setYearBox(lg, toDayInit(sys, true, false).left(2));
  }
  // A sheet without any sign says nothing about the era: the box keeps the current one.
  if (latestBefore) lg.gengouBox = EraName::Heisei;
}

void convertAllDates(Ledger& lg, const SystemFiles& sys)
{
  const Com& com = sys.com;
  const bool mdOnly = com.mdOnly() == u'1';
  const int last = lg.sheet.rowCount() - 2;
  for (int r = useWareki(sys) ? 0 : 1; r <= last; ++r) {
    const QString& sign = lg.cell(colSign, r);
    QString& date = lg.cell(colDate, r);
    if (sign.isEmpty() || date.isEmpty()) continue;
    const QString md = date.right(5);
    if (!useWareki(sys)) {
      // A date is rebuilt from its sign's year plus its last five characters (mm.dd); with mdOnly
      // only mm.dd stays.
      date = mdOnly ? md : sign.left(4) + u'.' + md;
      continue;
    }
    const int signYear = sign.left(4).toInt();
    // A sign whose year is 1900 or earlier leaves its date unchanged.
    if (signYear <= 1900) continue;
    const int eraYear = signYear - (beforeEraStart(sign, com) ? 1988 : CurrentEraBase(com));
    date = mdOnly ? md : twoDigits(eraYear) + u'.' + md;
  }
}

void setPrintTitle(Ledger& lg, const SystemFiles& sys) { setPrintTitleOf(lg, sys.com, sys.notes); }

} // namespace

// Dividing by 10000 drops month and day, so an era starting in year Y gives base Y−1, and year 1
// of the era is Y.
int CurrentEraBase(const Com& com) { return com.jpToday / 10000 - 1; }

void setYearBox(Ledger& lg, const QString& text)
{
  lg.yearBox = text.size() == 1 ? u'0' + text : text;
}

PiriodResult CutPiriod(Ledger& lg, SystemFiles& sys, int Key, int mRow)
{
  const Com& com = sys.com;
  const bool wareki = useWareki(sys);
  // A year of "0" is what callers test to tell a refusal; the date is empty.
  const PiriodResult refused{QString(), QStringLiteral("0")};
  auto refuse = [&](const QString& text, bool show) {
    if (show) inform(sys, text);
    return refused;
  };

  QString in = TrimZenSpace(lg.Calymd.isEmpty() ? lg.cell(colDate, mRow) : lg.Calymd);
  // Nothing typed returns an empty date and an empty year, which callers take as accepted, so the
  // cell is emptied.
  if (in.isEmpty() || in == QStringLiteral("0") || in == QStringLiteral("00")) return {};

  bool century20 = false;
  if (in.contains(u'.')) {
    // A date already in a dotted form: its sign knows the year.
    const QString sign = lg.cell(colSign, mRow);
    if (sign.isEmpty()) return refuse(DateMsg::NoDots, Key != kKeySilent);
    bool ok = false;
    const int signYear = sign.left(4).toInt(&ok);
    if (!ok || sign.size() < 4) return refuse(DateMsg::EraFailed, true);
    in.remove(u'.');
    if (wareki) {
      const bool heisei = beforeEraStart(sign, com);
      lg.gengouBox = heisei ? EraName::Heisei : EraName::Reiwa;
      // A dotted date resets both boxes from its sign before the dots are dropped.
      setYearBox(lg, QString::number(signYear - (heisei ? 1988 : CurrentEraBase(com))));
    } else {
      setYearBox(lg, sign.left(4));
    }
    // A Western date keeps yymmdd; the century comes back below.
    bool ok4 = false;
    const int first4 = in.left(4).toInt(&ok4);
    // A Western "2017.04.01" becomes "20170401" and then "170401", with century20 false. The
    // century prefix is restored at the six-digit step.
    if (ok4 && first4 > 1900) {
      in = in.mid(2);
      century20 = first4 < 2000;
    }
  }

  QString year = lg.yearBox;
  QString digits = in;
  const qsizetype n = digits.size();
  // Accepted lengths are 1, 2, 4, 6 and, on a Western sheet, 8.
  if (n == 0 || n == 3 || n == 5 || n == 7 || (!wareki && n > 8) || (wareki && n > 6))
    return refuse(DateMsg::BadLength, Key != kKeySilent);
  if (n == 4) {
    // mmdd gets the year box in front.
    digits = lg.yearBox + digits;
  } else if (n == 6 || n == 8) {
    // yymmdd on a Western sheet gets "19" or "20"; a six- or eight-digit date also resets the year
    // box.
    if (n == 6 && !wareki) digits = (century20 ? QStringLiteral("19") : QStringLiteral("20")) + digits;
    year = digits.left(wareki ? 2 : 4);
    setYearBox(lg, year);
  } else {
    // Day only: year and month from the calendar.
    QString cal = CalendarDate(lg, sys, wareki, false);
    cal.remove(u'.');
    // For example, calendar "2017.04.15" keeps "201704" and typed "5" becomes "05", giving
    // "20170405".
    digits = cal.left(cal.size() - 2) + (n == 1 ? u'0' + digits : digits);
  }

  const int yearLen = wareki ? 2 : 4;
  // A date that cannot be made is never emptied without a word, whichever key left the cell.
  if (digits.size() != yearLen + 4 || !allDigits(digits)) return refuse(DateMsg::BadDate, true);
  const QString y = digits.left(yearLen);
  const QString m = digits.mid(yearLen, 2);
  const QString d = digits.right(2);
  // An era date is checked in the era its sign will get, so 平成 leap days are dates.
  const int westernYear = y.toInt() + (wareki ? eraBoxBase(lg, com) : 0);
  if (!QDate(westernYear, m.toInt(), d.toInt()).isValid()) return refuse(DateMsg::BadDate, true);
  // With mdOnly the year is dropped from the cell, but the year text is still returned for the
  // sign.
  if (com.mdOnly() == u'1') return {m + u'.' + d, year};
  return {y + u'.' + m + u'.' + d, year};
}

QString PastedDateProblem(const Ledger& lg, const SystemFiles& sys, QString& date)
{
  const Com& com = sys.com;
  const bool wareki = useWareki(sys);
  QString t;
  // Each character is made half-width before trimming, so full-width digits and dots are checked
  // like typed ones.
  for (QChar c : date) t.append(GridEdit::HalfWidthNumeric(c));
  date = t.trimmed(); // trimmed() takes full-width blanks too
  if (date.isEmpty()) return {};
  if (!date.contains(u'.')) {
    // Digits as typed: the lengths Enter takes; the day itself is checked when it is normalised.
    const qsizetype n = date.size();
    if (n == 3 || n == 5 || n == 7 || (!wareki && n > 8) || (wareki && n > 6)) return DateMsg::BadLength;
    return allDigits(date) ? QString() : DateMsg::BadDate;
  }
  const QStringList parts = date.split(u'.');
  const bool md = parts.size() == 2;
  if (parts.size() != 2 && parts.size() != 3) return DateMsg::NoDots;
  for (const QString& p : parts)
    if (!allDigits(p)) return DateMsg::NoDots;
  // A full date needs a year of two digits on an era sheet and four on a Western one, and
  // two-digit month and day.
  if (!md && parts.at(0).size() != (wareki ? 2 : 4)) return DateMsg::NoDots;
  if (parts.at(parts.size() - 2).size() != 2 || parts.last().size() != 2) return DateMsg::NoDots;
  int year = md ? lg.yearBox.toInt() : parts.at(0).toInt();
  if (wareki) year += eraBoxBase(lg, com);
  if (md && year < 1) year = 2000; // no year known: any day of any month is taken
  if (!QDate(year, parts.at(parts.size() - 2).toInt(), parts.last().toInt()).isValid()) return DateMsg::BadDate;
  return {};
}

int EraBoxBase(const QString& era, const Com& com)
{
  if (era == EraName::Heisei) return 1988;
  // An empty era box counts from jpSeireki.
  if (era.isEmpty()) return com.jpSeireki;
  return CurrentEraBase(com);
}

QString SignOfDate(const QString& date, const QString& year, bool era, int eraBase)
{
  if (date.size() <= 4) return {};
  // A five-character mm.dd gets `year` in front: "04.15" with "2017" gives "20170415".
  QString d = date.size() == 5 ? year + u'.' + date : date;
  if (era) d = EraToWestern(d, eraBase);
  d.remove(u'.');
  return d;
}

void MakeSeireki(Ledger& lg, SystemFiles& sys, const QString& year, int row)
{
  const QString& date = lg.cell(colDate, row);
  if (date.size() <= 4) return;
  lg.cell(colSign, row) = SignOfDate(date, year, useWareki(sys), eraBoxBase(lg, sys.com));
}

void YmdEnter(Ledger& lg, SystemFiles& sys, int Key, int row)
{
  const PiriodResult r = CutPiriod(lg, sys, Key, row);
  lg.cell(colDate, row) = r.date;
  // On a refusal the cell is left empty and the era box goes back to 令和.
  if (r.year == QStringLiteral("0")) {
    lg.gengouBox = EraName::Reiwa;
    return;
  }
  MakeSeireki(lg, sys, r.year, row);
  // The era box follows the rebuilt sign: 平成 when it falls before jpToday.
  lg.gengouBox = beforeEraStart(lg.cell(colSign, row), sys.com) ? EraName::Heisei : EraName::Reiwa;
}

void CalendarPicked(Ledger& lg, SystemFiles& sys, int row)
{
  const PiriodResult r = CutPiriod(lg, sys, 0, row);
  // A refused pick must not stand in for the next date typed.
  lg.Calymd.clear();
  if (r.year == QStringLiteral("0")) return;
  lg.cell(colDate, row) = r.date;
  // The picked sign is written first; the silent YmdEnter then normalises the cell again and
  // rebuilds the sign from it.
  lg.cell(colSign, row) = lg.CalSeireki;
  if (!beforeEraStart(lg.CalSeireki, sys.com)) lg.gengouBox = EraName::Reiwa;
  YmdEnter(lg, sys, kKeySilent, row);
}

void setYMDorTitle(Ledger& lg, SystemFiles& sys, bool ymdchg)
{
  setYearAndEraBoxes(lg, sys);
  if (ymdchg) {
    convertAllDates(lg, sys);
    if (sys.com.mdOnly() == u'1') setYearAndEraBoxes(lg, sys);
    lg.SaveOn = true;
  }
  setPrintTitle(lg, sys);
}

QString toDayInit(const SystemFiles& sys, bool nengou, bool cut2)
{
  return dateForms(sys.host.today(), sys.com, nengou, cut2);
}

QString CalendarDate(const Ledger& lg, const SystemFiles& sys, bool era, bool cut2)
{
  const QDate d = lg.calendarDate.isValid() ? lg.calendarDate : sys.host.today();
  return dateForms(d, sys.com, era, cut2);
}

bool reMakeSeirekiClick(Ledger& lg, SystemFiles& sys, int selTop, int selBottom)
{
  const Com& com = sys.com;
  const bool wareki = useWareki(sys);
  const int lastRow = lg.sheet.rowCount() - 1;
  // More than one selected row sets the range; otherwise it runs from the current row to the last.
  // The range is clamped to the data rows.
  int first = selBottom > selTop ? selTop : lg.lno;
  int last = selBottom > selTop ? selBottom : lastRow;
  first = qMax(first, 1);
  last = qMin(last, lastRow);
  if (first > last) return false;

  const QString from = QString::number(first);
  const QString to = QString::number(last);
  QString question;
  // Row 1's date longer than mm.dd has its own year, so the question names no year.
  if (lg.cell(colDate, 1).size() > 5) question = DateMsg::Rebuild.arg(from, to);
  else if (wareki) question = DateMsg::RebuildInYear.arg(lg.gengouBox + lg.yearBox, from, to) + DateMsg::RebuildEraHint;
  else question = DateMsg::RebuildInYear.arg(lg.yearBox, from, to);
  if (sys.host.ShowMsg(question, mkConfirm, mbOKCancel, mdOk) != mrOk) return false;

  long long Y = lg.yearBox.toLongLong();
  // Y is the Western year behind the year and era boxes.
  if (wareki) Y += lg.gengouBox == EraName::Heisei ? 1988 : CurrentEraBase(com);
  const QString row1Date = lg.cell(colDate, 1);
  // The year grows where a sign would go back in time; undated rows in between do not hide that.
  long long previous = first > 1 ? lg.cell(colSign, first - 1).toLongLong() : 0;
  for (int r = first; r <= last; ++r) {
    const QString date = lg.cell(colDate, r);
    QString sign;
    if (date.isEmpty()) {
      sign.clear();
    } else if (date.size() < 6) {
      const QString md = QString(date).remove(u'.');
      sign = QString::number(Y) + md;
      // A month-and-day date that would sort before the previous sign moves to the next year. With
      // Y 2017 and previous 20171231, "01.05" gives 20170105, so Y becomes 2018 and the sign
      // 20180105.
      if (sign.toLongLong() < previous) {
        ++Y;
        sign = QString::number(Y) + md;
      }
    } else if (wareki) {
      // A full era date that sorts as text before row 1's date counts from the current era base;
      // any other counts from jpSeireki.
      sign = EraToWestern(date, date < row1Date ? CurrentEraBase(com) : com.jpSeireki).remove(u'.');
    } else {
      sign = QString(date).remove(u'.');
    }
    lg.cell(colSign, r) = sign;
    // An empty row keeps the previous sign, so a rollover after it is still seen.
    if (!sign.isEmpty()) previous = sign.toLongLong();
  }
  lg.SaveOn = true;
  return true;
}

void yearBoxExit(Ledger& lg) { setYearBox(lg, lg.yearBox); }

bool yearBoxKeyDown(Ledger& lg, int key)
{
  if (key != kKeyEnter) return false;
  setYearBox(lg, lg.yearBox);
  lg.SaveOn = true;
  return true;
}

void CheckEraName(SystemFiles& sys)
{
  const QDate t = sys.host.today();
  // Today is built as a yyyymmdd number so it compares directly with jpToday.
  const int today = t.year() * 10000 + t.month() * 100 + t.day();
  if (sys.com.jpNengou == EraName::Heisei && today >= sys.com.jpToday) inform(sys, DateMsg::NewEra);
}

void CheckYearBox(Ledger& lg, SystemFiles& sys)
{
  if (!lg.yearBox.isEmpty()) return;
  inform(sys, CommonMsg::YearBoxInvalid);
  // The default year is given in the form the calendar setting needs: two digits for era years,
  // four for Western.
  setYearBox(lg, useWareki(sys) ? QStringLiteral("29") : QStringLiteral("2017"));
}

void ClearYearBoxAndSet(Ledger& lg, SystemFiles& sys)
{
  lg.yearBox.clear();
  setYMDorTitle(lg, sys, false);
}

QString TodayDateText(const Ledger&, const SystemFiles& sys)
{
  const QString d = toDayInit(sys, sys.com.useWareki() == u'1', false);
  // With mdOnly only the last five characters, mm.dd, are kept.
  return sys.com.mdOnly() == u'1' ? d.right(5) : d;
}

bool IsDateSign(QStringView s)
{
  if (s.size() != 8) return false;
  for (QChar ch : s)
    if (ch < u'0' || ch > u'9') return false;
  // QDate::isValid rejects impossible days such as month 13 or day 31 of a 30-day month.
  return QDate::isValid(s.first(4).toInt(), s.sliced(4, 2).toInt(), s.sliced(6, 2).toInt());
}
