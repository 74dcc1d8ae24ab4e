// What the bench reads about another process from outside: its private memory, its GDI
// objects and the CPU time its threads have used.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace bench {

// Wine 8's GDI handle table, as found by experiment (every process has its own table,
// reached through PEB + 0x94 on 32-bit, + 0xF8 on 64-bit): 65536 entries of 24 bytes. In an entry: +0 the
// object's address (8 bytes), +8 the owner's process id (4 bytes, 0 in every entry seen,
// since the table is per process), +12 a reuse count whose low byte is the type with 0x80
// added for stock objects, +14 the type (0 = free), +16 a user-side pointer (8 bytes).
inline constexpr size_t kGdiEntryBytes = 24;
inline constexpr size_t kGdiEntries = 65536;
inline constexpr size_t kGdiTypeOffset = 14;
inline constexpr size_t kGdiOwnerOffset = 8;
inline constexpr size_t kGdiUniqueOffset = 12;
inline constexpr uint8_t kGdiStockFlag = 0x80;

struct GdiCount {
  int inUse = 0;  // entries in use that belong to the process (stock objects included)
  int stock = 0;  // of those, the stock objects every process holds
};
// Counts the entries of a table image in use with an owner of 0 or `processId`.
GdiCount CountGdiEntries(const uint8_t* table, size_t bytes, DWORD processId);

// Reads another process's table through its PEB; nothing when it cannot be read.
std::optional<GdiCount> GdiObjects(HANDLE process, DWORD processId);

struct PrivateMemory {
  int64_t bytes = 0;
  const char* source = "";  // which counter gave it
};
// PrivateUsage, or PagefileUsage where the former reads 0 (Wine); nothing on failure.
std::optional<PrivateMemory> PrivateBytes(HANDLE process);

// Kernel and user time of all the process's threads (Wine answers GetProcessTimes for
// another process with a constant, but GetThreadTimes for its threads with real figures);
// nothing when no thread of the process could be read.
std::optional<double> CpuMilliseconds(DWORD processId);

// A handle with the rights the probes need, closed on destruction.
class ProcessHandle {
 public:
  explicit ProcessHandle(DWORD processId);
  ~ProcessHandle();
  ProcessHandle(const ProcessHandle&) = delete;
  ProcessHandle& operator=(const ProcessHandle&) = delete;
  HANDLE get() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }

 private:
  HANDLE handle_;
};

}  // namespace bench
