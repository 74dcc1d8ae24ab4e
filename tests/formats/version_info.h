// The blocks of a version record (RT_VERSION): each a key, a value and child blocks.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace formats {

struct VersionBlock {
  std::wstring key;
  WORD type = 0;               // 1: the value is text; 0: binary
  std::vector<uint8_t> value;  // as stored, without padding
  std::vector<VersionBlock> children;

  std::wstring Text() const;  // a text value, up to its terminating zero
  std::vector<std::wstring> ChildKeys() const;
  // The key and text of each child: a string table's strings, in order.
  std::vector<std::pair<std::wstring, std::wstring>> ChildTexts() const;
};

// Parses the whole record (VS_VERSION_INFO and everything beneath it); throws
// std::runtime_error when a block's length does not fit.
VersionBlock ParseVersionRecord(const std::vector<uint8_t>& record);
// The fixed part: the value of the record's root block.
VS_FIXEDFILEINFO FixedFileInfo(const VersionBlock& root);

}  // namespace formats
