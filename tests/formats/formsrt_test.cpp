// formsrt.dll as a file: a DLL (32-bit, as delivered) that needs nothing but system DLLs,
// so that it and the three programs are the whole installation.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "driver.h"
#include "pe_image.h"

namespace formats {
namespace {

// The check compares names only after Lowered, so this set is spelled in lower case. Any import,
// direct or delayed, that is not in it lands in `unexpected`.
const std::set<std::string> kSystemDlls = {
    "kernel32.dll", "user32.dll",  "gdi32.dll",   "oleaut32.dll", "ole32.dll",    "msvcrt.dll",
    "advapi32.dll", "comctl32.dll", "comdlg32.dll", "shell32.dll", "shlwapi.dll", "ntdll.dll",
    "winmm.dll",    "uxtheme.dll", "version.dll",
};

// Each char passes through unsigned char, because std::tolower on a negative char value is
// undefined.
std::string Lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

TEST(RuntimeImage, IsADllOfTheBuildMachineThatImportsOnlySystemDlls) {
  const PeImage image = PeImage::Load(driver::BinFolder() + L"\\formsrt.dll");
  EXPECT_EQ(image.OptionalHeader().Magic, IMAGE_NT_OPTIONAL_HDR_MAGIC);
  EXPECT_EQ(image.FileHeader().Machine, kBuildMachine);
  EXPECT_TRUE(image.IsDll());

  // Delay-loaded DLLs are merged into the same list, so a DLL loaded on first use must also be a
  // system DLL.
  std::vector<std::string> imports = image.ImportedDlls();
  const std::vector<std::string> delayed = image.DelayImportedDlls();
  imports.insert(imports.end(), delayed.begin(), delayed.end());
  ASSERT_FALSE(imports.empty());
  std::vector<std::string> toolchain, unexpected;
  for (const std::string& dll : imports) {
    const std::string name = Lowered(dll);
    // rfind(prefix, 0) == 0 tests only position 0, so it is a starts-with test:
    // "libgcc_s_dw2-1.dll" matches "libgcc". Such a DLL is also missing from kSystemDlls, so it
    // shows in both lists.
    for (const char* prefix : {"libgcc", "libstdc++", "libwinpthread"}) {
      if (name.rfind(prefix, 0) == 0) toolchain.push_back(name);
    }
    if (!kSystemDlls.count(name)) unexpected.push_back(name);
  }
  EXPECT_EQ(toolchain, std::vector<std::string>{}) << "link libgcc, libstdc++ and winpthread statically";
  EXPECT_EQ(unexpected, std::vector<std::string>{}) << "not one of the system DLLs";
}

TEST(RuntimeImage, ExportsEachOperationUnderItsDocumentedNameAlone) {
  const PeImage image = PeImage::Load(driver::BinFolder() + L"\\formsrt.dll");
  const std::vector<std::string> documented = {
      "rtEnd",     "rtFreeStr", "rtFreeVar", "rtFreeVarList", "rtHresultCheckObj", "rtMsgBox",  "rtNew",
      "rtStart",   "rtStrCat",  "rtStrMove", "rtVarDup",      "rtVarMove",         "rtVarTstEq",
  };
  // The whole vector is compared in order, so an extra export, a missing one or a changed order
  // fails. The expected list is in the sorted order that ExportedNames reads from the export
  // directory.
  EXPECT_EQ(image.ExportedNames(), documented);
}

}  // namespace
}  // namespace formats
