#include "tape/tape_file.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/utf8.h"
#include "tape/tape_file_text.h"

namespace numora {

namespace {

std::string EntryText(const std::optional<Real6>& entry) { return entry ? ExactNumberText(*entry) : "-"; }

std::string SignText(AmountSign sign) {
  for (const SignName& s : kSignNames)
    if (s.sign == sign) return std::string(s.name);
  return "typed";
}

std::string KeyLine(const TapeAction& a) {
  std::string line = "key " + std::to_string(a.id) + " " + std::string(*TapeKeyName(a.key)) + " " + EntryText(a.entry);
  if (KeyReadsVatRates(a.key)) {
    line += " vat=" + ExactNumberText(a.vatRates[0]) + "," + ExactNumberText(a.vatRates[1]) + "," +
            ExactNumberText(a.vatRates[2]);
  }
  if (KeyReadsConstant(a.key)) line += " constant=" + ExactNumberText(a.constant);
  return line;
}

}  // namespace

std::string ActionLine(const TapeAction& a) {
  switch (a.kind) {
    case ActionKind::Key: return KeyLine(a);
    case ActionKind::CorrectLine:
      return "correct " + std::to_string(a.id) + " " + KeyText(a.target) + " " + ExactNumberText(a.amount) + " " +
             SignText(a.sign);
    case ActionKind::RemoveLine: return "remove " + std::to_string(a.id) + " " + KeyText(a.target);
  }
  return {};
}

namespace {

bool IsWritable(const TapeAction& a) { return a.kind != ActionKind::Key || IsLoggedKey(a.key); }

// The note as the file holds it: escaped, cut to kMaxNoteLength characters, what cannot be
// read back replaced.
std::string EscapedNote(std::string_view note) {
  std::string out;
  std::size_t i = 0;
  for (int count = 0; i < note.size() && count < kMaxNoteLength; ++count) {
    const std::size_t start = i;
    const std::optional<char32_t> cp = NextCodePoint(note, i);
    if (!cp) {
      out += kReplacement;
    } else if (*cp == '\\') {
      out += "\\\\";
    } else if (*cp == '\t') {
      out += "\\t";
    } else if (*cp == '\n') {
      out += "\\n";
    } else if (*cp == '\r') {
      out += "\\r";
    } else {
      out += IsControl(*cp) ? kReplacement : note.substr(start, i - start);
    }
  }
  return out;
}

}  // namespace

std::string NoteLine(LineKey key, std::string_view note) { return "note " + KeyText(key) + " " + EscapedNote(note); }

std::string WriteTapeFile(const TapeLog& log) {
  // The version is filled in last: 1 while the file is within what a reader of version 1
  // takes, so that a program that reads only version 1 opens every file it could.
  const std::string header = std::string(kTapeFileMagic) + " 1\n";
  std::string out = header;
  std::vector<int> written;
  for (const TapeAction& a : log.actions) {
    if (!IsWritable(a)) continue;
    out += ActionLine(a) + "\n";
    written.push_back(a.id);
  }
  std::sort(written.begin(), written.end());
  for (const auto& [key, note] : log.notes) {
    const std::string text = EscapedNote(note);
    if (text.empty() || key.part < 0 || !std::binary_search(written.begin(), written.end(), key.action)) continue;
    out += "note " + KeyText(key) + " " + text + "\n";
  }
  out += "end " + std::to_string(written.size()) + "\n";
  if (out.size() > kVersion1MaxBytes || written.size() > kVersion1MaxActions)
    out.replace(0, header.size(), std::string(kTapeFileMagic) + " " + std::to_string(kTapeFileVersion) + "\n");
  return out;
}

}  // namespace numora
