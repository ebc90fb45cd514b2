# The window's icon, compared with the drawings that the package installs.
if(TARGET kalkulon_fenster)
    kalkulon_test(symbol)
    target_link_libraries(tst_symbol PRIVATE kalkulon_fenster)
    target_compile_definitions(tst_symbol PRIVATE
        KALKULON_SYMBOLE="${PROJECT_SOURCE_DIR}/packaging/symbole")
endif()
