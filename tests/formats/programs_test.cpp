// The programs' images, one row a program: header fields, imports, the three resources,
// the icon and the version record.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "driver.h"
#include "pe_image.h"
#include "version_info.h"

namespace formats {
namespace {

// The operations must be listed in sorted order, because the test sorts the imported names before
// comparing them with this list.
struct ProgramRow {
  const wchar_t* file;          // without ".exe"
  const wchar_t* title;         // ProductName
  const wchar_t* internalName;  // InternalName
  std::vector<std::string> operations;  // imported from formsrt.dll, by their documented names
};

const ProgramRow kPrograms[] = {
    {L"Window", L"Window", L"Window",
     {"rtEnd", "rtFreeVarList", "rtHresultCheckObj", "rtMsgBox", "rtNew", "rtStart", "rtVarDup"}},
    {L"Blun", L"Blun 2001qo", L"Blun",
     {"rtEnd", "rtFreeVar", "rtFreeVarList", "rtMsgBox", "rtStart", "rtVarDup", "rtVarMove", "rtVarTstEq"}},
    {L"Gondrel", L"Gondrel", L"Gondrel",
     {"rtEnd", "rtFreeStr", "rtFreeVarList", "rtMsgBox", "rtStart", "rtStrCat", "rtStrMove", "rtVarDup"}},
};

void PrintTo(const ProgramRow& row, std::ostream* out) { *out << driver::Narrow(row.file); }

// The name of the RT_ICON resource that the icon group's single entry must point to.
constexpr WORD kIconId = 30001;
// These two values must match the image offset and dwBytesInRes checked for cow.ico in the
// pictures tests.
constexpr size_t kIconImageOffset = 22;  // in the icon file, after its directory and one entry
constexpr size_t kIconImageSize = 744;

// Lowers DLL names so the import comparison ignores case; the cast to unsigned char keeps bytes
// above 127 from reaching tolower as negative values.
std::string Lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

class ProgramImage : public ::testing::TestWithParam<ProgramRow> {
 protected:
  // Each test loads its program afresh; image_ is an optional so the PeImage can be emplaced here,
  // once GetParam is available.
  void SetUp() override {
    const std::wstring file = GetParam().file;
    image_.emplace(PeImage::Load(driver::BinFolder() + L"\\" + file + L".exe"));
    // Cached so that every test and Find walk the same resource list.
    resources_ = image_->Resources();
  }

  // Matches only numeric type and name ids, with an empty string part. On a miss it records a
  // non-fatal failure and returns a static empty Resource, so the caller sees empty data and fails
  // its own size check instead of reading a dangling reference.
  const Resource& Find(WORD type, WORD name) const {
    static const Resource kNone;
    for (const Resource& resource : resources_) {
      if (resource.type == ResourceId{type, {}} && resource.name == ResourceId{name, {}}) return resource;
    }
    ADD_FAILURE() << "no resource of type " << type << " and name " << name;
    return kNone;
  }

