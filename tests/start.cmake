# The start of the window program: its command line, the folder its dialogs
# open in, and no state of Qt's own left behind. On Windows every test's file
# dialogs share one registry key for a moment: this one runs alone.
if(TARGET kalkulon_fenster)
    kalkulon_test(start dialoghelfer.h fensterhelfer.h systempfad.h)
    target_link_libraries(tst_start PRIVATE kalkulon_fenster)
    set_tests_properties(start PROPERTIES RUN_SERIAL TRUE)
endif()
