# The build for the browser: WebAssembly through emscripten, on a static Qt
# built for it (scripts/qt_wasm.sh).

# A build folder first configured with another Qt keeps that Qt's package
# folders in its cache, and qt-cmake with this Qt's toolchain leaves them:
# the page would link the other Qt, which may be a fuller one.
get_filename_component(kalkulon_qt_werkzeug "${CMAKE_TOOLCHAIN_FILE}" DIRECTORY)
get_filename_component(kalkulon_qt_werkzeug "${kalkulon_qt_werkzeug}" REALPATH)
get_filename_component(kalkulon_qt_paket "${Qt6_DIR}" REALPATH)
if(CMAKE_TOOLCHAIN_FILE MATCHES "qt\\.toolchain\\.cmake$" AND
   NOT kalkulon_qt_paket STREQUAL kalkulon_qt_werkzeug)
    message(FATAL_ERROR "Qt6_DIR (${Qt6_DIR}) ist nicht das Qt der Werkzeugkette "
                        "(${CMAKE_TOOLCHAIN_FILE}): den Bauordner mit --fresh neu einrichten")
endif()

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
# opens no box, so it needs no ASYNCIFY, which makes a link slow. Its code is
# compiled optimised, but the optimiser over the whole program (a minute a
# test on two cores) is left out: nobody loads a test over the net.
function(kalkulon_fuer_node ziel)
    target_link_libraries(${ziel} PRIVATE ${kalkulon_ausnahmen} "-sMODULARIZE=0"
                          "-sEXIT_RUNTIME=1" "-O0")
endfunction()

