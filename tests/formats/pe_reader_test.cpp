// The PE reader against images of ours whose contents are known: fixture_box.exe (with a
// version record shaped like the programs') and keep_session.exe.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "driver.h"
#include "pe_image.h"
#include "version_info.h"

namespace formats {
namespace {

PeImage LoadBuilt(const wchar_t* file) { return PeImage::Load(driver::BinFolder() + L"\\" + file); }

// The names are lowered and sorted, so binary_search works below and the import table's order does
// not matter.
std::vector<std::string> Lowered(std::vector<std::string> names) {
  for (std::string& name : names) std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  std::sort(names.begin(), names.end());
  return names;
}

TEST(PeReader, ReadsTheHeadersOfOurGuiImages) {
  // Both images are GUI executables, so each must read as a non-DLL of the build machine with the
  // GUI subsystem.
  for (const wchar_t* file : {L"fixture_box.exe", L"keep_session.exe"}) {
    const PeImage image = LoadBuilt(file);
    EXPECT_EQ(image.FileHeader().Machine, kBuildMachine) << driver::Narrow(file);
    EXPECT_EQ(image.OptionalHeader().Magic, IMAGE_NT_OPTIONAL_HDR_MAGIC) << driver::Narrow(file);
    EXPECT_EQ(image.OptionalHeader().Subsystem, IMAGE_SUBSYSTEM_WINDOWS_GUI) << driver::Narrow(file);
    EXPECT_FALSE(image.IsDll()) << driver::Narrow(file);
    const auto& sections = image.Sections();
    EXPECT_TRUE(std::any_of(sections.begin(), sections.end(), [](const Section& s) { return s.name == ".text"; }))
        << driver::Narrow(file) << " has no .text section";
  }
}

TEST(PeReader, ListsTheImportedDlls) {
  // Linked statically: only system DLLs, and no delay-loaded ones.
  const std::vector<std::string> imports = Lowered(LoadBuilt(L"fixture_box.exe").ImportedDlls());
  // binary_search relies on the sort done in Lowered.
  for (const char* expected : {"kernel32.dll", "user32.dll", "gdi32.dll"}) {
    EXPECT_TRUE(std::binary_search(imports.begin(), imports.end(), expected))
        << expected << " missing from " << testing::PrintToString(imports);
  }
  for (const std::string& dll : imports) {
    // rfind("lib", 0) tests for a leading "lib", which catches libgcc, libstdc++ and
    // libwinpthread.
    EXPECT_EQ(dll.rfind("lib", 0), std::string::npos) << "a toolchain DLL: " << dll;
  }
  EXPECT_EQ(LoadBuilt(L"fixture_box.exe").DelayImportedDlls(), std::vector<std::string>{});
}

TEST(PeReader, ReadsTheResourceTree) {
  std::vector<std::string> described;
  for (const Resource& resource : LoadBuilt(L"fixture_box.exe").Resources()) described.push_back(Describe(resource));
  // Exactly one resource is expected: type 16 is RT_VERSION, and language 1033 is US English.
  EXPECT_EQ(described, std::vector<std::string>{"type 16, name 1, language 1033"});
}

TEST(PeReader, ReadsAVersionRecordBlockByBlock) {
  const std::vector<Resource> resources = LoadBuilt(L"fixture_box.exe").Resources();
  ASSERT_EQ(resources.size(), 1u);
  const VersionBlock root = ParseVersionRecord(resources[0].data);
  EXPECT_EQ(root.key, L"VS_VERSION_INFO");
  const VS_FIXEDFILEINFO fixed = FixedFileInfo(root);
  EXPECT_EQ(fixed.dwSignature, 0xFEEF04BDu);
  EXPECT_EQ(fixed.dwFileVersionMS, 0x00010002u);
  EXPECT_EQ(fixed.dwFileVersionLS, 0x00030004u);
  EXPECT_EQ(fixed.dwProductVersionMS, 0x00050006u);
  EXPECT_EQ(fixed.dwProductVersionLS, 0x00070008u);
  EXPECT_EQ(fixed.dwFileFlagsMask, 0x3Fu);
  EXPECT_EQ(fixed.dwFileOS, static_cast<DWORD>(VOS__WINDOWS32));
  EXPECT_EQ(fixed.dwFileType, static_cast<DWORD>(VFT_APP));

  // The children are compared in the order the record holds them, with VarFileInfo first.
  ASSERT_EQ(root.ChildKeys(), (std::vector<std::wstring>{L"VarFileInfo", L"StringFileInfo"}));
  const VersionBlock& variables = root.children[0];
  ASSERT_EQ(variables.ChildKeys(), std::vector<std::wstring>{L"Translation"});
  // The Translation value is language 0x0409 and code page 0x04B0, each stored little-endian.
  // Together they form the "040904B0" key of the string table below.
  EXPECT_EQ(variables.children[0].value, (std::vector<uint8_t>{0x09, 0x04, 0xB0, 0x04}));
  const VersionBlock& strings = root.children[1];
  ASSERT_EQ(strings.ChildKeys(), std::vector<std::wstring>{L"040904B0"});
  using Texts = std::vector<std::pair<std::wstring, std::wstring>>;
  EXPECT_EQ(strings.children[0].ChildTexts(),
            (Texts{{L"CompanyName", L"Fixture makers"}, {L"ProductName", L"Fixture box"}}));
}

TEST(PeReader, RefusesWhatIsNotAnImage) {
  const std::vector<uint8_t> good = driver::ReadFileBytes(driver::BinFolder() + L"\\keep_session.exe");
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  std::vector<uint8_t> noPe = good;
  // 0x3C is the offset of e_lfanew in the DOS header. Overwriting the 'P' of "PE\0\0" makes the
  // signature check fail.
  noPe[ReadAt<LONG>(good, 0x3C)] = 'X';
  // The 64-byte DOS header cannot be read from the empty, 4-byte or 40-byte inputs, so ReadAt
  // throws for each. The last case keeps the signature, the file header and the magic, but cuts
  // the optional header short.
  const Case cases[] = {
      {"empty", {}},
      {"no MZ", {'X', 'Z', 0, 0}},
      {"cut inside the DOS header", {good.begin(), good.begin() + 40}},
      {"no PE signature", noPe},
      {"cut inside the optional header", {good.begin(), good.begin() + ReadAt<LONG>(good, 0x3C) + 40}},
  };
  for (const Case& c : cases) EXPECT_THROW(PeImage{c.bytes}, std::runtime_error) << c.what;
}

TEST(VersionRecord, RefusesABlockLongerThanTheRecord) {
  // The first WORD declares a 64-byte block (0x40), but the record holds only 12 bytes.
  const std::vector<uint8_t> record = {0x40, 0x00, 0x00, 0x00, 0x01, 0x00, 'A', 0, 0, 0, 0, 0};
  EXPECT_THROW(ParseVersionRecord(record), std::runtime_error);
}

}  // namespace
}  // namespace formats
