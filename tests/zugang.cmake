# Screen readers, the keyboard and the system's colours in the real window.
kalkulon_test(zugang dialoghelfer.h fensterhelfer.h)
target_link_libraries(tst_zugang PRIVATE kalkulon_fenster)
# Accessibility events flow only once the platform thinks a screen reader
# listens; only Qt's private platform header can say so.
find_package(Qt6 REQUIRED COMPONENTS Gui)
if(TARGET Qt6::GuiPrivate)
    get_target_property(qt_gui_privat Qt6::GuiPrivate INTERFACE_INCLUDE_DIRECTORIES)
    find_file(KALKULON_QPA_ZUGANG qpa/qplatformaccessibility.h PATHS ${qt_gui_privat}
              NO_DEFAULT_PATH NO_CACHE)
endif()
if(KALKULON_QPA_ZUGANG)
    target_link_libraries(tst_zugang PRIVATE Qt6::GuiPrivate)
    target_compile_definitions(tst_zugang PRIVATE KALKULON_ZUGANG_EINSCHALTBAR)
endif()
