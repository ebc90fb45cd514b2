# What the window says to a screen reader, in the real window.
kalkulon_test(ansage dialoghelfer.h fensterhelfer.h zugangsereignisse.h)
target_link_libraries(tst_ansage PRIVATE kalkulon_fenster)
kalkulon_plattform_privat(tst_ansage)
