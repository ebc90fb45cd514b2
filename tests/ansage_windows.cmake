# What the window hands to UI Automation on Windows, run under Wine.
if(WIN32)
    kalkulon_test(ansage_windows dialoghelfer.h fensterhelfer.h)
    target_link_libraries(tst_ansage_windows PRIVATE kalkulon_fenster)
endif()
