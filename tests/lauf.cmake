# The runner as a process, on program files and on the shipped examples.
if(TARGET kalkulon-lauf)
    kalkulon_test(lauf)
    add_dependencies(tst_lauf kalkulon-lauf)
    target_compile_definitions(tst_lauf PRIVATE
        KALKULON_LAUF="$<TARGET_FILE:kalkulon-lauf>"
        KALKULON_BEISPIELE="${PROJECT_SOURCE_DIR}/examples")
endif()
