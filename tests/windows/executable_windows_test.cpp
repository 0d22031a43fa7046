// Quorvane.exe as a file: one portable program that needs only DLLs Windows ships,
// with the manifest, the icon group and the version information the system reads
// from it.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/windows/wide_text.h"
#include "tests/support/windows/under_wine.h"
#include "tests/support/windows/window_driver.h"

namespace {

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// The names of the DLLs a PE file imports, read from its import directory.
std::vector<std::string> ImportedDlls(const std::vector<char>& file) {
  auto at = [&file](std::size_t offset, std::size_t size) {
    if (offset + size > file.size()) throw std::runtime_error("truncated PE file");
    return file.data() + offset;
  };
  IMAGE_DOS_HEADER dos;
  std::memcpy(&dos, at(0, sizeof dos), sizeof dos);
  IMAGE_NT_HEADERS64 nt;
  std::memcpy(&nt, at(static_cast<std::size_t>(dos.e_lfanew), sizeof nt), sizeof nt);
  const std::size_t sectionsAt = static_cast<std::size_t>(dos.e_lfanew) + offsetof(IMAGE_NT_HEADERS64, OptionalHeader) +
                                 nt.FileHeader.SizeOfOptionalHeader;
  std::vector<IMAGE_SECTION_HEADER> sections(nt.FileHeader.NumberOfSections);
  std::memcpy(sections.data(), at(sectionsAt, sections.size() * sizeof(IMAGE_SECTION_HEADER)),
              sections.size() * sizeof(IMAGE_SECTION_HEADER));
  auto fileOffset = [&sections](DWORD rva) -> std::size_t {
    for (const IMAGE_SECTION_HEADER& s : sections)
      if (rva >= s.VirtualAddress && rva < s.VirtualAddress + std::max(s.Misc.VirtualSize, s.SizeOfRawData))
        return rva - s.VirtualAddress + s.PointerToRawData;
    throw std::runtime_error("address outside every section");
  };
  std::vector<std::string> names;
  const DWORD importRva = nt.OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress;
  for (std::size_t entry = fileOffset(importRva);; entry += sizeof(IMAGE_IMPORT_DESCRIPTOR)) {
    IMAGE_IMPORT_DESCRIPTOR descriptor;
    std::memcpy(&descriptor, at(entry, sizeof descriptor), sizeof descriptor);
    if (descriptor.Name == 0) break;
    names.emplace_back(at(fileOffset(descriptor.Name), 1));
  }
  return names;
}

// The DLLs Quorvane.exe imports; empty when it cannot be read.
std::vector<std::string> ProgramImports() {
  std::ifstream in(std::filesystem::path(windows_test::QuorvaneExePath()), std::ios::binary);
  if (!in) return {};
  const std::vector<char> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return ImportedDlls(file);
}

// The KnownDLLs of 64-bit Windows 10 and 11 as Windows ships them (the values of
// HKLM\SYSTEM\CurrentControlSet\Control\Session Manager\KnownDLLs, the WOW64
// and emulation ones left out). Windows loads these from the system folder
// whatever lies beside a program; any other DLL it imports is looked for beside
// the program first, where whoever could write into the folder the program was
// unpacked into could have put one.
const std::set<std::string> kKnownDlls = {
    "advapi32.dll", "clbcatq.dll",  "combase.dll",  "comdlg32.dll", "coml2.dll",    "difxapi.dll", "gdi32.dll",
    "gdiplus.dll",  "imagehlp.dll", "imm32.dll",    "kernel32.dll", "msctf.dll",    "msvcrt.dll",  "normaliz.dll",
    "nsi.dll",      "ole32.dll",    "oleaut32.dll", "psapi.dll",    "rpcrt4.dll",   "sechost.dll", "setupapi.dll",
    "shcore.dll",   "shell32.dll",  "shlwapi.dll",  "user32.dll",   "wldap32.dll",  "ws2_32.dll",
};

// The file names this machine lists as KnownDLLs; empty when it lists none.
std::set<std::string> MachineKnownDlls() {
  std::set<std::string> names;
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\KnownDLLs", 0,
                    KEY_READ, &key) != ERROR_SUCCESS)
    return names;
  for (DWORD i = 0;; ++i) {
    wchar_t name[256];
    DWORD nameLength = 256;
    wchar_t data[MAX_PATH] = {};
    DWORD dataSize = sizeof data - sizeof(wchar_t);
    DWORD type = 0;
    const LONG result =
        RegEnumValueW(key, i, name, &nameLength, nullptr, &type, reinterpret_cast<BYTE*>(data), &dataSize);
    if (result == ERROR_NO_MORE_ITEMS) break;
    if (result == ERROR_SUCCESS && type == REG_SZ) names.insert(Lower(win::Utf8FromWide(data)));
  }
  RegCloseKey(key);
  return names;
}

