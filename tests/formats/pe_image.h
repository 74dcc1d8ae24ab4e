// A small reader of the PE images this build makes, for checks that read the built files as
// bytes: headers, sections, the import directories and the resource directory tree.
#pragma once

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace formats {

// The machine of the images this build makes: 32-bit, or 64-bit where the test machine runs
// no 32-bit code. The optional header is the one of that machine (windows.h picks it).
#ifdef _WIN64
inline constexpr WORD kBuildMachine = IMAGE_FILE_MACHINE_AMD64;
#else
inline constexpr WORD kBuildMachine = IMAGE_FILE_MACHINE_I386;
#endif

// Reads a little-endian value at `offset`; throws when it lies beyond the bytes.
template <typename T>
T ReadAt(const std::vector<uint8_t>& bytes, size_t offset, const char* what = "value") {
  if (offset > bytes.size() || bytes.size() - offset < sizeof(T)) {
    throw std::runtime_error(std::string(what) + " at " + std::to_string(offset) + " lies beyond the " +
                             std::to_string(bytes.size()) + " bytes");
  }
  T value;
  std::memcpy(&value, bytes.data() + offset, sizeof(T));
  return value;
}

// A resource's type or name: a number, or a string when `name` is not empty.
struct ResourceId {
  WORD id = 0;
  std::wstring name;
  bool operator==(const ResourceId&) const = default;
};

struct Resource {
  ResourceId type;
  ResourceId name;
  WORD language = 0;
  std::vector<uint8_t> data;
};

// "type 16, name 1, language 1033": resources as one comparable line each.
std::string Describe(const Resource& resource);

struct Section {
  std::string name;
  uint32_t virtualAddress = 0;
  uint32_t virtualSize = 0;
  uint32_t rawOffset = 0;
  uint32_t rawSize = 0;
};

class PeImage {
 public:
  // Throws std::runtime_error when the bytes are not an image of this build's machine.
  explicit PeImage(std::vector<uint8_t> bytes);
  static PeImage Load(const std::wstring& path);

  const IMAGE_FILE_HEADER& FileHeader() const { return file_; }
  const IMAGE_OPTIONAL_HEADER& OptionalHeader() const { return optional_; }
  bool IsDll() const { return (file_.Characteristics & IMAGE_FILE_DLL) != 0; }
  const std::vector<Section>& Sections() const { return sections_; }

  // The DLL names of the import directory, and of the delay-load import directory.
  std::vector<std::string> ImportedDlls() const;
  std::vector<std::string> DelayImportedDlls() const;
  // The names that the image imports from `dll` (matched without regard to case), in the
  // table's order; an import by ordinal reads "#<ordinal>".
  std::vector<std::string> ImportedNames(const std::string& dll) const;
  // The names of the export directory, in its (sorted) order.
  std::vector<std::string> ExportedNames() const;
  // Every leaf of the resource tree (type, name, language), in the tree's order.
  std::vector<Resource> Resources() const;

  // The file offset of a relative virtual address; throws if no section holds it.
  size_t OffsetOf(uint32_t rva) const;
  std::string AsciiAt(uint32_t rva) const;

 private:
  IMAGE_DATA_DIRECTORY Directory(int index) const;
  ResourceId ResourceIdAt(uint32_t base, uint32_t nameField) const;

  std::vector<uint8_t> bytes_;
  IMAGE_FILE_HEADER file_{};
  IMAGE_OPTIONAL_HEADER optional_{};
  std::vector<Section> sections_;
};

}  // namespace formats
