# Checks the shipped string table against the named keys of src/foundation/text_keys.h.
include(GoogleTest)

add_executable(string_table_test ${CMAKE_CURRENT_LIST_DIR}/string_table_test.cpp)
target_include_directories(string_table_test PRIVATE ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(string_table_test PRIVATE pugixml::pugixml GTest::gtest_main)
target_compile_definitions(string_table_test PRIVATE
  QB_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets"
  QB_TEXT_KEYS_HEADER="${PROJECT_SOURCE_DIR}/src/foundation/text_keys.h")
gtest_discover_tests(string_table_test)