class Executable : public testing::Test {
 protected:
  void SetUp() override {
    module_ = LoadLibraryExW(windows_test::QuorvaneExePath().c_str(), nullptr,
                             LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(module_, nullptr) << win::Utf8FromWide(windows_test::QuorvaneExePath());
  }
  void TearDown() override {
    if (module_ != nullptr) FreeLibrary(module_);
  }
  std::string_view Resource(const wchar_t* name, const wchar_t* type) const {
    HRSRC found = FindResourceW(module_, name, type);
    if (found == nullptr) return {};
    return {static_cast<const char*>(LockResource(LoadResource(module_, found))), SizeofResource(module_, found)};
  }
  HMODULE module_ = nullptr;
};

TEST_F(Executable, ImportsOnlyDllsWindowsShips) {
  const std::vector<std::string> dlls = ProgramImports();
  ASSERT_FALSE(dlls.empty());
  wchar_t system[MAX_PATH] = {};
  GetSystemDirectoryW(system, MAX_PATH);
  for (const std::string& dll : dlls) {
    SCOPED_TRACE(dll);
    const std::string name = Lower(dll);
    // The C and C++ runtimes of the compiler are linked in, never beside the program.
    EXPECT_EQ(name.find("libstdc++"), std::string::npos);
    EXPECT_EQ(name.find("libgcc"), std::string::npos);
    EXPECT_EQ(name.find("libwinpthread"), std::string::npos);
    const std::wstring path = std::wstring(system) + L"\\" + win::WideFromUtf8(dll);
    EXPECT_NE(GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES) << "not a system DLL";
  }
}

// A DLL the program used from a DLL outside this list (uxtheme, comctl32, ...) is
// loaded at run time from the system folder, never imported: a new import on the
// link line shows up here.
TEST_F(Executable, ImportsOnlyKnownDlls) {
  const std::vector<std::string> dlls = ProgramImports();
  ASSERT_FALSE(dlls.empty());
  // Windows itself lists its own; Wine has no such list.
  const std::set<std::string> machine = windows_test::UnderWine() ? std::set<std::string>() : MachineKnownDlls();
  for (const std::string& dll : dlls) {
    EXPECT_TRUE(kKnownDlls.contains(Lower(dll))) << dll << " is no KnownDLL";
    if (!machine.empty()) {
      EXPECT_TRUE(machine.contains(Lower(dll))) << dll << " is no KnownDLL on this machine";
    }
  }
}

TEST_F(Executable, ManifestDeclaresWhatTheProgramNeeds) {
  const std::string_view manifest = Resource(MAKEINTRESOURCEW(1), RT_MANIFEST);
  ASSERT_FALSE(manifest.empty()) << "no manifest resource 1";
  const char* declarations[] = {
      R"(name="Microsoft.Windows.Common-Controls" version="6.0.0.0")",
      R"(level="asInvoker" uiAccess="false")",
      "{e2011457-1546-43c5-a5fe-008deee3d3f0}",  // Vista
      "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",  // 7
      "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",  // 8
      "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",  // 8.1
      "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",  // 10 and 11
      R"(<dpiAware xmlns="http://schemas.microsoft.com/SMI/2005/WindowsSettings">True</dpiAware>)",
      R"(<longPathAware xmlns="http://schemas.microsoft.com/SMI/2016/WindowsSettings">true</longPathAware>)",
  };
  std::string flat(manifest);
  // Attributes may be wrapped over lines; compare with single blanks.
  std::replace(flat.begin(), flat.end(), '\n', ' ');
  flat.erase(std::unique(flat.begin(), flat.end(), [](char a, char b) { return a == ' ' && b == ' '; }), flat.end());
  for (const char* declaration : declarations) EXPECT_NE(flat.find(declaration), std::string::npos) << declaration;
  EXPECT_EQ(flat.find("perMonitor"), std::string::npos) << "aware of the system density only";
}

#pragma pack(push, 2)
struct IconGroupEntry {
  BYTE width;
  BYTE height;
  BYTE colors;
  BYTE reserved;
  WORD planes;
  WORD bitCount;
  DWORD bytes;
  WORD id;
};
#pragma pack(pop)

TEST_F(Executable, IconGroupHoldsSeven32BitImages) {
  const std::string_view group = Resource(L"MAINICON", RT_GROUP_ICON);
  ASSERT_GE(group.size(), 6u) << "no icon group MAINICON";
  WORD count = 0;
  std::memcpy(&count, group.data() + 4, sizeof count);
  ASSERT_EQ(group.size(), 6u + count * sizeof(IconGroupEntry));
  std::multiset<int> sizes;
  for (WORD i = 0; i < count; ++i) {
    IconGroupEntry entry;
    std::memcpy(&entry, group.data() + 6 + i * sizeof entry, sizeof entry);
    const int size = entry.width == 0 ? 256 : entry.width;
    EXPECT_EQ(entry.bitCount, 32) << size;
    EXPECT_EQ(entry.width, entry.height);
    EXPECT_FALSE(Resource(MAKEINTRESOURCEW(entry.id), RT_ICON).empty()) << size;
    sizes.insert(size);
  }
  EXPECT_EQ(sizes, (std::multiset<int>{256, 48, 40, 32, 24, 20, 16}));
}

// What Explorer shows under Properties, Details: the version information read
// back as it reads it, through the translation the file names.
class VersionInformation {
 public:
  explicit VersionInformation(const std::wstring& file) {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(file.c_str(), &ignored);
    if (size == 0) return;
    data_.resize(size);
    if (!GetFileVersionInfoW(file.c_str(), 0, size, data_.data())) data_.clear();
  }
  bool Present() const { return !data_.empty(); }
  const VS_FIXEDFILEINFO* Fixed() const {
    void* fixed = nullptr;
    UINT length = 0;
    if (!Present() || !VerQueryValueW(data_.data(), L"\\", &fixed, &length) || length < sizeof(VS_FIXEDFILEINFO))
      return nullptr;
    return static_cast<const VS_FIXEDFILEINFO*>(fixed);
  }
  // The first language and code page the file lists.
  std::optional<std::pair<WORD, WORD>> Translation() const {
    void* pairs = nullptr;
    UINT length = 0;
    if (!Present() || !VerQueryValueW(data_.data(), L"\\VarFileInfo\\Translation", &pairs, &length) || length < 4)
      return std::nullopt;
    const WORD* words = static_cast<const WORD*>(pairs);
    return std::make_pair(words[0], words[1]);
  }
  // A string of that language; nullopt when it is missing.
  std::optional<std::string> Text(const wchar_t* name) const {
    const auto translation = Translation();
    if (!translation) return std::nullopt;
    wchar_t path[128];
    swprintf(path, 128, L"\\StringFileInfo\\%04x%04x\\%ls", translation->first, translation->second, name);
    void* text = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(data_.data(), path, &text, &length)) return std::nullopt;
    std::wstring wide(static_cast<const wchar_t*>(text), length);
    while (!wide.empty() && wide.back() == L'\0') wide.pop_back();
    return win::Utf8FromWide(wide);
  }

