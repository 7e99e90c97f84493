# Run by CPack after it has made the zip. CPack adds the staged files in the order the file
# system lists them, which differs from one file system to another; CMake's own archiver writes
# the zip again here with its entries in name order. The times come from SOURCE_DATE_EPOCH in
# the environment (package_settings.cmake), as CPack's own do.
get_filename_component(staging "${CPACK_TEMPORARY_DIRECTORY}" DIRECTORY)
get_filename_component(folder "${CPACK_TEMPORARY_DIRECTORY}" NAME)
file(GLOB_RECURSE entries LIST_DIRECTORIES false RELATIVE "${staging}" "${CPACK_TEMPORARY_DIRECTORY}/*")
list(SORT entries)
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E tar cf "${package}" --format=zip -- ${entries}
                  WORKING_DIRECTORY "${staging}"
                  COMMAND_ERROR_IS_FATAL ANY)
endforeach()
