# Source checks run by the test command: each is a script over the source
# tree, and each is shown to refuse a small planted fault.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

function(velcor_add_source_check name script)
  add_test(NAME ${name} COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/scripts/${script} ${CMAKE_SOURCE_DIR})
  set_tests_properties(${name} PROPERTIES LABELS unit)
endfunction()

# The planted fault: the check's report must match `summary` (which counts
# the planted lines); its exit status then does not count.
function(velcor_add_source_check_refusal name script summary)
  add_test(NAME ${name} COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/scripts/${script} ${CMAKE_SOURCE_DIR} ${ARGN})
  set_tests_properties(${name} PROPERTIES LABELS unit PASS_REGULAR_EXPRESSION "${summary}")
endfunction()

velcor_add_source_check(record_items_named check-record-items)
velcor_add_source_check_refusal(record_items_check_refuses_bare_numbers check-record-items "\n4 bare item number\\(s\\)"
  ${CMAKE_SOURCE_DIR}/scripts/tests/bare_item_number.cpp)

velcor_add_source_check(layering check-layering)
velcor_add_source_check_refusal(layering_check_refuses_planted_includes check-layering "\n6 layering fault\\(s\\)"
  velcor/core/planted.cpp=${CMAKE_SOURCE_DIR}/scripts/tests/upward_include.cpp
  platform/os/planted.cpp=${CMAKE_SOURCE_DIR}/scripts/tests/upward_include.cpp)
velcor_add_source_check_refusal(layering_check_refuses_a_listed_folder_without_cmake check-layering
  "velcor/not_built_yet: listed as a module but has no CMakeLists.txt"
  --cmake ${CMAKE_SOURCE_DIR}/scripts/tests/missing_module.cmake)

velcor_add_source_check(startup_installs_message_boxes check-startup-wiring)
velcor_add_source_check_refusal(startup_check_refuses_a_program_without_boxes check-startup-wiring
  "\n2 start-up wiring fault\\(s\\)"
  --main ${CMAKE_SOURCE_DIR}/scripts/tests/main_without_wired_program.cpp
  --wired ${CMAKE_SOURCE_DIR}/scripts/tests/wired_program_without_boxes.cpp)

velcor_add_source_check(programs_keep_c_numbers check-number-locale)
velcor_add_source_check_refusal(number_locale_check_refuses_an_application_without_c_numbers check-number-locale
  "\n2 number locale fault\\(s\\)"
  ${CMAKE_SOURCE_DIR}/scripts/tests/application_without_c_numbers.cpp)

# The clang check (scripts/clang-check, run by the whole suite) refuses a source that
# only g++ accepts: a build folder of one compile command for the planted source.
set(_clang_planted ${CMAKE_BINARY_DIR}/clang-check-planted)
file(WRITE ${_clang_planted}/compile_commands.json "[{\"directory\": \"${_clang_planted}\", \
\"command\": \"/usr/bin/c++ -std=c++20 -o planted.o -c ${CMAKE_SOURCE_DIR}/scripts/tests/clang_only_error.cpp\", \
\"file\": \"${CMAKE_SOURCE_DIR}/scripts/tests/clang_only_error.cpp\"}]\n")
add_test(NAME clang_check_refuses_a_clang_only_error
  COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/scripts/clang-check --with-tests ${_clang_planted})
set_tests_properties(clang_check_refuses_a_clang_only_error PROPERTIES LABELS unit
  PASS_REGULAR_EXPRESSION "clang-check: 1 sources, 1 refused")
