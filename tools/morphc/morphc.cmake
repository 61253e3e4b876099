# Compiles the Spanish morphology tables of data/es/morph into a C++ source
# of static arrays; the tool checks the tables and stops the build on a
# fault. Included from the top level, so the generated source is visible to
# the engine libraries.
add_executable(qxmorphc ${CMAKE_SOURCE_DIR}/tools/morphc/morphc.cpp)
file(GLOB qx_morph_txt CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/es/morph/*.txt)
set(QX_MORPH_TABLES ${CMAKE_BINARY_DIR}/generated/esmorph_tables.cpp)
add_custom_command(
  OUTPUT ${QX_MORPH_TABLES}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND $<TARGET_FILE:qxmorphc> ${CMAKE_SOURCE_DIR}/data/es/morph ${QX_MORPH_TABLES}
  DEPENDS qxmorphc ${qx_morph_txt}
  COMMENT "Compiling the Spanish morphology tables")
