# The program check, on inline programs and on the shipped examples.
kalkulon_test(pruefung)
target_compile_definitions(tst_pruefung PRIVATE KALKULON_BEISPIELE="${PROJECT_SOURCE_DIR}/examples")
