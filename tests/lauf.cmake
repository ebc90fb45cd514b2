# The runner as a process: on program files and the shipped examples, and
# its --pruefen on files in a temporary folder.
if(TARGET kalkulon-lauf)
    foreach(bereich IN ITEMS lauf lauf_pruefen lauf_aufgabe lauf_klasse lauf_fuellen)
        kalkulon_test(${bereich})
        add_dependencies(tst_${bereich} kalkulon-lauf)
        target_compile_definitions(tst_${bereich} PRIVATE
            KALKULON_LAUF="$<TARGET_FILE:kalkulon-lauf>"
            KALKULON_BEISPIELE="${PROJECT_SOURCE_DIR}/examples"
            KALKULON_README="${PROJECT_SOURCE_DIR}/README.md")
    endforeach()
endif()
