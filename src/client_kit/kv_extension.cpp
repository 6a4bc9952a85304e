/*
 * Converts loosely typed JSON scalars to the type a caller wants, accepting numbers sent as texts
 * and flags sent as numbers. The Convert specialisations look at the JSON type and pass texts to
 * the parsers, which trim white space and demand that the whole text is used. What does not fit
 * ends in KvConversionError, never in a default value. Find only locates a value and does not
 * throw for a missing one.
 */
#include "client_kit/kv_extension.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include <fmt/format.h>

namespace {

using Dict = KvExtension::Dict;

// The result is a view into `text` and lives no longer than it. A text of white space alone
// becomes empty, which the parsers refuse.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// Being noreturn, it can end a converter that has no value to return.
[[noreturn]] void Refuse(const Dict& value, const char* type) {
  throw KvConversionError(fmt::format("cannot read {} as {}", value.dump(), type));
}

double ParseReal(std::string_view text) {
  text = Trim(text);
  double value = 0.0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check refuses trailing characters, as in "12abc". from_chars also reads "inf" and
  // "nan", which the isfinite test turns away. Exponents pass: "1e3" gives 1000.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    throw KvConversionError(fmt::format("\"{}\" is not a number", text));
  return value;
}

// An integer of type T from any scalar; reals are rounded to the nearest integer.
template <class T>
T ToInteger(const Dict& value, const char* type) {
  constexpr auto kMin = static_cast<double>(std::numeric_limits<T>::min());
  constexpr auto kMax = static_cast<double>(std::numeric_limits<T>::max());
  // Tested first because is_number_integer is true for unsigned values too, and reading one above
  // the int64 range as signed would change its value. For int, 3000000000 is refused here.
  if (value.is_number_unsigned()) {
    auto u = value.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) Refuse(value, type);
    return static_cast<T>(u);
  }
  if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
  // Whole numbers stay apart from reals so that large ones keep every digit; a double is exact
  // only up to 2^53.
  std::optional<std::int64_t> whole;
  double real = 0.0;
  if (value.is_number_integer()) {
    whole = value.get<std::int64_t>();
  } else if (value.is_number_float()) {
    real = value.get<double>();
  } else if (value.is_string()) {
    const auto& text = value.get_ref<const std::string&>();
    // The exact reading is tried first and the real one is the fallback: "42" stays whole, while
    // "7.6" fails ParseDecimal, is read as 7.6 and ends as 8.
    try {
      whole = ParseDecimal(text);
    } catch (const KvConversionError&) {
      real = ParseReal(text);
    }
  } else {
    Refuse(value, type);
  }
  if (whole) {
    if (*whole < std::numeric_limits<T>::min() || *whole > std::numeric_limits<T>::max()) Refuse(value, type);
    return static_cast<T>(*whole);
  }
  // Must precede the rounding, since llround has no defined result for NaN or for values beyond
  // its range.
  if (!std::isfinite(real) || real < kMin || real > kMax) Refuse(value, type);
  // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
  return static_cast<T>(std::llround(real));
}

}  // namespace

// " +12 " gives 12. Empty texts, fractions such as "12.0" and values beyond 64 bits throw.
std::int64_t ParseDecimal(std::string_view text) {
  std::string_view trimmed = Trim(text);
  // from_chars accepts a minus sign but not a plus, so the plus is removed by hand.
  if (!trimmed.empty() && trimmed.front() == '+') trimmed.remove_prefix(1);
  std::int64_t value = 0;
  auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
  if (trimmed.empty() || error != std::errc() || end != trimmed.data() + trimmed.size())
    throw KvConversionError(fmt::format("\"{}\" is not a whole number", text));
  return value;
}

bool ParseFlag(std::string_view text) {
  std::string_view trimmed = Trim(text);
  if (EqualsNoCase(trimmed, "true")) return true;
  if (EqualsNoCase(trimmed, "false")) return false;
  throw KvConversionError(fmt::format("\"{}\" is not True or False", text));
}

// Keys must match in letter case, unlike those of the wire records. A key holding JSON null gives
// a pointer to that null, so callers test is_null as well. The pointer leads into `dict` and is
// good only while that stays unchanged.
const Dict* KvExtension::Find(const Dict* dict, std::string_view key) {
  if (!dict || !dict->is_object()) return nullptr;
  auto it = dict->find(key);
  return it == dict->end() ? nullptr : &*it;
}

template <>
int KvExtension::Convert<int>(const Dict& value) {
  return ToInteger<int>(value, "int");
}

template <>
std::int64_t KvExtension::Convert<std::int64_t>(const Dict& value) {
  return ToInteger<std::int64_t>(value, "long");
}

template <>
bool KvExtension::Convert<bool>(const Dict& value) {
  if (value.is_boolean()) return value.get<bool>();
  // Any number other than 0 is true, but a text goes through ParseFlag, so 1 converts and "1"
  // throws.
  if (value.is_number()) return value.get<double>() != 0.0;
  if (value.is_string()) return ParseFlag(value.get_ref<const std::string&>());
  Refuse(value, "bool");
}

template <>
double KvExtension::Convert<double>(const Dict& value) {
  if (value.is_number()) return value.get<double>();
  if (value.is_boolean()) return value.get<bool>() ? 1.0 : 0.0;
  if (value.is_string()) return ParseReal(value.get_ref<const std::string&>());
  Refuse(value, "double");
}

template <>
std::string KvExtension::Convert<std::string>(const Dict& value) {
  if (value.is_string()) return value.get<std::string>();
  // The capitalised words are ones ParseFlag reads back, so a flag can travel as text.
  if (value.is_boolean()) return value.get<bool>() ? "True" : "False";
  // Numbers keep their JSON spelling: 5 becomes "5" but 5.0 becomes "5.0", which ParseDecimal
  // refuses.
  if (value.is_number()) return value.dump();
  Refuse(value, "text");
}

template <>
KvExtension::Dict KvExtension::Convert<KvExtension::Dict>(const Dict& value) {
  // Copies the whole value whatever its type, so JSON null passes here where the scalar
  // conversions throw.
  return value;
}
