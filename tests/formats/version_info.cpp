// Version record blocks: length, value length, type, key, padding to 32 bits, value,
// padding, children, as the resource compiler lays them out.
#include "version_info.h"

#include <cstring>
#include <stdexcept>

#include "driver.h"
#include "pe_image.h"

namespace formats {

namespace {

// Rounds up to the next multiple of 4: 13 becomes 16, and 16 stays 16.
size_t AlignTo4(size_t offset) { return (offset + 3) & ~size_t{3}; }

// Parses the block at `at` (relative to the record's start, which is 32-bit aligned).
VersionBlock ParseBlock(const std::vector<uint8_t>& record, size_t at, size_t& end) {
  // The length covers the header, key, value, padding and all children, so at + length ends the
  // block.
  const WORD length = ReadAt<WORD>(record, at, "block length");
  const WORD valueLength = ReadAt<WORD>(record, at + 2, "block value length");
  VersionBlock block;
  block.type = ReadAt<WORD>(record, at + 4, "block type");
  end = at + length;
  // Six bytes is the header alone; a block shorter than that, or one reaching past the record, is
  // rejected before its key is read.
  if (length < 6 || end > record.size()) {
    throw std::runtime_error("a version block of " + std::to_string(length) + " bytes at " + std::to_string(at) +
                             " does not fit in " + std::to_string(record.size()));
  }
  // The key is UTF-16 after the 6-byte header, read up to its zero terminator.
  size_t offset = at + 6;
  for (WORD c; (c = ReadAt<WORD>(record, offset, "block key")) != 0; offset += 2) block.key += static_cast<wchar_t>(c);
  // Skips the terminator, then pads: for "VS_VERSION_INFO", 6 + 15 * 2 + 2 = 38, aligned to 40.
  offset = AlignTo4(offset + 2);

  // A text value's length counts characters, a binary one's bytes.
  const size_t valueBytes = block.type == 1 ? size_t{valueLength} * 2 : valueLength;
  if (offset + valueBytes > end) throw std::runtime_error("the value of \"" + driver::Narrow(block.key) + "\" overruns its block");
  block.value.assign(record.begin() + offset, record.begin() + offset + valueBytes);
  offset = AlignTo4(offset + valueBytes);

  // Whatever remains up to the block's end is children, each starting on a 4-byte boundary.
  while (offset < end) {
    size_t childEnd = 0;
    block.children.push_back(ParseBlock(record, offset, childEnd));
    offset = AlignTo4(childEnd);
  }
  return block;
}

}  // namespace

// Pairs bytes as little-endian UTF-16 and stops at the first zero; a lone trailing byte is
// ignored.
std::wstring VersionBlock::Text() const {
  std::wstring text;
  for (size_t i = 0; i + 1 < value.size(); i += 2) {
    const wchar_t c = static_cast<wchar_t>(value[i] | value[i + 1] << 8);
    if (c == 0) break;
    text += c;
  }
  return text;
}

std::vector<std::wstring> VersionBlock::ChildKeys() const {
  std::vector<std::wstring> keys;
  for (const VersionBlock& child : children) keys.push_back(child.key);
  return keys;
}

std::vector<std::pair<std::wstring, std::wstring>> VersionBlock::ChildTexts() const {
  std::vector<std::pair<std::wstring, std::wstring>> texts;
  for (const VersionBlock& child : children) texts.emplace_back(child.key, child.Text());
  return texts;
}

// The end offset is discarded, so bytes after the root block are not examined.
VersionBlock ParseVersionRecord(const std::vector<uint8_t>& record) {
  size_t end = 0;
  return ParseBlock(record, 0, end);
}

// Copied with memcpy because the vector's bytes need not be aligned for VS_FIXEDFILEINFO.
VS_FIXEDFILEINFO FixedFileInfo(const VersionBlock& root) {
  if (root.value.size() != sizeof(VS_FIXEDFILEINFO)) {
    throw std::runtime_error("a fixed part of " + std::to_string(root.value.size()) + " bytes, not " +
                             std::to_string(sizeof(VS_FIXEDFILEINFO)));
  }
  VS_FIXEDFILEINFO fixed;
  std::memcpy(&fixed, root.value.data(), sizeof fixed);
  return fixed;
}

}  // namespace formats
