# Compiles the English inflection tables of data/en into a C++ source of
# static arrays for the English generator and the English analysis; the
# tool checks the tables and stops the build on a fault.
add_executable(qxenmorphc ${CMAKE_SOURCE_DIR}/tools/enmorphc/enmorphc.cpp)
file(GLOB qx_en_txt CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/en/*.txt)
set(QX_EN_TABLES ${CMAKE_BINARY_DIR}/generated/en_tables.cpp)
add_custom_command(
  OUTPUT ${QX_EN_TABLES}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND $<TARGET_FILE:qxenmorphc> ${CMAKE_SOURCE_DIR}/data/en ${QX_EN_TABLES}
  DEPENDS qxenmorphc ${qx_en_txt}
  COMMENT "Compiling the English inflection tables")
