# The art kit's pictures follow the names the game gives them (a check of the generator in tools/art).
find_package(Python3 COMPONENTS Interpreter)
if(Python3_Interpreter_FOUND)
  add_test(NAME art.PicturesFollowTheirNames COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tests/art/test_art_names.py)
  set_tests_properties(art.PicturesFollowTheirNames PROPERTIES TIMEOUT 120)
endif()
