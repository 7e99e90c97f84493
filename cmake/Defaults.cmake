# Settings every target of ours shares.
#
# Texts inside the program are GBK byte strings while the sources stay UTF-8: the compiler
# re-encodes narrow literals to code page 936, so "复制" in a source is the two GBK characters
# the program shows and copies. A character that GBK lacks fails the build instead of turning
# into '?'. Byte-exact tests still spell their inputs as \x escapes. The fuzz configuration's
# clang cannot re-encode, so the text core and the tests it builds spell every non-ASCII byte as
# a \x escape.
set(VARNOLT_WARNINGS
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion -Wold-style-cast
  -Wnon-virtual-dtor -Woverloaded-virtual -Wnull-dereference -Wcast-align -Wformat=2
  -Wimplicit-fallthrough -Wundef
  $<$<CXX_COMPILER_ID:GNU>:-Wduplicated-cond;-Wlogical-op>)

# The release date that the build writes into its files (the program's time stamp, the times in
# the release package): SOURCE_DATE_EPOCH when the build is configured, the convention of
# reproducible builds, else a fixed date, 1980-01-01, the earliest a zip can hold. Never the
# time of the build, so two builds of the same sources give the same bytes.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(VARNOLT_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
else()
  set(VARNOLT_SOURCE_DATE_EPOCH 315532800)
endif()

# Hardening of every file we build. The stack protector guards each function that keeps an array
# or takes a local's address; its cost on the core's benchmark is in docs/benchmarks.md.
# _FORTIFY_SOURCE turns copies into checked ones where the size is known; glibc and mingw-w64
# both honour it in optimised builds (mingw-w64 up to level 2; libssp holds the checks). The fuzz
# build leaves it out: AddressSanitizer checks every copy there, and the two do not mix.
set(VARNOLT_HARDENING -fstack-protector-strong
  $<$<AND:$<NOT:$<CONFIG:Debug>>,$<NOT:$<BOOL:${VARNOLT_FUZZ}>>>:-D_FORTIFY_SOURCE=2>)

function(varnolt_defaults target)
  target_compile_options(${target} PRIVATE
    "$<$<COMPILE_LANGUAGE:CXX>:${VARNOLT_WARNINGS}>"
    "$<$<AND:$<COMPILE_LANGUAGE:CXX>,$<CXX_COMPILER_ID:GNU>>:-finput-charset=UTF-8;-fexec-charset=CP936>"
    "$<$<COMPILE_LANGUAGE:CXX>:${VARNOLT_HARDENING}>"
    # No folder of the machine that built it reaches a file: paths in debug information and
    # in __FILE__ are relative to the source folder, or to the build folder for generated
    # files (the later map wins where both match).
    "$<$<COMPILE_LANGUAGE:CXX>:-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=;-ffile-prefix-map=${CMAKE_BINARY_DIR}/=>")
  # The stack protector's check routines come from libssp, linked statically with the rest.
  target_link_options(${target} PRIVATE -fstack-protector-strong)
  if(VARNOLT_SANITIZE OR VARNOLT_FUZZ)
    target_compile_options(${target} PRIVATE
      "$<$<COMPILE_LANGUAGE:CXX>:-fsanitize=address,undefined;-fno-sanitize-recover=all;-fno-omit-frame-pointer>")
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
  if(VARNOLT_FUZZ)
    # Coverage feedback for libFuzzer in every target of ours; the fuzz targets link its main.
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
  if(WIN32)
    # Static runtime: the program needs no DLL beside the system's, and test programs start
    # under Wine without a search for libstdc++.
    target_link_options(${target} PRIVATE -static -static-libgcc -static-libstdc++)
    # The platform's mitigations, asked for rather than left to the linker's defaults: ASLR
    # (with 64-bit addresses on 64-bit Windows), DEP, and no compatibility shims on a terminal
    # server. The file's time stamp is the release date (the linker reads SOURCE_DATE_EPOCH),
    # so that a build of the same sources gives the same bytes.
    target_link_options(${target} PRIVATE
      -Wl,--dynamicbase,--nxcompat,--tsaware
      $<$<EQUAL:${CMAKE_SIZEOF_VOID_P},8>:-Wl,--high-entropy-va>)
    set_target_properties(${target} PROPERTIES
      CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;SOURCE_DATE_EPOCH=${VARNOLT_SOURCE_DATE_EPOCH}")
  endif()
endfunction()

# The names of the program's targets in one of its builds, in the variables toolkit, actions and
# program: varnolt_toolkit and so on in the release build, varnolt_toolkit_seams and so on in the
# build with the failure seams.
function(varnolt_build_targets build)
  set(suffix "")
  if(build STREQUAL "seams")
    set(suffix _seams)
  endif()
  set(toolkit varnolt_toolkit${suffix} PARENT_SCOPE)
  set(actions varnolt_actions${suffix} PARENT_SCOPE)
  set(program varnolt${suffix} PARENT_SCOPE)
endfunction()

# The program itself: small and self-contained. It throws nothing and asks for no type info;
# unused code and data are dropped at link time.
function(varnolt_program_defaults target)
  varnolt_defaults(${target})
  target_compile_options(${target} PRIVATE
    "$<$<COMPILE_LANGUAGE:CXX>:-fno-exceptions;-fno-rtti;-ffunction-sections;-fdata-sections>")
  target_link_options(${target} PRIVATE -Wl,--gc-sections $<$<CONFIG:MinSizeRel>:-s>)
  # The wide API throughout; no min/max macros in the way of <algorithm>.
  target_compile_definitions(${target} PRIVATE UNICODE _UNICODE NOMINMAX WIN32_LEAN_AND_MEAN)
endfunction()
