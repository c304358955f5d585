# Every test binary passes when run whole, as one process.
add_test(NAME scripts.EveryTestBinaryPassesWhole COMMAND ${CMAKE_SOURCE_DIR}/scripts/test-whole)
set_tests_properties(scripts.EveryTestBinaryPassesWhole PROPERTIES
  ENVIRONMENT "PEBBLECAST_BUILD_DIR=${CMAKE_BINARY_DIR}" TIMEOUT 1800)
