# Coverage instrumentation with gcov for the host build's copy of the core and its tests
# (tests/links). The program's coverage build takes the same flags from its preset instead.

# A target of ours, built unoptimised so that every line and branch counted is one of the source,
# with gcov's counters.
function(varnolt_coverage_target target)
  varnolt_defaults(${target})
  target_compile_options(${target} PRIVATE -O0 --coverage)
  target_link_options(${target} PRIVATE --coverage)
endfunction()
