#pragma once
// Money as a signed 64-bit count of ten-thousandths of a yen. Never a double, never wrapped.
#include <QString>
#include <QStringView>
#include <array>
#include <cstdint>
#include <optional>

class Amount {
public:
  static constexpr std::int64_t kScale = 10000;

  constexpr Amount() = default;
  static constexpr Amount fromRaw(std::int64_t raw) { Amount a; a.v_ = raw; return a; }
  static constexpr Amount fromYen(std::int64_t yen) { return fromRaw(yen * kScale); }

  // Reads a number text as the ledger reads a cell: commas and leading blanks are ignored, text
  // that is not a number reads as 0 (and *isNumber false), four decimals rounded half away from
  // zero. A value beyond the 64-bit range sets *overflow and reads as 0. Only the decimal form
  // [-+]digits[.digits] is a number: "5e2" is text, as "8x0" is.
  static Amount parse(QStringView text, bool* isNumber = nullptr, bool* overflow = nullptr);
  static Amount parse(const QString& text, bool* isNumber = nullptr, bool* overflow = nullptr)
  {
    return parse(QStringView(text), isNumber, overflow);
  }
  // Strict form: nullopt for text that is not a number or is out of range.
  static std::optional<Amount> tryParse(QStringView text);
  static std::optional<Amount> tryParse(const QString& text) { return tryParse(QStringView(text)); }

  constexpr std::int64_t raw() const { return v_; }
  constexpr bool isZero() const { return v_ == 0; }

  // Plain decimal text without thousands separators: "1234", "-12.5", "0".
  QString toPlainText() const;
  // Fixed decimals, rounded half away from zero: toFixedText(2) of 1234.5 gives "1234.50".
  QString toFixedText(int decimals) const;
  // toFixedText with the integer part grouped by thousands: 1,234,567.50.
  QString toGroupedText(int decimals) const;
  // The same text written into `buf`, for comparing without making a QString.
  using TextBuffer = std::array<char16_t, 48>;
  QStringView groupedText(int decimals, TextBuffer& buf) const;

  // Checked arithmetic: false (and *this unchanged) on overflow.
  bool add(Amount o);
  bool sub(Amount o);

  friend constexpr bool operator==(Amount a, Amount b) { return a.v_ == b.v_; }
  friend constexpr auto operator<=>(Amount a, Amount b) { return a.v_ <=> b.v_; }

private:
  std::int64_t v_ = 0;
};

// Checked sum and difference; nullopt on overflow.
std::optional<Amount> checkedAdd(Amount a, Amount b);
std::optional<Amount> checkedSub(Amount a, Amount b);
