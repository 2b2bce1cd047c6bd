#pragma once
// Why a field refuses what was typed, in words: the refusal of core/entry_format.h's
// readers (a value beyond the field's range or its picture, a date that is none) said in
// the program's voice, with the bound in the program's number format:
//   "Räntesatsen är för hög: högst 99,00 kan räknas."
// A field that says nothing when Enter is refused leaves the user guessing.
#include <optional>
#include <string>
#include <string_view>

#include "core/entry_format.h"

namespace numora {

// What a field holds, as the message names it. `subject` in its definite form, the two
// adjectives agreeing with it ("Räntesatsen … för hög", "Antalet … för stort").
struct EntryWords {
  std::string_view subject;
  std::string_view tooHigh;
  std::string_view tooLow;
  std::string_view where;  // after "kan räknas": "" or " på remsan"
};

// The words a field of `kind` gets unless its page names it better: "Beloppet" (a real),
// "Talet" (a count), "Datumet".
EntryWords DefaultWords(EntryKind kind);

// The largest and smallest value a field can hold: its range, within what its picture
// lets be typed (eight integer digits and two decimals give at most 99 999 999,99).
Extended HighestEntry(const EntryFormat& format);
Extended LowestEntry(const EntryFormat& format);

// Nothing when `text` reads; otherwise the sentence that says why it does not.
std::optional<std::string> RefusalText(std::string_view text, const EntryFormat& format, const EntryWords& words);

}  // namespace numora
