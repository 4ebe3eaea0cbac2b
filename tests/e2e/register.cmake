# End-to-end tests: each file runs in its own Node process with a timeout. They need a display
# (DISPLAY), a session bus, WebKitWebDriver, ffmpeg, Chromium and `npm ci` in tests/ —
# scripts/test.sh provides all of them. They share the display, so they run one at a time.
find_program(NODE_EXECUTABLE node REQUIRED)

function(velmora_node_test name file)
  cmake_parse_arguments(ARG "" "TIMEOUT" "ENV" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  add_test(NAME ${name} COMMAND ${NODE_EXECUTABLE} --test ${file}
           WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
  set_tests_properties(${name} PROPERTIES
    LABELS e2e TIMEOUT ${ARG_TIMEOUT} RESOURCE_LOCK display
    ENVIRONMENT "VELMORA_BUILD_DIR=${PROJECT_BINARY_DIR};${ARG_ENV}")
endfunction()

velmora_node_test(e2e_window tests/e2e/window.test.mjs)
velmora_node_test(e2e_content_scheme tests/e2e/content-scheme.test.mjs)
velmora_node_test(e2e_viewer_seoul tests/e2e/viewer.test.mjs ENV VELMORA_TEST_TZ=Asia/Seoul)
velmora_node_test(e2e_viewer_new_york tests/e2e/viewer.test.mjs ENV VELMORA_TEST_TZ=America/New_York)

foreach(page_test page capture-time time-zones unknown-duration)
  velmora_node_test(chromium_${page_test} tests/chromium/${page_test}.test.mjs)
endforeach()
velmora_node_test(e2e_bridge tests/e2e/bridge.test.mjs)

# A stand-in file manager on the test's private session bus: it records what it is asked to show.
pkg_check_modules(GIO_TEST REQUIRED IMPORTED_TARGET gio-2.0)
add_executable(velmora_fake_file_manager ${CMAKE_CURRENT_LIST_DIR}/fake_file_manager.cpp)
target_link_libraries(velmora_fake_file_manager PRIVATE PkgConfig::GIO_TEST nlohmann_json::nlohmann_json)
velmora_warnings(velmora_fake_file_manager)
velmora_node_test(e2e_opener tests/e2e/opener.test.mjs
                  ENV VELMORA_FAKE_FILE_MANAGER=$<TARGET_FILE:velmora_fake_file_manager>)
