# The core's coverage test, run with cmake -P: runs the instrumented unit tests and replays the
# fuzz corpus, then has gcovr measure links/ and fail below 100 % of lines or branches.
#
#   TESTS       the instrumented test program
#   REPLAYS     program|corpus folder pairs, separated by commas
#   SOURCE_DIR  the source folder; OBJECT_DIR where the counters are written
#   REPORT_DIR  where the report goes (lines.txt, branches.txt, index.html)
#
# Branches that only an exception takes, which the compiler adds around calls, are left out with
# gcovr's own options (and the core's instrumented copy has none, see tests/links); a line that no
# input can reach is marked in the code with its reason.

# Counters of an earlier run would count too.
file(GLOB_RECURSE counters "${OBJECT_DIR}/*.gcda")
if(counters)
  file(REMOVE ${counters})
endif()

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "failed (${status}): ${ARGN}")
  endif()
endfunction()

run(${TESTS} --gtest_brief=1)
string(REPLACE "," ";" replays "${REPLAYS}")
foreach(replay IN LISTS replays)
  string(REPLACE "|" ";" parts "${replay}")
  list(GET parts 0 program)
  list(GET parts 1 corpus)
  file(GLOB inputs "${corpus}/*")
  run(${program} ${inputs})
endforeach()

file(MAKE_DIRECTORY "${REPORT_DIR}")
# Counters are looked for under OBJECT_DIR only (by default gcovr searches the whole source
# folder, which holds the other configurations' build folders too).
set(gcovr gcovr "${OBJECT_DIR}" --root "${SOURCE_DIR}" --object-directory "${OBJECT_DIR}"
    --filter "${SOURCE_DIR}/links/" --exclude-throw-branches --exclude-unreachable-branches)
# Each file's lines and branches, with the line numbers of what was missed.
run(${gcovr} --branches --txt "${REPORT_DIR}/branches.txt")
execute_process(COMMAND ${gcovr} --txt "${REPORT_DIR}/lines.txt"
                        --html-details "${REPORT_DIR}/index.html" --print-summary
                        --fail-under-line 100 --fail-under-branch 100
                RESULT_VARIABLE status)
file(READ "${REPORT_DIR}/lines.txt" lines)
file(READ "${REPORT_DIR}/branches.txt" branches)
message("${lines}${branches}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "links/ is not wholly covered (gcovr: ${status}); report in ${REPORT_DIR}")
endif()
