# Target helpers shared by every module.
#
# The program folder is what the system ships: every executable and shared
# library of the system beside the files of data/. Tests never land there.

set(VELCOR_PROGRAM_DIR ${CMAKE_BINARY_DIR}/program CACHE INTERNAL "Assembled program folder")
file(MAKE_DIRECTORY ${VELCOR_PROGRAM_DIR})

option(VELCOR_UNITY_BUILD "Compile each module as a few unity sources" ON)
set(VELCOR_UNITY_BATCH_SIZE 32 CACHE STRING "Sources per unity source")

# Settings every project target shares. (Precompiled Qt headers were tried and
# dropped: a header of all of QtCore, QtGui and QtWidgets made a 370 MB file per
# target, whose loading cost each source more than the headers it really includes.)
function(_velcor_common target)
  if(VELCOR_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${VELCOR_UNITY_BATCH_SIZE})
  endif()
endfunction()

# velcor_library(name SOURCES ... [LIBS ...]) - a static library for one folder of the layout.
function(velcor_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  _velcor_common(${name})
endfunction()

# A deliverable: built into the program folder, finding its shared libraries beside it.
function(_velcor_deliverable name libs)
  target_link_libraries(${name} PRIVATE ${libs})
  set_target_properties(${name} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${VELCOR_PROGRAM_DIR}
    LIBRARY_OUTPUT_DIRECTORY ${VELCOR_PROGRAM_DIR}
    BUILD_RPATH "$ORIGIN")
  _velcor_common(${name})
endfunction()

# velcor_program(name SOURCES ... [LIBS ...]) - an executable deliverable in the program folder.
function(velcor_program name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  _velcor_deliverable(${name} "${ARG_LIBS}")
endfunction()

# velcor_engine_program(name SOURCES ... [LIBS ...]) - a console engine, started
# once per run or per cable: linked statically, so no dynamic loader maps
# libraries and binds symbols at each start (loading libm alone costs about a
# quarter of the start of /bin/true). The finite-element library that kestw
# loads brings its own copy of the C library: the two share nothing but the
# process (the entry takes and returns plain values, files carry the data), and
# the link warns that a dlopen (and getpwuid) needs the C library it was built
# against at run time, which the program folder's other programs need as well.
#
# The program folder gets a copy of the linked file made with cp, as an
# installation would: the linker (and cmake -E copy) write the file in small
# pieces, the page cache then keeps it in small pieces, and every start faults
# its code in a few pages at a time (measured: 0.3 ms of a 3.5 ms run).
#
# A sanitizer build links them dynamically: the sanitizers' run-time libraries
# need the dynamic loader.
function(velcor_engine_program name)
  velcor_program(${name} ${ARGN})
  if(NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize")
    target_link_options(${name} PRIVATE -static)
  endif()
  set_target_properties(${name} PROPERTIES SKIP_BUILD_RPATH ON RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  add_custom_command(TARGET ${name} POST_BUILD
    COMMAND cp $<TARGET_FILE:${name}> ${VELCOR_PROGRAM_DIR}/
    VERBATIM)
endfunction()

# velcor_shared_library(name SOURCES ... [LIBS ...]) - a shared-library deliverable in the program folder.
function(velcor_shared_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  _velcor_deliverable(${name} "${ARG_LIBS}")
endfunction()

# Copies data/ into the program folder: a file is copied when it is missing
# there or older than its source, so that what a run of the program changed
# in its program folder survives a rebuild of untouched sources; a converted
# folder's databases are never replaced. A folder laid out anew is converted
# into the Access database (convert_new_program_folder).
function(velcor_program_data source_dir)
  add_custom_target(program_data ALL
    COMMAND ${CMAKE_COMMAND} -DSRC=${source_dir} -DDST=${VELCOR_PROGRAM_DIR}
            -DCONVERT=$<TARGET_FILE:convert_new_program_folder>
            -P ${CMAKE_SOURCE_DIR}/cmake/SyncProgramData.cmake
    COMMENT "Assembling the program folder"
    VERBATIM)
  add_dependencies(program_data convert_new_program_folder)
endfunction()

# Code that goes into a shared library a process may unload and load again:
# g++ marks a library with unique symbols (statics of inline functions) as not
# unloadable, so dlclose would keep it and a second load would see old state.
function(velcor_unloadable target)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -fno-gnu-unique)
  endif()
endfunction()
