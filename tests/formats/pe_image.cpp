// The PE reader: headers and sections at load, directories on request.
#include "pe_image.h"

#include <algorithm>

#include "driver.h"

namespace formats {

// An id whose name is empty prints its number, so a numeric type reads "type 16". The language is
// always printed as a number.
std::string Describe(const Resource& resource) {
  auto id = [](const ResourceId& id) { return id.name.empty() ? std::to_string(id.id) : driver::Narrow(id.name); };
  return "type " + id(resource.type) + ", name " + id(resource.name) + ", language " +
         std::to_string(resource.language);
}

// A parse or read failure is rethrown with the path in front, as "<path>: no PE signature".
// Exceptions other than std::runtime_error pass through unchanged.
PeImage PeImage::Load(const std::wstring& path) {
  try {
    return PeImage(driver::ReadFileBytes(path));
  } catch (const std::runtime_error& error) {
    throw std::runtime_error(driver::Narrow(path) + ": " + error.what());
  }
}

// Every header is copied through ReadAt, so a file cut short throws instead of reading past its
// end. The optional header's magic is checked before the header is copied, so an image whose
// optional header has the other width is refused.
PeImage::PeImage(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {
  const auto dos = ReadAt<IMAGE_DOS_HEADER>(bytes_, 0, "DOS header");
  if (dos.e_magic != IMAGE_DOS_SIGNATURE) throw std::runtime_error("no MZ signature");
  // e_lfanew is a LONG. A negative value converts to a huge size_t, which ReadAt rejects.
  const size_t nt = dos.e_lfanew;
  if (ReadAt<DWORD>(bytes_, nt, "PE signature") != IMAGE_NT_SIGNATURE) throw std::runtime_error("no PE signature");
  file_ = ReadAt<IMAGE_FILE_HEADER>(bytes_, nt + 4, "file header");
  // The optional header begins after the 4-byte "PE\0\0" signature and the 20-byte file header.
  const size_t optionalAt = nt + 4 + sizeof(IMAGE_FILE_HEADER);
  const WORD magic = ReadAt<WORD>(bytes_, optionalAt, "optional header");
  if (magic != IMAGE_NT_OPTIONAL_HDR_MAGIC) {
    throw std::runtime_error("optional header magic " + std::to_string(magic) + ", not " +
                             std::to_string(IMAGE_NT_OPTIONAL_HDR_MAGIC));
  }
  optional_ = ReadAt<IMAGE_OPTIONAL_HEADER>(bytes_, optionalAt, "optional header");

  // The section table follows the optional header by its declared SizeOfOptionalHeader, not by
  // sizeof(IMAGE_OPTIONAL_HEADER).
  const size_t sectionsAt = optionalAt + file_.SizeOfOptionalHeader;
  for (WORD i = 0; i < file_.NumberOfSections; ++i) {
    const auto header = ReadAt<IMAGE_SECTION_HEADER>(bytes_, sectionsAt + i * sizeof(IMAGE_SECTION_HEADER), "section");
    Section section;
    // A name field is 8 bytes and is NUL-padded only when the name is shorter. strnlen stops at 8,
    // so a full-length name with no terminator is still read correctly.
    section.name.assign(reinterpret_cast<const char*>(header.Name), strnlen(reinterpret_cast<const char*>(header.Name), 8));
    section.virtualAddress = header.VirtualAddress;
    section.virtualSize = header.Misc.VirtualSize;
    section.rawOffset = header.PointerToRawData;
    section.rawSize = header.SizeOfRawData;
    sections_.push_back(section);
  }
}

IMAGE_DATA_DIRECTORY PeImage::Directory(int index) const {
  // An index past NumberOfRvaAndSizes yields a zeroed entry. Each caller treats VirtualAddress 0
  // as "no such directory".
  if (static_cast<DWORD>(index) >= optional_.NumberOfRvaAndSizes) return {};
  return optional_.DataDirectory[index];
}

size_t PeImage::OffsetOf(uint32_t rva) const {
  for (const Section& section : sections_) {
    // A section covers the larger of its two sizes. Example: a section at 0x1000 with rawOffset
    // 0x400 maps RVA 0x1234 to offset 0x634. An RVA past rawSize but inside virtualSize exists
    // only in memory, so the loop breaks and throws.
    const uint32_t extent = std::max(section.virtualSize, section.rawSize);
    // The check rva >= virtualAddress comes first, so the unsigned subtraction cannot wrap.
    if (rva >= section.virtualAddress && rva - section.virtualAddress < extent) {
      if (rva - section.virtualAddress >= section.rawSize) break;  // in the section, but not in the file
      return section.rawOffset + (rva - section.virtualAddress);
    }
  }
  throw std::runtime_error("no section holds the bytes of RVA " + std::to_string(rva));
}

std::string PeImage::AsciiAt(uint32_t rva) const {
  std::string text;
  // The string may run past its section into the following bytes. ReadAt throws if the file ends
  // before a NUL is found.
  for (size_t offset = OffsetOf(rva);; ++offset) {
    const char c = ReadAt<char>(bytes_, offset, "name");
    if (c == '\0') return text;
    text += c;
  }
}

std::vector<std::string> PeImage::ImportedDlls() const {
  std::vector<std::string> dlls;
  const IMAGE_DATA_DIRECTORY directory = Directory(IMAGE_DIRECTORY_ENTRY_IMPORT);
  if (directory.VirtualAddress == 0) return dlls;
  // Import descriptors lie back to back, 20 bytes each, with no count. Only the terminating entry
  // ends the walk.
  for (size_t at = OffsetOf(directory.VirtualAddress);; at += sizeof(IMAGE_IMPORT_DESCRIPTOR)) {
    const auto descriptor = ReadAt<IMAGE_IMPORT_DESCRIPTOR>(bytes_, at, "import descriptor");
    if (descriptor.Name == 0) return dlls;  // the all-zero entry ends the table
    dlls.push_back(AsciiAt(descriptor.Name));
  }
}

std::vector<std::string> PeImage::ImportedNames(const std::string& dll) const {
  std::vector<std::string> names;
  const IMAGE_DATA_DIRECTORY directory = Directory(IMAGE_DIRECTORY_ENTRY_IMPORT);
  if (directory.VirtualAddress == 0) return names;
  for (size_t at = OffsetOf(directory.VirtualAddress);; at += sizeof(IMAGE_IMPORT_DESCRIPTOR)) {
    const auto descriptor = ReadAt<IMAGE_IMPORT_DESCRIPTOR>(bytes_, at, "import descriptor");
    if (descriptor.Name == 0) return names;
    // The comparison ignores case, so "KERNEL32.dll" matches "kernel32.dll". The loop continues
    // after a match, so a DLL listed in two descriptors contributes the names of both.
    if (_stricmp(AsciiAt(descriptor.Name).c_str(), dll.c_str()) != 0) continue;
    // The lookup table: one thunk a name, the all-zero thunk last.
    const DWORD table = descriptor.OriginalFirstThunk ? descriptor.OriginalFirstThunk : descriptor.FirstThunk;
    // When OriginalFirstThunk is zero, the lookup falls back to the FirstThunk table.
    for (size_t thunkAt = OffsetOf(table);; thunkAt += sizeof(IMAGE_THUNK_DATA)) {
      const auto thunk = ReadAt<IMAGE_THUNK_DATA>(bytes_, thunkAt, "import thunk");
      if (thunk.u1.AddressOfData == 0) break;
      // The ordinal flag is the thunk's top bit, which is 32 or 64 bits wide depending on the
      // build. Ordinal 5 reads "#5".
      if (IMAGE_SNAP_BY_ORDINAL(thunk.u1.Ordinal)) {
        names.push_back("#" + std::to_string(IMAGE_ORDINAL(thunk.u1.Ordinal)));
      } else {
        // Otherwise the thunk is the RVA of a 2-byte hint followed by the name. RVAs fit in 32
        // bits, so the cast keeps the whole value.
        names.push_back(AsciiAt(static_cast<uint32_t>(thunk.u1.AddressOfData) + sizeof(WORD)));  // after the hint
      }
    }
  }
}

std::vector<std::string> PeImage::ExportedNames() const {
  std::vector<std::string> names;
  const IMAGE_DATA_DIRECTORY directory = Directory(IMAGE_DIRECTORY_ENTRY_EXPORT);
  if (directory.VirtualAddress == 0) return names;
  const auto exports = ReadAt<IMAGE_EXPORT_DIRECTORY>(bytes_, OffsetOf(directory.VirtualAddress), "export directory");
  // AddressOfNames is an array of NumberOfNames 4-byte RVAs, each pointing to a NUL-terminated
  // name. Exports that have only an ordinal have no entry here and are not listed.
  for (DWORD i = 0; i < exports.NumberOfNames; ++i) {
    names.push_back(AsciiAt(ReadAt<DWORD>(bytes_, OffsetOf(exports.AddressOfNames) + i * sizeof(DWORD), "export name")));
  }
  return names;
}

std::vector<std::string> PeImage::DelayImportedDlls() const {
  std::vector<std::string> dlls;
  const IMAGE_DATA_DIRECTORY directory = Directory(IMAGE_DIRECTORY_ENTRY_DELAY_IMPORT);
  if (directory.VirtualAddress == 0) return dlls;
  // Each descriptor: attributes, then the DLL name's address (an RVA when bit 0 is set,
  // else a virtual address), then six more fields: 32 bytes.
  for (size_t at = OffsetOf(directory.VirtualAddress);; at += 32) {
    // The walk steps 32 bytes at a time and ends at the first descriptor whose name field is 0.
    const auto attributes = ReadAt<DWORD>(bytes_, at, "delay import descriptor");
    const auto name = ReadAt<DWORD>(bytes_, at + 4, "delay import descriptor");
    if (name == 0) return dlls;
    // A virtual address is turned into an RVA by subtracting ImageBase. For example, name 0x405000
    // with ImageBase 0x400000 reads at RVA 0x5000.
    dlls.push_back(AsciiAt((attributes & 1) ? name : name - optional_.ImageBase));
  }
}

ResourceId PeImage::ResourceIdAt(uint32_t base, uint32_t nameField) const {
  // With the high bit clear, the low 16 bits are the id and the name stays empty. With it set, the
  // remaining bits are an offset from the tree's start to a UTF-16 string: a WORD count of
  // characters, then the characters, with no terminator.
  if (!(nameField & IMAGE_RESOURCE_NAME_IS_STRING)) return {static_cast<WORD>(nameField), {}};
  const size_t at = OffsetOf(base) + (nameField & ~IMAGE_RESOURCE_NAME_IS_STRING);
  const WORD length = ReadAt<WORD>(bytes_, at, "resource name");
  std::wstring name;
  for (WORD i = 0; i < length; ++i) name += static_cast<wchar_t>(ReadAt<WORD>(bytes_, at + 2 + 2 * i, "resource name"));
  return {0, name};
}

std::vector<Resource> PeImage::Resources() const {
  std::vector<Resource> resources;
  const IMAGE_DATA_DIRECTORY directory = Directory(IMAGE_DIRECTORY_ENTRY_RESOURCE);
  if (directory.VirtualAddress == 0) return resources;
  const uint32_t base = directory.VirtualAddress;
  // Offsets inside the tree count from its start, which is baseOffset in the file. Only a data
  // entry's OffsetToData is an RVA, which is why OffsetOf is called again for it.
  const size_t baseOffset = OffsetOf(base);

  // The entries of one directory of the tree, at `offset` from the tree's start.
  auto entries = [&](uint32_t offset) {
    const auto header = ReadAt<IMAGE_RESOURCE_DIRECTORY>(bytes_, baseOffset + offset, "resource directory");
    std::vector<IMAGE_RESOURCE_DIRECTORY_ENTRY> found;
    // Named entries come first and id entries follow, all directly after the header, so their
    // total gives the number of entries to read.
    const size_t count = size_t{header.NumberOfNamedEntries} + header.NumberOfIdEntries;
    for (size_t i = 0; i < count; ++i) {
      found.push_back(ReadAt<IMAGE_RESOURCE_DIRECTORY_ENTRY>(
          bytes_, baseOffset + offset + sizeof header + i * sizeof(IMAGE_RESOURCE_DIRECTORY_ENTRY), "resource entry"));
    }
    return found;
  };
  auto subdirectory = [](const IMAGE_RESOURCE_DIRECTORY_ENTRY& entry, const char* level) {
    // At the type and name levels, the high bit must mark a subdirectory. Its remaining bits are
    // that subdirectory's offset from the tree's start.
    if (!(entry.OffsetToData & IMAGE_RESOURCE_DATA_IS_DIRECTORY)) {
      throw std::runtime_error(std::string("a resource ") + level + " entry without a directory below it");
    }
    return entry.OffsetToData & ~IMAGE_RESOURCE_DATA_IS_DIRECTORY;
  };

  // The tree has three levels: type, name, then language. A language entry's Name is the language
  // id, such as 1033, and its offset leads to an IMAGE_RESOURCE_DATA_ENTRY.
  for (const auto& type : entries(0)) {
    for (const auto& name : entries(subdirectory(type, "type"))) {
      for (const auto& language : entries(subdirectory(name, "name"))) {
        if (language.OffsetToData & IMAGE_RESOURCE_DATA_IS_DIRECTORY) {
          throw std::runtime_error("a resource tree deeper than type, name, language");
        }
        const auto data = ReadAt<IMAGE_RESOURCE_DATA_ENTRY>(bytes_, baseOffset + language.OffsetToData, "resource data");
        const size_t at = OffsetOf(data.OffsetToData);
        // The data's extent is checked against the file before the bytes are copied into the
        // Resource.
        if (at + data.Size > bytes_.size()) throw std::runtime_error("resource data beyond the file");
        resources.push_back({ResourceIdAt(base, type.Name), ResourceIdAt(base, name.Name), static_cast<WORD>(language.Name),
                             std::vector<uint8_t>(bytes_.begin() + at, bytes_.begin() + at + data.Size)});
      }
    }
  }
  return resources;
}

}  // namespace formats
