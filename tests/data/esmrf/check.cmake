# Runs the morphology lexicon maker over the fixture and compares its
# lexicon and report with the expected ones.
#   cmake -DTOOL=... -DDIR=... -DOUT=... -P check.cmake
execute_process(COMMAND ${TOOL} ${OUT}/esmrf.lx ${OUT}/report.txt ${DIR}/words.txt ${DIR}/fixs.lx
                RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "qxesmrfc failed (${rc}): ${out}")
endif()
file(READ ${OUT}/esmrf.lx got HEX)
file(READ ${DIR}/want.lx want HEX)
if(NOT got STREQUAL want)
  file(READ ${OUT}/esmrf.lx gottext)
  message(FATAL_ERROR "esmrf.lx differs from want.lx:\n${gottext}")
endif()
file(READ ${OUT}/report.txt report)
foreach(line "fixs.lx line 15: salir: verb class 120 is not a verb class"
             "cantar: verb class 2 does not fit the infinitive" "dos: class 952 makes no form of it"
             "dos: class 501 makes no form of it" "raro: class 530 makes no form of it")
  string(FIND "${report}" "${line}" at)
  if(at LESS 0)
    message(FATAL_ERROR "report lacks \"${line}\":\n${report}")
  endif()
endforeach()
message("${out}")
