# The program check in the real window, on Qt's offscreen platform.
kalkulon_test(editor_pruefung dialoghelfer.h fensterhelfer.h)
target_link_libraries(tst_editor_pruefung PRIVATE kalkulon_fenster)
