# What the window hands to UI Automation on Windows, run under Wine.
if(WIN32)
    kalkulon_test(ansage_windows dialoghelfer.h fensterhelfer.h)
    target_link_libraries(tst_ansage_windows PRIVATE kalkulon_fenster)
    # Keys for the real program under Debian 13's Wine (scripts/wine10.sh).
    add_executable(tasten_senden tasten_senden.cpp)
    set_target_properties(tasten_senden PROPERTIES AUTOMOC OFF)
endif()
