# add_program(NAME <file name> TITLE <title> SOURCES <files>...)
#
# Builds one program: a GUI image with its own entry point, no C runtime, importing
# formsrt.dll alone, with its version record and icon as its only resources.
set(PROGRAM_ICON_FILE ${PICTURES_DIR}/cow.ico)
set(PROGRAM_RESOURCE_TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/program.rc.in)

# The forms embed their pictures (FORMSRT_PICTURE); the assembler finds them here. Linked by
# the programs, and by the unit tests that compile the programs' sources.
add_library(embedded_pictures INTERFACE)
target_compile_options(embedded_pictures INTERFACE -Wa,-I${PICTURES_DIR})

# The icon file's one image and its directory entry, as 16-bit words for the resource script.
function(read_icon_words out_image out_entry)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROGRAM_ICON_FILE})
  file(READ ${PROGRAM_ICON_FILE} entry OFFSET 6 LIMIT 12 HEX)
  file(READ ${PROGRAM_ICON_FILE} image OFFSET 22 HEX)
  foreach(hex IN ITEMS entry image)
    string(REGEX REPLACE "(..)(..)" "0x\\2\\1, " words "${${hex}}")
    string(REGEX REPLACE ", $" "" words "${words}")
    set(${hex} "${words}")
  endforeach()
  set(${out_image} "${image}" PARENT_SCOPE)
  set(${out_entry} "${entry}" PARENT_SCOPE)
endfunction()

function(add_program)
  cmake_parse_arguments(PROGRAM "" "NAME;TITLE" "SOURCES" ${ARGN})
  read_icon_words(ICON_IMAGE_WORDS ICON_ENTRY_WORDS)
  set(PROGRAM_RESOURCE_SCRIPT ${CMAKE_CURRENT_BINARY_DIR}/${PROGRAM_NAME}.rc)
  configure_file(${PROGRAM_RESOURCE_TEMPLATE} ${PROGRAM_RESOURCE_SCRIPT} @ONLY)

  add_executable(${PROGRAM_NAME} WIN32 ${PROGRAM_SOURCES} ${PROGRAM_RESOURCE_SCRIPT})
  # The image version goes with the libraries: CMake puts its own (0.0) before them, and the
  # VERSION property that would set it also renames the file.
  target_link_libraries(${PROGRAM_NAME} PRIVATE formsrt small_code embedded_pictures
    -Wl,--major-image-version,1,--minor-image-version,0)
  # Nothing to check the stack with: no C runtime is linked.
  target_compile_options(${PROGRAM_NAME} PRIVATE -fno-stack-protector)
  # The entry point's linker name: stdcall decorates it on 32-bit Windows only.
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(entry _ProgramEntry@0)
  else()
    set(entry ProgramEntry)
  endif()
  target_link_options(${PROGRAM_NAME} PRIVATE
    -nostdlib -nostartfiles -Wl,-e,${entry} -Wl,--subsystem,windows)
  file(GLOB pictures ${PICTURES_DIR}/*)
  set_source_files_properties(${PROGRAM_SOURCES} PROPERTIES OBJECT_DEPENDS "${pictures}")
endfunction()
