# Run by CPack in the staging folder before it makes the zip: SHA256SUMS, in sha256sum's own
# format, over every file that goes in, so that `sha256sum -c SHA256SUMS` checks them there.
file(GLOB files RELATIVE "${CPACK_TEMPORARY_DIRECTORY}" "${CPACK_TEMPORARY_DIRECTORY}/*")
list(REMOVE_ITEM files SHA256SUMS)
list(SORT files)
execute_process(COMMAND sha256sum -- ${files}
                WORKING_DIRECTORY "${CPACK_TEMPORARY_DIRECTORY}"
                OUTPUT_FILE "${CPACK_TEMPORARY_DIRECTORY}/SHA256SUMS"
                COMMAND_ERROR_IS_FATAL ANY)
# The same permissions whatever the umask of the one who packs.
file(CHMOD "${CPACK_TEMPORARY_DIRECTORY}/SHA256SUMS"
     PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
