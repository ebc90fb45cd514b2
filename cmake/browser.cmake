# The build for the browser: WebAssembly through emscripten, on a static Qt
# built for it (scripts/qt_wasm.sh).

# The machine's errors reach the error box as C++ exceptions.
add_compile_options(-fexceptions)

# Link items, so that they come after Qt's own flags, which switch exception
# catching off. ASYNCIFY lets a modal box wait inside a click, as exec() does
# on the desktop. 3.1.6's HTML minifier crashes.
set(kalkulon_browser_bindung -fexceptions "-sDISABLE_EXCEPTION_CATCHING=0" "-sASYNCIFY"
    "-sMINIFY_HTML=0")

# Where the finished page goes.
set(KALKULON_SEITE "${CMAKE_BINARY_DIR}/web" CACHE PATH "Folder of the finished web page")
find_program(KALKULON_GZIP gzip REQUIRED)
find_program(KALKULON_BROTLI brotli)

# A program for Node: it runs main at once and ends with its exit code.
function(kalkulon_fuer_node ziel)
    target_link_libraries(${ziel} PRIVATE ${kalkulon_browser_bindung} "-sMODULARIZE=0"
                          "-sEXIT_RUNTIME=1")
endfunction()

# The window as a page: our own HTML beside Qt's loader, the program, and
# compressed copies for servers that hand them out as they are.
function(kalkulon_seite ziel)
    target_link_libraries(${ziel} PRIVATE ${kalkulon_browser_bindung})
    set(quelle ${PROJECT_SOURCE_DIR}/gui/browser)
    set(titel "${KALKULON_TITEL}")
    configure_file(${quelle}/kalkulon.html.in ${CMAKE_CURRENT_BINARY_DIR}/seite/kalkulon.html @ONLY)
    set(dateien kalkulon.js kalkulon.wasm qtloader.js)
    set(befehle COMMAND ${CMAKE_COMMAND} -E rm -rf ${KALKULON_SEITE}
                COMMAND ${CMAKE_COMMAND} -E make_directory ${KALKULON_SEITE}
                COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_BINARY_DIR}/seite/kalkulon.html
                        ${KALKULON_SEITE})
    foreach(datei IN LISTS dateien)
        list(APPEND befehle COMMAND ${CMAKE_COMMAND} -E copy
             $<TARGET_FILE_DIR:${ziel}>/${datei} ${KALKULON_SEITE})
    endforeach()
    list(APPEND dateien kalkulon.html)
    foreach(datei IN LISTS dateien)
        list(APPEND befehle COMMAND ${KALKULON_GZIP} -9 -n -k -f ${KALKULON_SEITE}/${datei})
        if(KALKULON_BROTLI)
            list(APPEND befehle COMMAND ${KALKULON_BROTLI} -q 11 -k -f ${KALKULON_SEITE}/${datei})
        endif()
    endforeach()
    add_custom_command(TARGET ${ziel} POST_BUILD ${befehle} VERBATIM)
endfunction()
