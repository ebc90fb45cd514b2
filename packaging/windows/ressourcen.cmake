# Icon and version resource of both executables (windres). The runner's icon
# shows a console, so that the two are told apart in Explorer.
function(kalkulon_windows_ressource ziel symbol beschreibung)
    set(kalkulon_datei ${ziel})
    set(kalkulon_beschreibung ${beschreibung})
    set(kalkulon_symbol ${PROJECT_SOURCE_DIR}/packaging/symbole/${symbol})
    set(rc ${CMAKE_CURRENT_BINARY_DIR}/${ziel}_version.rc)
    configure_file(${CMAKE_CURRENT_LIST_DIR}/version.rc.in ${rc} @ONLY)
    target_sources(${ziel} PRIVATE ${rc})
endfunction()

kalkulon_windows_ressource(kalkulon kalkulon.ico "${KALKULON_TITEL} – ${PROJECT_DESCRIPTION}")
kalkulon_windows_ressource(kalkulon-lauf kalkulon-lauf.ico "${KALKULON_TITEL} ohne Fenster")
