# Run by CPack after it has made the zip. CPack adds the staged files in the order the file
# system lists them, which differs from one file system to another, and records the packer's
# user and group ids; write_zip.py writes the zip again here with its entries in name order and
# no ids. The times come from SOURCE_DATE_EPOCH in the environment (package_settings.cmake), as
# CPack's own do.
get_filename_component(staging "${CPACK_TEMPORARY_DIRECTORY}" DIRECTORY)
get_filename_component(folder "${CPACK_TEMPORARY_DIRECTORY}" NAME)
file(GLOB_RECURSE entries LIST_DIRECTORIES false RELATIVE "${staging}" "${CPACK_TEMPORARY_DIRECTORY}/*")
list(SORT entries)
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  execute_process(COMMAND "${CPACK_VARNOLT_PYTHON}" "${CMAKE_CURRENT_LIST_DIR}/write_zip.py"
                          "${package}" "${staging}" ${entries}
                  COMMAND_ERROR_IS_FATAL ANY)
endforeach()
