# The step log and the desk check in the real window, and kalkulon-lauf
# --protokoll against the window's table.
kalkulon_test(protokoll dialoghelfer.h fensterhelfer.h laeufer.h)
target_link_libraries(tst_protokoll PRIVATE kalkulon_fenster)
if(TARGET kalkulon-lauf)
    add_dependencies(tst_protokoll kalkulon-lauf)
    target_compile_definitions(tst_protokoll PRIVATE KALKULON_LAUF="$<TARGET_FILE:kalkulon-lauf>")
endif()
