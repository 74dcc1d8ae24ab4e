// The run time is built without exceptions. The standard library still calls these where it
// would throw; here they end in a run-time error instead, which also keeps the exception
// machinery out of the DLL.
#include "errors.h"

#include <cstdlib>
#include <new>

namespace std {

[[noreturn]] void __throw_bad_alloc() { formsrt::raiseError(formsrt::kOutOfMemory); }
[[noreturn]] void __throw_bad_array_new_length() { formsrt::raiseError(formsrt::kOutOfMemory); }
[[noreturn]] void __throw_length_error(const char*) { formsrt::raiseError(formsrt::kOutOfMemory); }
[[noreturn]] void __throw_out_of_range(const char*) { formsrt::raiseError(formsrt::kInvalidCall); }
[[noreturn]] void __throw_out_of_range_fmt(const char*, ...) { formsrt::raiseError(formsrt::kInvalidCall); }
[[noreturn]] void __throw_logic_error(const char*) { formsrt::raiseError(formsrt::kInvalidCall); }
[[noreturn]] void __throw_bad_optional_access() { formsrt::raiseError(formsrt::kInvalidCall); }

}  // namespace std

// Every allocation of the run time: one that fails is the run-time error "Out of memory".
void* operator new(std::size_t size) {
  if (void* memory = std::malloc(size ? size : 1)) return memory;
  formsrt::raiseError(formsrt::kOutOfMemory);
}

void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