# The window as a page: our own HTML beside Qt's loader, the program, and
# compressed copies for servers that hand them out as they are. index.html
# is the same page, for the folder's own address. Every file is readable by
# all (0644): a web server runs as a user of its own, and a copy with its
# modes (rsync -a) keeps them.
function(kalkulon_seite ziel)
    # ASYNCIFY lets a modal box wait inside a click, as exec() does on the
    # desktop. 3.1.6's HTML minifier crashes. -Oz: the optimiser over the
    # whole program aims at size, which the page's loading time is.
    # The libraries for fonts, pictures, compression and regular expressions
    # never wait for a box: ASYNCIFY need not make them able to (45 kB).
    target_link_libraries(${ziel} PRIVATE ${kalkulon_ausnahmen} "-sASYNCIFY" "-sMINIFY_HTML=0" "-Oz"
        "-sASYNCIFY_REMOVE=['hb_*','FT_*','ft_*','tt_*','af_*','ps_*','cff_*','pcre2_*','png_*','inflate*','deflate*']")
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
    foreach(paar IN ITEMS "${html}|kalkulon.html|${html},${ziel}"
                          "${html}|index.html|${html},${ziel}"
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
        string(REPLACE "," ";" abhaengig "${abhaengig}")
        if(name MATCHES "\\.html$")
            set(kopieren ${CMAKE_COMMAND} -DVON=${von} -DNACH=${seite}/${name}
                         -DPROGRAMM=${programm}/kalkulon.wasm
                         -P ${PROJECT_SOURCE_DIR}/cmake/seite_groesse.cmake)
        else()
            set(kopieren ${CMAKE_COMMAND} -E copy ${von} ${seite}/${name})
        endif()
        add_custom_command(OUTPUT ${seite}/${name} DEPENDS ${abhaengig}
                           COMMAND ${kopieren}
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
    # The sample exercises in aufgaben/, so that
    # kalkulon.html?aufgabe=aufgaben/summe.aufgabe works on the page as built.
    file(GLOB aufgaben CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/examples/*.aufgabe)
    foreach(aufgabe IN LISTS aufgaben)
        get_filename_component(name ${aufgabe} NAME)
        add_custom_command(OUTPUT ${seite}/aufgaben/${name} DEPENDS ${aufgabe}
                           COMMAND ${CMAKE_COMMAND} -E copy ${aufgabe} ${seite}/aufgaben/${name}
                           COMMAND chmod 0644 ${seite}/aufgaben/${name} VERBATIM)
        list(APPEND ausgaben ${seite}/aufgaben/${name})
    endforeach()
    # The build fails on a file of the page that not everyone may read.
    add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/seite/lesbar DEPENDS ${ausgaben}
                       COMMAND ${CMAKE_COMMAND} -DSEITE=${seite} -P
                               ${PROJECT_SOURCE_DIR}/cmake/seite_lesbar.cmake
                       COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_CURRENT_BINARY_DIR}/seite/lesbar
                       VERBATIM)
    add_custom_target(kalkulon_seite ALL DEPENDS ${ausgaben} ${CMAKE_CURRENT_BINARY_DIR}/seite/lesbar)
endfunction()

# The page's fonts. Qt brings DejaVu Sans, DejaVu Sans Mono and Bitstream
# Vera whole, about 1 MB, and reads them from :/fonts/ in this order; the
# bold face comes from Debian. Cut to the characters of German texts, of
# exercises and programs (Latin, Greek, punctuation, arrows, mathematics,
# ✔ and ✘) they look the same and come in a fifth of the size. Qt's own
# copies stay out of the program: the page's take their names.
set(KALKULON_QT_QUELLE "" CACHE PATH "The source of the Qt built for WebAssembly")
find_program(KALKULON_PYFTSUBSET pyftsubset REQUIRED)
function(kalkulon_schriften ziel)
    set(qt_schriften_ordner ${KALKULON_QT_QUELLE}/src/3rdparty/wasm)
    if(NOT EXISTS "${qt_schriften_ordner}/DejaVuSans.ttf")
        message(FATAL_ERROR "KALKULON_QT_QUELLE nennt nicht Qts Quellen: ${KALKULON_QT_QUELLE}")
    endif()
    set(zeichen "U+0020-007E,U+00A0-017F,U+0192,U+02C6,U+02DC,U+0370-03FF,U+2000-206F,"
                "U+2070-209F,U+20AC,U+2100-214F,U+2190-23FF,U+25A0-25FF,U+2714,U+2718,U+FFFD")
    string(JOIN "" zeichen ${zeichen})
    set(ordner ${CMAKE_CURRENT_BINARY_DIR}/schriften)
    set(qt_schriften)
    # No window uses the fixed-width font: Latin-1 keeps Qt's list whole.
    foreach(paar IN ITEMS "${qt_schriften_ordner}/DejaVuSansMono.ttf|U+0020-007E,U+00A0-00FF"
                          "${qt_schriften_ordner}/Vera.ttf|${zeichen}"
                          "${qt_schriften_ordner}/DejaVuSans.ttf|${zeichen}"
                          "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf|${zeichen}")
        string(REPLACE "|" ";" paar "${paar}")
        list(GET paar 0 schrift)
        list(GET paar 1 bereich)
        get_filename_component(name ${schrift} NAME)
        add_custom_command(OUTPUT ${ordner}/${name} DEPENDS ${schrift}
                           COMMAND ${KALKULON_PYFTSUBSET} ${schrift} --unicodes=${bereich}
                                   --layout-features=* --name-IDs=* --name-languages=*
                                   --notdef-outline --output-file=${ordner}/${name} VERBATIM)
        if(name MATCHES "Bold")
            set(fett ${ordner}/${name})
        else()
            list(APPEND qt_schriften ${ordner}/${name})
        endif()
    endforeach()
    # Uncompressed: brotli on the way makes them smaller than rcc's zlib.
    qt_add_resources(${ziel} qt_schriften PREFIX /fonts BASE ${ordner} OPTIONS -no-compress
                     FILES ${qt_schriften})
    qt_add_resources(${ziel} schriften PREFIX /schriften BASE ${ordner} OPTIONS -no-compress
                     FILES ${fett})
    # The styles' pictures (330 kB of PNG) show in no window of the page
    # either: its boxes take their icons from Qt's built-in XPMs, and the
    # page has no file dialog, dock, tab or font list of Qt's.
    foreach(paar IN ITEMS "QWasmIntegrationPlugin_resources_1|qrc_wasmfonts"
                          "Widgets_resources_1|qrc_qstyle" "Widgets_resources_2|qrc_qstyle1")
        string(REPLACE "|" ";" paar "${paar}")
        list(GET paar 0 teil)
        list(GET paar 1 datei)
        get_target_property(objekte Qt6::${teil} IMPORTED_OBJECTS_RELEASE)
        if(NOT objekte MATCHES "/${datei}\\.cpp\\.o$")
            message(FATAL_ERROR "Qt6::${teil} ist nicht mehr ${datei}: ${objekte}")
        endif()
        set_property(TARGET Qt6::${teil} PROPERTY IMPORTED_OBJECTS_RELEASE "")
    endforeach()
    # Qt's widgets ask for their resource "qstyle" by name: the one picture
    # of it that the Fusion style draws, for a group box.
    set(stile ${KALKULON_QT_QUELLE}/src/widgets/styles)
    qt_add_resources(${ziel} qstyle PREFIX /qt-project.org/styles/commonstyle BASE ${stile}
                     FILES ${stile}/images/fusion_groupbox.png)
endfunction()
