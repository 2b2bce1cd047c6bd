#include "support/pdf_text.h"

#ifdef _WIN32
#include <windows.h>

#include <fstream>
#include <iterator>
#endif

#include <algorithm>
#include <array>
#include <cstdio>
#include <regex>
#include <sstream>

namespace numora::testing {

namespace {

#ifdef _WIN32
// Under Wine the tests read their PDFs with the poppler tools of the Linux host: Wine's
// start.exe runs a Unix program (without waiting for it), which writes its output to a
// file that appears whole when it is done. Paths are handed over as Unix paths.
std::string UnixPath(const std::filesystem::path& path) {
  using UnixFileName = char*(CDECL*)(LPCWSTR);
  static const auto unixFileName = reinterpret_cast<UnixFileName>(
      reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
  if (unixFileName == nullptr) return {};
  char* name = unixFileName(std::filesystem::absolute(path).c_str());
  if (name == nullptr) return {};
  std::string text = name;
  ::HeapFree(::GetProcessHeap(), 0, name);
  return text;
}

std::wstring Wide(const std::string& utf8) {
  std::wstring wide(utf8.size(), L'\0');
  wide.resize(static_cast<std::size_t>(::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                                             wide.data(), static_cast<int>(wide.size()))));
  return wide;
}

std::string CommandOutput(const std::string& command) {
  static int serial = 0;
  const std::filesystem::path out =
      std::filesystem::temp_directory_path() /
      ("numora-tool-" + std::to_string(::GetCurrentProcessId()) + "-" + std::to_string(++serial) + ".txt");
  const std::string unixOut = UnixPath(out);
  if (unixOut.empty()) return {};
  const std::string script = command + " > '" + unixOut + ".part'; mv '" + unixOut + ".part' '" + unixOut + "'";
  std::wstring line = L"start.exe /unix /bin/sh -c \"" + Wide(script) + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &startup,
                        &process))
    return {};
  ::WaitForSingleObject(process.hProcess, 60000);
  ::CloseHandle(process.hProcess);
  ::CloseHandle(process.hThread);
  std::error_code ec;
  for (int i = 0; i < 600 && !std::filesystem::exists(out, ec); ++i) ::Sleep(50);
  std::ifstream in(out, std::ios::binary);
  std::string text{std::istreambuf_iterator<char>(in), {}};
  in.close();
  std::filesystem::remove(out, ec);
  return text;
}

std::string Quoted(const std::filesystem::path& path) { return "'" + UnixPath(path) + "'"; }
#else
// Output of a command line; empty when it fails.
std::string CommandOutput(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  std::array<char, 4096> buffer{};
  std::size_t n = 0;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
  pclose(pipe);
  return out;
}

std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }
#endif

std::string PageRange(int page) {
  return page > 0 ? "-f " + std::to_string(page) + " -l " + std::to_string(page) + " " : std::string();
}

}  // namespace

std::string PdfText(const std::filesystem::path& pdf, int page) {
  return CommandOutput("pdftotext -layout " + PageRange(page) + Quoted(pdf) + " - 2>/dev/null");
}

std::string SingleSpaced(std::string_view text) {
  std::istringstream in{std::string(text)};
  std::string joined;
  for (std::string word; in >> word;) joined += (joined.empty() ? "" : " ") + word;
  return joined;
}

std::vector<std::string> PdfWordLines(const std::filesystem::path& pdf, int page) {
  std::vector<std::string> lines;
  std::istringstream in(PdfText(pdf, page));
  for (std::string line; std::getline(in, line);) {
    std::string words = SingleSpaced(line);
    if (!words.empty()) lines.push_back(std::move(words));
  }
  return lines;
}

bool HasLine(const std::vector<std::string>& lines, std::string_view words) {
  return std::find(lines.begin(), lines.end(), words) != lines.end();
}

std::vector<PdfWord> PdfWords(const std::filesystem::path& pdf, int page) {
  const std::string html = CommandOutput("pdftotext -bbox-layout " + PageRange(page) + Quoted(pdf) + " - 2>/dev/null");
  static const std::regex kWord(
      R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
  std::vector<PdfWord> words;
  for (auto w = std::sregex_iterator(html.begin(), html.end(), kWord); w != std::sregex_iterator(); ++w) {
    words.push_back({(*w)[5], std::stod((*w)[1]), std::stod((*w)[2]), std::stod((*w)[3]), std::stod((*w)[4])});
  }
  std::stable_sort(words.begin(), words.end(), [](const PdfWord& a, const PdfWord& b) {
    return a.yMin != b.yMin ? a.yMin < b.yMin : a.xMin < b.xMin;
  });
  return words;
}

std::vector<PdfWord> WordsNamed(const std::vector<PdfWord>& words, std::string_view text) {
  std::vector<PdfWord> found;
  for (const PdfWord& w : words)
    if (w.text == text) found.push_back(w);
  return found;
}

int PdfPageCount(const std::filesystem::path& pdf) {
  const std::string info = CommandOutput("pdfinfo " + Quoted(pdf) + " 2>/dev/null");
  const auto at = info.find("Pages:");
  return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
}

std::string PdfFonts(const std::filesystem::path& pdf) {
  return CommandOutput("pdffonts " + Quoted(pdf) + " 2>/dev/null");
}

}  // namespace numora::testing
