# libfeatplot.so: the library frame, the mailbox and the exports. Included from this
# folder's CMakeLists.txt.

# Everything but the load and unload hooks, so that tests can run the exports in
# their own process as well.
add_library(featplot_objects OBJECT
  ${CMAKE_CURRENT_LIST_DIR}/mailbox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/message_box.cpp
  ${CMAKE_CURRENT_LIST_DIR}/power.cpp
  ${CMAKE_CURRENT_LIST_DIR}/process_state.cpp
  ${CMAKE_CURRENT_LIST_DIR}/exports_state.cpp
)
target_include_directories(featplot_objects PUBLIC ${CMAKE_CURRENT_LIST_DIR})
find_package(Threads REQUIRED)
target_link_libraries(featplot_objects PUBLIC Threads::Threads ${CMAKE_DL_LIBS} rt)

add_library(featplot SHARED ${CMAKE_CURRENT_LIST_DIR}/library.cpp)
target_link_libraries(featplot PRIVATE featplot_objects)
set_target_properties(featplot PROPERTIES LINK_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/featplot.map)
target_link_options(featplot PRIVATE
  "LINKER:--version-script=${CMAKE_CURRENT_LIST_DIR}/featplot.map"
  "LINKER:--no-undefined")

# A client process for the tests: loads the library and answers commands on stdin.
add_executable(featplot_probe ${CMAKE_CURRENT_LIST_DIR}/tests/probe.cpp)
target_include_directories(featplot_probe PRIVATE ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(featplot_probe PRIVATE ${CMAKE_DL_LIBS})

add_executable(featplot_mailbox_test
  ${CMAKE_CURRENT_LIST_DIR}/tests/mailbox_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/processes_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/client.cpp
)
target_link_libraries(featplot_mailbox_test PRIVATE featplot_objects GTest::gtest_main)
target_compile_definitions(featplot_mailbox_test PRIVATE
  "FEATPLOT_LIBRARY=\"$<TARGET_FILE:featplot>\""
  "FEATPLOT_PROBE=\"$<TARGET_FILE:featplot_probe>\"")
add_dependencies(featplot_mailbox_test featplot featplot_probe)
gtest_discover_tests(featplot_mailbox_test DISCOVERY_TIMEOUT 30)
