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

function(varnolt_defaults target)
  target_compile_options(${target} PRIVATE
    "$<$<COMPILE_LANGUAGE:CXX>:${VARNOLT_WARNINGS}>"
    "$<$<AND:$<COMPILE_LANGUAGE:CXX>,$<CXX_COMPILER_ID:GNU>>:-finput-charset=UTF-8;-fexec-charset=CP936>")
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
  endif()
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
