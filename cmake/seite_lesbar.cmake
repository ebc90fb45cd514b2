# Fails when a file of the web page in SEITE is not readable by everyone:
# a web server, running as a user of its own, would not hand it out (nginx
# then takes the gzip copy or answers 403).
execute_process(COMMAND find "${SEITE}" -type f ! -perm -0444 OUTPUT_VARIABLE unlesbar
                RESULT_VARIABLE ergebnis)
if(NOT ergebnis EQUAL 0)
    message(FATAL_ERROR "find in ${SEITE} schlug fehl")
endif()
if(NOT unlesbar STREQUAL "")
    message(FATAL_ERROR "Nicht für alle lesbar:\n${unlesbar}")
endif()
