# What the tests need to run under Wine: Wine hands a program no QT_*
# variable, but passes WINEQT_* on without its "WINE"; the DLLs of Qt and of
# the MinGW runtime are found through WINEPATH.
set(wine_pfade ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS})
foreach(dll libstdc++-6.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                    OUTPUT_VARIABLE pfad OUTPUT_STRIP_TRAILING_WHITESPACE)
    get_filename_component(ordner ${pfad} DIRECTORY)
    get_filename_component(ordner ${ordner} REALPATH)
    list(APPEND wine_pfade ${ordner})
endforeach()
list(TRANSFORM wine_pfade PREPEND "Z:")
# Kept apart from the other variables: its ";" would split a list.
list(JOIN wine_pfade "\\;" kalkulon_wine_pfad)
set(kalkulon_wine_umgebung
    WINEQT_QPA_PLATFORM=offscreen
    WINEQT_FORCE_STDERR_LOGGING=1
    # The offscreen platform finds no fonts of Windows' own.
    WINEQT_QPA_FONTDIR=Z:/usr/share/fonts/truetype/dejavu
    # Wine's code pages follow the locale, which a server often leaves unset.
    LC_ALL=C.UTF-8
    WINEDEBUG=-all)
