# Read by cpack before it packs (CPACK_PROJECT_CONFIG_FILE): every time in the
# archives and the .deb is the build's one time (CPack's archive and DEB writers
# take it from SOURCE_DATE_EPOCH), and the zip's DOS times, which are local
# times, are written in UTC whatever the packer's time zone.
set(ENV{SOURCE_DATE_EPOCH} "${CPACK_QUORVANE_SOURCE_DATE_EPOCH}")
set(ENV{TZ} "UTC")
set(ENV{LC_ALL} "C.UTF-8")