  std::optional<PeImage> image_;
  std::vector<Resource> resources_;
};

TEST_P(ProgramImage, IsAGuiImageOfTheBuildMachineAndVersion1_0) {
  const auto& header = image_->OptionalHeader();
  EXPECT_EQ(header.Magic, IMAGE_NT_OPTIONAL_HDR_MAGIC);
  // kBuildMachine is the machine the test itself was built for.
  EXPECT_EQ(image_->FileHeader().Machine, kBuildMachine);
  EXPECT_FALSE(image_->IsDll());
  EXPECT_EQ(header.Subsystem, IMAGE_SUBSYSTEM_WINDOWS_GUI);
  EXPECT_EQ(header.MajorImageVersion, 1);
  EXPECT_EQ(header.MinorImageVersion, 0);
}

// The program must import from formsrt.dll and nothing else, whether directly or by delayed
// import.
TEST_P(ProgramImage, ImportsFormsrtAloneByTheDocumentedNames) {
  std::vector<std::string> imports;
  for (const std::string& dll : image_->ImportedDlls()) imports.push_back(Lowered(dll));
  EXPECT_EQ(imports, std::vector<std::string>{"formsrt.dll"});
  EXPECT_EQ(image_->DelayImportedDlls(), std::vector<std::string>{});
  // Sorted so that the comparison ignores the order in which the image lists its imports.
  std::vector<std::string> names = image_->ImportedNames("formsrt.dll");
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, GetParam().operations);
}

// Each resource must appear in the order Resources() returns them: types 3 (RT_ICON), 14
// (RT_GROUP_ICON) and 16 (RT_VERSION).
TEST_P(ProgramImage, CarriesTheVersionRecordAndTheIconAlone) {
  // RT_ICON and RT_GROUP_ICON language-neutral, RT_VERSION in US English.
  std::vector<std::string> described;
  for (const Resource& resource : resources_) described.push_back(Describe(resource));
  EXPECT_EQ(described, (std::vector<std::string>{"type 3, name 30001, language 0", "type 14, name 1, language 0",
                                                 "type 16, name 1, language 1033"}));
}

// A group is a 6-byte header (reserved, type, count) and 14-byte entries; each entry ends in a
// WORD resource id where an icon file has a DWORD offset.
TEST_P(ProgramImage, IconGroupListsIcon30001) {
  const std::vector<uint8_t>& group = Find(14, 1).data;
  // Stops before the reads below could pass the end of a shorter group.
  ASSERT_EQ(group.size(), 6u + 14u) << "a group of one entry";
  using Fields = std::vector<std::pair<std::string, long>>;
  const Fields expected = {{"reserved", 0}, {"type", 1},  {"count", 1},     {"width", 32},   {"height", 32},
                           {"colours", 16}, {"reserved", 0}, {"planes", 1}, {"bit count", 4}, {"bytes", 744},
                           {"id", kIconId}};
  const Fields actual = {{"reserved", ReadAt<WORD>(group, 0)}, {"type", ReadAt<WORD>(group, 2)},
                         {"count", ReadAt<WORD>(group, 4)},    {"width", group[6]},
                         {"height", group[7]},                 {"colours", group[8]},
                         {"reserved", group[9]},               {"planes", ReadAt<WORD>(group, 10)},
                         {"bit count", ReadAt<WORD>(group, 12)}, {"bytes", static_cast<long>(ReadAt<DWORD>(group, 14))},
                         {"id", ReadAt<WORD>(group, 18)}};
  EXPECT_EQ(actual, expected);
}

TEST_P(ProgramImage, Icon30001IsTheImageOfTheIconFile) {
  const std::vector<uint8_t> iconFile = driver::ReadFileBytes(driver::PicturePath(L"cow.ico"));
  // Keeps the iterator range below inside the file.
  ASSERT_GE(iconFile.size(), kIconImageOffset + kIconImageSize);
  const std::vector<uint8_t> image(iconFile.begin() + kIconImageOffset,
                                   iconFile.begin() + kIconImageOffset + kIconImageSize);
  const std::vector<uint8_t>& icon = Find(3, kIconId).data;
  EXPECT_EQ(icon.size(), kIconImageSize);
  // EXPECT_TRUE rather than EXPECT_EQ, so that a mismatch does not print 744 bytes twice.
  EXPECT_TRUE(icon == image) << "icon 30001 differs from the 744 image bytes of cow.ico";
}

TEST_P(ProgramImage, VersionRecord) {
  const ProgramRow& row = GetParam();
  const VersionBlock root = ParseVersionRecord(Find(16, 1).data);
  EXPECT_EQ(root.key, L"VS_VERSION_INFO");
  // Throws if the root value is not exactly one VS_FIXEDFILEINFO; gtest then fails the test.
  const VS_FIXEDFILEINFO fixed = FixedFileInfo(root);
  using Fields = std::vector<std::pair<std::string, unsigned long>>;
  // 0x00010000 holds major version 1 in the high word and minor 0 in the low word, that is 1.0.
  const Fields expected = {{"signature", 0xFEEF04BD}, {"file version", 0x00010000}, {"file version low", 0},
                           {"product version", 0x00010000}, {"product version low", 0}, {"flags mask", 0},
                           {"flags", 0}, {"OS", VOS__WINDOWS32}, {"type", VFT_APP}, {"subtype", 0},
                           {"date high", 0}, {"date low", 0}};
  const Fields actual = {{"signature", fixed.dwSignature}, {"file version", fixed.dwFileVersionMS},
                         {"file version low", fixed.dwFileVersionLS}, {"product version", fixed.dwProductVersionMS},
                         {"product version low", fixed.dwProductVersionLS}, {"flags mask", fixed.dwFileFlagsMask},
                         {"flags", fixed.dwFileFlags}, {"OS", fixed.dwFileOS}, {"type", fixed.dwFileType},
                         {"subtype", fixed.dwFileSubtype}, {"date high", fixed.dwFileDateMS},
                         {"date low", fixed.dwFileDateLS}};
  EXPECT_EQ(actual, expected);

  // ASSERT rather than EXPECT, because children[0] and children[1] are indexed below.
  ASSERT_EQ(root.ChildKeys(), (std::vector<std::wstring>{L"VarFileInfo", L"StringFileInfo"}))
      << "VarFileInfo comes before StringFileInfo";
  const VersionBlock& variables = root.children[0];
  ASSERT_EQ(variables.ChildKeys(), std::vector<std::wstring>{L"Translation"});
  // The value holds two little-endian WORDs: language, then code page.
  EXPECT_EQ(variables.children[0].value, (std::vector<uint8_t>{0x09, 0x04, 0xB0, 0x04})) << "0x0409, 0x04B0";

  const VersionBlock& strings = root.children[1];
  ASSERT_EQ(strings.ChildKeys(), std::vector<std::wstring>{L"040904B0"});
  using Texts = std::vector<std::pair<std::wstring, std::wstring>>;
  // Compared in order: ChildTexts keeps the strings in the order the record stores them.
  const Texts expectedStrings = {
      {L"CompanyName", L"Orvanthe"},      {L"ProductName", row.title},
      {L"FileVersion", L"1.00"},          {L"ProductVersion", L"1.00"},
      {L"InternalName", row.internalName}, {L"OriginalFilename", std::wstring(row.file) + L".exe"},
  };
  EXPECT_EQ(strings.children[0].ChildTexts(), expectedStrings);
}

INSTANTIATE_TEST_SUITE_P(Programs, ProgramImage, ::testing::ValuesIn(kPrograms),
                         [](const ::testing::TestParamInfo<ProgramRow>& info) { return driver::Narrow(info.param.file); });

}  // namespace
}  // namespace formats
