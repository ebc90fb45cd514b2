# Damaged and extreme program files in the real window and in the runner,
# and saves that fail.
if(TARGET kalkulon_fenster AND TARGET kalkulon-lauf)
    kalkulon_test(beschaedigt dialoghelfer.h fensterhelfer.h pruefstand.h)
    target_link_libraries(tst_beschaedigt PRIVATE kalkulon_fenster)
    add_dependencies(tst_beschaedigt kalkulon-lauf)
    target_compile_definitions(tst_beschaedigt PRIVATE KALKULON_LAUF="$<TARGET_FILE:kalkulon-lauf>")
endif()
