# The sparse LDL' and its ordering of the finite-element solver, from
# libsuitesparse-dev: the archives, since the engine is linked statically.
# Used by the solver's library and by the fuzz build.
function(velcor_link_suitesparse target)
  find_path(SUITESPARSE_INCLUDE_DIR ldl.h PATH_SUFFIXES suitesparse REQUIRED)
  find_library(SUITESPARSE_LDL_LIBRARY NAMES libldl.a REQUIRED)
  find_library(SUITESPARSE_AMD_LIBRARY NAMES libamd.a REQUIRED)
  find_library(SUITESPARSE_CONFIG_LIBRARY NAMES libsuitesparseconfig.a REQUIRED)
  target_include_directories(${target} PRIVATE ${SUITESPARSE_INCLUDE_DIR})
  target_link_libraries(${target} PUBLIC ${SUITESPARSE_LDL_LIBRARY} ${SUITESPARSE_AMD_LIBRARY}
                        ${SUITESPARSE_CONFIG_LIBRARY})
endfunction()
