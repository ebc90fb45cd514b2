# Screen readers, the keyboard and the system's colours in the real window.
kalkulon_test(zugang dialoghelfer.h fensterhelfer.h zugangsereignisse.h)
target_link_libraries(tst_zugang PRIVATE kalkulon_fenster)
kalkulon_plattform_privat(tst_zugang)
