/*
 * Reads another process's GDI objects, private memory and thread CPU time for the bench.
 * GdiObjects finds the shared handle table through the process's PEB, copies it and hands the
 * bytes to CountGdiEntries. It and PrivateBytes need a handle with query and read rights, which
 * ProcessHandle opens; CpuMilliseconds needs only the process id.
 */
#include "process_probe.h"

#include <psapi.h>
#include <tlhelp32.h>
#include <winternl.h>

#include <cstring>
#include <vector>

namespace bench {

GdiCount CountGdiEntries(const uint8_t* table, size_t bytes, DWORD processId) {
  GdiCount count;
  // The loop condition skips any trailing partial entry. A zero type byte marks a free entry, and
  // entries of other owners are skipped, while owner 0 counts; stock objects are counted in inUse
  // too.
  for (size_t offset = 0; offset + kGdiEntryBytes <= bytes; offset += kGdiEntryBytes) {
    const uint8_t* entry = table + offset;
    if (entry[kGdiTypeOffset] == 0) continue;
    uint32_t owner = 0;
    std::memcpy(&owner, entry + kGdiOwnerOffset, sizeof owner);
    if (owner != 0 && owner != processId) continue;
    ++count.inUse;
    if (entry[kGdiUniqueOffset] & kGdiStockFlag) ++count.stock;
  }
  return count;
}

namespace {

using QueryInformationProcess = NTSTATUS(NTAPI*)(HANDLE, PROCESSINFOCLASS, PVOID, ULONG, PULONG);

// PEB.GdiSharedHandleTable, a pointer: the bench and the programs are built alike.
#ifdef _WIN64
constexpr size_t kPebGdiTableOffset = 0xF8;
#else
constexpr size_t kPebGdiTableOffset = 0x94;
#endif

std::optional<uintptr_t> GdiTableAddress(HANDLE process) {
  // Looked up in ntdll at run time; when it cannot be found, there is no table address.
  auto query = reinterpret_cast<QueryInformationProcess>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryInformationProcess")));
  if (!query) return std::nullopt;
  PROCESS_BASIC_INFORMATION basic{};
  ULONG length = 0;
  if (query(process, ProcessBasicInformation, &basic, sizeof basic, &length) != 0) return std::nullopt;
  uintptr_t table = 0;
  SIZE_T read = 0;
  const auto* peb = static_cast<const char*>(static_cast<void*>(basic.PebBaseAddress));
  // The PEB holds the table's address at the offset above; a short read or a null pointer gives
  // nothing.
  if (!ReadProcessMemory(process, peb + kPebGdiTableOffset, &table, sizeof table, &read) ||
      read != sizeof table || table == 0) {
    return std::nullopt;
  }
  return table;
}

uint64_t Ticks(const FILETIME& time) { return (static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime; }

}  // namespace

std::optional<GdiCount> GdiObjects(HANDLE process, DWORD processId) {
  const std::optional<uintptr_t> address = GdiTableAddress(process);
  if (!address) return std::nullopt;
  std::vector<uint8_t> table(kGdiEntries * kGdiEntryBytes);
  SIZE_T read = 0;
  // A partial read (ERROR_PARTIAL_COPY) still holds whole entries up to `read`.
  ReadProcessMemory(process, reinterpret_cast<const void*>(*address), table.data(), table.size(), &read);
  // With less than one whole entry read there is nothing to count; otherwise only the bytes
  // actually read are counted.
  if (read < kGdiEntryBytes) return std::nullopt;
  return CountGdiEntries(table.data(), read, processId);
}

std::optional<PrivateMemory> PrivateBytes(HANDLE process) {
  PROCESS_MEMORY_COUNTERS_EX counters{};
  counters.cb = sizeof counters;
  if (!GetProcessMemoryInfo(process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters), sizeof counters)) {
    return std::nullopt;
  }
  // PrivateUsage is used when it is not zero; otherwise PagefileUsage stands in, and the name
  // stored beside it tells the row which one was read.
  if (counters.PrivateUsage) return PrivateMemory{static_cast<int64_t>(counters.PrivateUsage), "PrivateUsage"};
  return PrivateMemory{static_cast<int64_t>(counters.PagefileUsage), "PagefileUsage"};
}

std::optional<double> CpuMilliseconds(DWORD processId) {
  // The snapshot lists the threads of every process, so each is filtered by owner; a thread that
  // cannot be opened or timed is left out of the sum.
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return std::nullopt;
  uint64_t ticks = 0;  // 100 ns
  int read = 0;
  THREADENTRY32 entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
    if (entry.th32OwnerProcessID != processId) continue;
    HANDLE thread = OpenThread(THREAD_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ThreadID);
    if (!thread) continue;
    FILETIME created, ended, kernel, user;
    if (GetThreadTimes(thread, &created, &ended, &kernel, &user)) {
      ticks += Ticks(kernel) + Ticks(user);
      ++read;
    }
    CloseHandle(thread);
  }
  CloseHandle(snapshot);
  // When no thread was read, as for a process id that does not exist, the result is nothing rather
  // than 0.
  if (read == 0) return std::nullopt;
  // Thread times count 100 ns ticks, so 5,000,000 ticks give 500 ms.
  return static_cast<double>(ticks) / 10000;
}

// A failed open leaves the handle null, and the destructor closes only a handle that is not null.
ProcessHandle::ProcessHandle(DWORD processId)
    : handle_(OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ | SYNCHRONIZE, FALSE, processId)) {}

ProcessHandle::~ProcessHandle() {
  if (handle_) CloseHandle(handle_);
}

}  // namespace bench
