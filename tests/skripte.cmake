# The test command's own scripts: the background job's end under dash and
# bash, the wait for a held apt lock, the screen reader lesson apart.
if(UNIX AND NOT CMAKE_CROSSCOMPILING AND NOT EMSCRIPTEN)
    kalkulon_test(skripte)
    target_compile_definitions(tst_skripte PRIVATE KALKULON_SKRIPTE="${PROJECT_SOURCE_DIR}/scripts")
endif()