 private:
  std::vector<BYTE> data_;
};

TEST_F(Executable, VersionInformationNamesTheProductTheCompanyAndVersion2000) {
  const VersionInformation version(windows_test::QuorvaneExePath());
  ASSERT_TRUE(version.Present()) << "no version information";
  const VS_FIXEDFILEINFO* fixed = version.Fixed();
  ASSERT_NE(fixed, nullptr);
  EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
  EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(0, 2));  // 2.0
  EXPECT_EQ(fixed->dwFileVersionLS, 0u);              // .0.0
  EXPECT_EQ(fixed->dwProductVersionMS, MAKELONG(0, 2));
  EXPECT_EQ(fixed->dwProductVersionLS, 0u);
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
  EXPECT_EQ(fixed->dwFileFlags & fixed->dwFileFlagsMask & (VS_FF_DEBUG | VS_FF_PRERELEASE), 0u);

  const auto translation = version.Translation();
  ASSERT_TRUE(translation.has_value()) << "no translation, so Explorer shows no strings";
  EXPECT_EQ(translation->second, 1200) << "the strings are Unicode";
  EXPECT_EQ(version.Text(L"ProductName"), std::string("Quorvane"));
  EXPECT_EQ(version.Text(L"CompanyName"), std::string("Tamsquill")) << "the company of HKCU\\Software\\Tamsquill";
  EXPECT_EQ(version.Text(L"FileVersion"), std::string("2.0.0.0"));
  EXPECT_EQ(version.Text(L"ProductVersion"), std::string("2.0.0.0"));
  EXPECT_EQ(version.Text(L"OriginalFilename"), std::string("Quorvane.exe"));
  const std::optional<std::string> description = version.Text(L"FileDescription");
  ASSERT_TRUE(description.has_value());
  // Task Manager shows it as the program's name: it names the program.
  EXPECT_TRUE(description->starts_with("Quorvane ")) << *description;
  EXPECT_GT(description->size(), std::string("Quorvane ").size());
}

TEST_F(Executable, ManifestAndVersionInformationGiveOneVersion) {
  const VersionInformation version(windows_test::QuorvaneExePath());
  const std::optional<std::string> fileVersion = version.Text(L"FileVersion");
  ASSERT_TRUE(fileVersion.has_value());
  const std::string manifest(Resource(MAKEINTRESOURCEW(1), RT_MANIFEST));
  const std::string identity = R"(name="Tamsquill.Quorvane" version=")" + *fileVersion + '"';
  EXPECT_NE(manifest.find(identity), std::string::npos) << identity;
}

}  // namespace
