# kalkulon --help and --version as a process, without a display.
if(TARGET kalkulon AND NOT EMSCRIPTEN)
    kalkulon_test(hilfe)
    add_dependencies(tst_hilfe kalkulon)
    target_compile_definitions(tst_hilfe PRIVATE KALKULON_FENSTER="$<TARGET_FILE:kalkulon>"
                               KALKULON_VERSION_TEXT="${PROJECT_VERSION}")
endif()
