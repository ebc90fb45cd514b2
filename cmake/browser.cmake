# The build for the browser: WebAssembly through emscripten, on a static Qt
# built for it (scripts/qt_wasm.sh).

# The machine's errors reach the error box as C++ exceptions.
add_compile_options(-fexceptions)

# Link items, so that they come after Qt's own flags, which switch exception
# catching off.
set(kalkulon_ausnahmen -fexceptions "-sDISABLE_EXCEPTION_CATCHING=0")

# Where the finished page goes.
set(KALKULON_SEITE "${CMAKE_BINARY_DIR}/web" CACHE PATH "Folder of the finished web page")
find_program(KALKULON_GZIP gzip REQUIRED)
find_program(KALKULON_BROTLI brotli)

# A program for Node: it runs main at once and ends with its exit code. It
# opens no box, so it needs no ASYNCIFY, which makes a link slow.
function(kalkulon_fuer_node ziel)
    target_link_libraries(${ziel} PRIVATE ${kalkulon_ausnahmen} "-sMODULARIZE=0"
                          "-sEXIT_RUNTIME=1")
endfunction()

# The window as a page: our own HTML beside Qt's loader, the program, and
# compressed copies for servers that hand them out as they are. index.html
# is the same page, for the folder's own address. Every file is readable by
# all (0644): a web server runs as a user of its own, and a copy with its
# modes (rsync -a) keeps them.
function(kalkulon_seite ziel)
    # ASYNCIFY lets a modal box wait inside a click, as exec() does on the
    # desktop. 3.1.6's HTML minifier crashes.
    target_link_libraries(${ziel} PRIVATE ${kalkulon_ausnahmen} "-sASYNCIFY" "-sMINIFY_HTML=0")
    set(titel "${KALKULON_TITEL}")
    set(vorlagen ${PROJECT_SOURCE_DIR}/gui/browser)
    set(html ${CMAKE_CURRENT_BINARY_DIR}/seite/kalkulon.html)
    set(manifest ${CMAKE_CURRENT_BINARY_DIR}/seite/kalkulon.webmanifest)
    configure_file(${vorlagen}/kalkulon.html.in ${html} @ONLY)
    configure_file(${vorlagen}/kalkulon.webmanifest.in ${manifest} @ONLY)
    set(symbole ${PROJECT_SOURCE_DIR}/packaging/symbole)
    set(programm $<TARGET_FILE_DIR:${ziel}>)
    set(seite ${KALKULON_SEITE})
    set(ausgaben)
    # The linker writes the .wasm beside the .js; ninja knows only the target.
    foreach(paar IN ITEMS "${html}|kalkulon.html|${html}"
                          "${html}|index.html|${html}"
                          "${manifest}|kalkulon.webmanifest|${manifest}"
                          "${vorlagen}/kalkulon-sw.js|kalkulon-sw.js|"
                          "${symbole}/32.png|kalkulon.png|"
                          "${symbole}/256.png|kalkulon-256.png|"
                          "${symbole}/kalkulon.svg|kalkulon.svg|"
                          "${programm}/kalkulon.js|kalkulon.js|${ziel}"
                          "${programm}/kalkulon.wasm|kalkulon.wasm|${ziel}"
                          "${programm}/qtloader.js|qtloader.js|${ziel}")
        string(REPLACE "|" ";" paar "${paar}")
        list(GET paar 0 von)
        list(GET paar 1 name)
        list(GET paar 2 abhaengig)
        if(abhaengig STREQUAL "")
            set(abhaengig ${von})
        endif()
        add_custom_command(OUTPUT ${seite}/${name} DEPENDS ${abhaengig}
                           COMMAND ${CMAKE_COMMAND} -E copy ${von} ${seite}/${name}
                           COMMAND chmod 0644 ${seite}/${name} VERBATIM)
        list(APPEND ausgaben ${seite}/${name})
        if(name MATCHES "\\.png$")
            continue()
        endif()
        add_custom_command(OUTPUT ${seite}/${name}.gz DEPENDS ${seite}/${name}
                           COMMAND ${KALKULON_GZIP} -9 -n -k -f ${seite}/${name}
                           COMMAND chmod 0644 ${seite}/${name}.gz VERBATIM)
        list(APPEND ausgaben ${seite}/${name}.gz)
        if(KALKULON_BROTLI)
            # -n: a copied time stamp, cut to seconds, would look older than
            # its source and be made again at every build. It also leaves
            # the file to brotli's own mode, 0600.
            add_custom_command(OUTPUT ${seite}/${name}.br DEPENDS ${seite}/${name}
                               COMMAND ${KALKULON_BROTLI} -q 11 -n -k -f ${seite}/${name}
                               COMMAND chmod 0644 ${seite}/${name}.br VERBATIM)
            list(APPEND ausgaben ${seite}/${name}.br)
        endif()
    endforeach()
    # The build fails on a file of the page that not everyone may read.
    add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/seite/lesbar DEPENDS ${ausgaben}
                       COMMAND ${CMAKE_COMMAND} -DSEITE=${seite} -P
                               ${PROJECT_SOURCE_DIR}/cmake/seite_lesbar.cmake
                       COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_CURRENT_BINARY_DIR}/seite/lesbar
                       VERBATIM)
    add_custom_target(kalkulon_seite ALL DEPENDS ${ausgaben} ${CMAKE_CURRENT_BINARY_DIR}/seite/lesbar)
endfunction()
