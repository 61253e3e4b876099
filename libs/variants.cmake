# One engine source tree built once per direction. The source language is a
# compile-time definition; each variant yields a static library of the
# engine (linked by the tests) and the shared library a host loads.
function(qx_variant v define libname langsrc)
  add_library(qxcore_${v} STATIC ${QX_CORE_SRC} ${langsrc})
  target_compile_definitions(qxcore_${v} PUBLIC ${define})
  target_include_directories(qxcore_${v} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(qxcore_${v} PUBLIC Threads::Threads ${CMAKE_DL_LIBS})
  # Internal symbols stay hidden; only the public API is exported.
  set_target_properties(qxcore_${v} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  if(TARGET qxjni_include)
    target_link_libraries(qxcore_${v} PUBLIC qxjni_include)
  endif()

  add_library(${libname} SHARED ${CMAKE_SOURCE_DIR}/libs/empty.cpp)
  target_link_libraries(${libname} PRIVATE -Wl,--whole-archive qxcore_${v} -Wl,--no-whole-archive)
  set_target_properties(${libname} PROPERTIES CXX_VISIBILITY_PRESET hidden)
  # A host loads the library on its own: every symbol must resolve at link
  # time. (Clang leaves the sanitizer runtimes out of shared libraries, so
  # the check is off for its sanitizer builds.)
  if(NOT (CMAKE_CXX_COMPILER_ID MATCHES "Clang" AND (QX_SANITIZE OR QX_TSAN)))
    target_link_options(${libname} PRIVATE -Wl,--no-undefined)
  endif()
endfunction()
