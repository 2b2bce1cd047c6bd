// numora-start.exe: starts Numora from the Start menu or a double-clicked .remsa file, as
// numora-start does on Linux. The program works in the directory it is started in and ends
// at once when that directory has no Valutor.dta, so this prepares the user's own data
// directory, %APPDATA%\Numora, first: the shipped register and the manual with its
// pictures on the first start (never over a file the user already has), RPD\ and Export\.
// Then it runs numora.exe there, with the tape file it was given made absolute, waits for
// it and ends with its exit code.
#include <windows.h>
// After windows.h, which they need.
#include <shellapi.h>
#include <shlobj.h>

#include <string>
#include <vector>

namespace {

std::wstring DirectoryOf(const std::wstring& path) { return path.substr(0, path.find_last_of(L"\\/")); }

std::wstring ProgramDirectory() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length < path.size()) {
      path.resize(length);
      return DirectoryOf(path);
    }
    path.resize(path.size() * 2);
  }
}

std::wstring RoamingAppData() {
  PWSTR folder = nullptr;
  std::wstring path;
  if (SUCCEEDED(::SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_CREATE, nullptr, &folder))) path = folder;
  ::CoTaskMemFree(folder);
  return path;
}

bool MakeDirectory(const std::wstring& path) {
  return ::CreateDirectoryW(path.c_str(), nullptr) || ::GetLastError() == ERROR_ALREADY_EXISTS;
}

bool IsDirectory(const std::wstring& path) {
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsFile(const std::wstring& path) {
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Copied only where nothing has that name yet: what the user has is never replaced.
void CopyIfMissing(const std::wstring& from, const std::wstring& to) { ::CopyFileW(from.c_str(), to.c_str(), TRUE); }

void CopyManual(const std::wstring& shipped, const std::wstring& dir) {
  CopyIfMissing(shipped + L"\\numora.html", dir + L"\\numora.html");
  WIN32_FIND_DATAW found{};
  const HANDLE search = ::FindFirstFileW((shipped + L"\\numora-*.png").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do CopyIfMissing(shipped + L"\\" + found.cFileName, dir + L"\\" + found.cFileName);
  while (::FindNextFileW(search, &found));
  ::FindClose(search);
}

// One argument as the C runtime's parser reads it back.
std::wstring Quoted(const std::wstring& argument) {
  std::wstring quoted = L"\"";
  std::size_t backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(backslashes * 2, L'\\');
  return quoted + L"\"";
}

std::wstring FullPath(const std::wstring& path) {
  const DWORD length = ::GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (length == 0) return path;
  std::wstring full(length, L'\0');
  full.resize(::GetFullPathNameW(path.c_str(), length, full.data(), nullptr));
  return full;
}

int Fail(const std::wstring& text) {
  ::MessageBoxW(nullptr, text.c_str(), L"Numora", MB_OK | MB_ICONERROR);
  return 1;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  const std::wstring shipped = ProgramDirectory();
  const std::wstring program = shipped + L"\\numora.exe";
  if (!IsFile(program)) return Fail(L"Programmet saknas: " + program);
  if (!IsFile(shipped + L"\\Valutor.dta")) return Fail(L"Det medföljande valutaregistret saknas: " + shipped);

  const std::wstring appData = RoamingAppData();
  if (appData.empty()) return Fail(L"Mappen för programdata (%APPDATA%) hittas inte.");
  const std::wstring dir = appData + L"\\Numora";
  if (!MakeDirectory(dir) || !IsDirectory(dir)) return Fail(L"Kan inte skapa datamappen " + dir);
  CopyIfMissing(shipped + L"\\Valutor.dta", dir + L"\\Valutor.dta");
  // A directory or anything else by that name would only make the program end without a word.
  if (!IsFile(dir + L"\\Valutor.dta"))
    return Fail(dir + L"\\Valutor.dta är inget valutaregister. Flytta undan det och starta igen.");
  if (!MakeDirectory(dir + L"\\RPD") || !MakeDirectory(dir + L"\\Export"))
    return Fail(L"Kan inte skapa RPD och Export i " + dir);
  CopyManual(shipped, dir);

  // A tape file (a double click on a saved tape) is named from where this was started; Qt's
  // own options (-platform offscreen) go on as they are.
  std::wstring command = Quoted(program);
  int count = 0;
  LPWSTR* arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  bool fileNamed = false;
  for (int i = 1; arguments != nullptr && i < count; ++i) {
    const std::wstring argument = arguments[i];
    const bool option = !argument.empty() && argument[0] == L'-';
    const bool afterOption = i > 1 && arguments[i - 1][0] == L'-';
    const bool isFile = !option && !afterOption && !fileNamed;
    fileNamed = fileNamed || isFile;
    command += L" " + Quoted(isFile ? FullPath(argument) : argument);
  }
  ::LocalFree(arguments);

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!::CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, dir.c_str(), &startup,
                        &process))
    return Fail(L"Kan inte starta " + program);
  ::WaitForSingleObject(process.hProcess, INFINITE);
  DWORD exitCode = 1;
  ::GetExitCodeProcess(process.hProcess, &exitCode);
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);
  return static_cast<int>(exitCode);
}
