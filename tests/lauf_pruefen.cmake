# kalkulon-lauf --pruefen as a process, on files in a temporary folder.
if(TARGET kalkulon-lauf)
    kalkulon_test(lauf_pruefen)
    add_dependencies(tst_lauf_pruefen kalkulon-lauf)
    target_compile_definitions(tst_lauf_pruefen PRIVATE
        KALKULON_LAUF="$<TARGET_FILE:kalkulon-lauf>"
        KALKULON_BEISPIELE="${PROJECT_SOURCE_DIR}/examples")
endif()
