# Settings that the run time, the programs and the tests share, each an INTERFACE target
# that the targets needing it link, so that every flag is stated once.

# Small code: optimised for size, with no exceptions, type information, unwind tables or
# guarded local statics, so none of libstdc++'s machinery for them is linked in.
add_library(small_code INTERFACE)
target_compile_options(small_code INTERFACE
  -Os -fno-exceptions -fno-rtti -fno-asynchronous-unwind-tables -fno-threadsafe-statics)

# The wide-character Windows API: the W functions, and TCHAR as wchar_t.
add_library(unicode_api INTERFACE)
target_compile_definitions(unicode_api INTERFACE UNICODE _UNICODE)

# libgcc, libstdc++ and winpthread linked into the image, so that it needs no DLL of the
# toolchain's beside it.
add_library(static_toolchain_runtime INTERFACE)
target_link_options(static_toolchain_runtime INTERFACE -static)
