# Run by CPack on its staging folder: strips the programs of their symbols and
# of the compiler's notes (.comment, .note), which nothing needs at run time.
file(GLOB programme ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/bin/*)
if(NOT programme)
    message(FATAL_ERROR "Keine Programme in ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/bin")
endif()
foreach(programm IN LISTS programme)
    execute_process(COMMAND ${CPACK_KALKULON_STRIP} --remove-section=.comment
                            --remove-section=.note ${programm}
                    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
