# Read by CPack when it starts. Every time in the zip is the release date: CPack stamps the files
# with SOURCE_DATE_EPOCH, and a zip stores local times, so the time zone is UTC.
set(ENV{SOURCE_DATE_EPOCH} "${CPACK_VARNOLT_SOURCE_DATE_EPOCH}")
set(ENV{TZ} UTC)
