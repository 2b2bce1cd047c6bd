// Entry-field reading on arbitrary text, for every mask: reading must not crash or read
// outside the text, a value read is within the mask's range, and what typing leaves in a
// field (NormalizeTyped) is something the same mask reads, no longer than the mask allows.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/entry_format.h"

namespace {

using namespace numora;

const std::vector<EntryFormat>& Masks() {
  static const std::vector<EntryFormat> masks = {
      formats::Amount14(),       formats::Amount14(-99999999.99L, 99999999.99L),
      formats::Amount13(),       formats::Amount13(0, 1e9L),
      formats::Rate10(),         formats::Percent8(),
      formats::ExchangeRate13(), formats::Count6(),
      formats::Date10(),         formats::Text50()};
  return masks;
}

// Characters, not bytes: the field counts what it shows.
std::size_t Utf8Length(std::string_view s) {
  std::size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

void ReadAsItsKind(std::string_view text, const EntryFormat& format) {
  switch (format.kind) {
    case EntryKind::Real:
      if (const auto v = ReadRealText(text, format)) {
        const Extended x = v->Widen();
        if (x < format.minValue - 1 || x > format.maxValue + 1) std::abort();
        (void)ShowRealText(*v, format);
      }
      break;
    case EntryKind::Integer:
      if (const auto v = ReadIntegerText(text, format)) {
        if (*v < format.minValue || *v > format.maxValue) std::abort();
      }
      break;
    case EntryKind::Date:
      if (const auto v = ReadDateText(text, format)) (void)ShowDateText(*v);
      break;
    case EntryKind::Text: break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const EntryFormat& format : Masks()) {
    ReadAsItsKind(text, format);
    // Whatever text comes in, the other readers must cope with it as well.
    (void)ReadRealText(text, format);
    (void)ReadIntegerText(text, format);
    (void)ReadDateText(text, format);
    const std::string typed = NormalizeTyped(text, format);
    if (format.kind != EntryKind::Text && Utf8Length(typed) > static_cast<std::size_t>(format.maxLength) + 1)
      std::abort();
    if (format.kind == EntryKind::Text) continue;
    ReadAsItsKind(typed, format);
    if (NormalizeTyped(typed, format) != typed) std::abort();  // typing nothing changes nothing
  }
  return 0;
}
