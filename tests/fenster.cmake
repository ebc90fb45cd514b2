# Tests of the real window on Qt's offscreen platform.
foreach(bereich IN ITEMS fenster lauf_fenster dateien_fenster affe aufgabe_fenster haltepunkte
        schliessen)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/tst_${bereich}.cpp)
        kalkulon_test(${bereich} dialoghelfer.h fensterhelfer.h)
        target_link_libraries(tst_${bereich} PRIVATE kalkulon_fenster)
    endif()
endforeach()
kalkulon_plattform_privat(tst_dateien_fenster)
