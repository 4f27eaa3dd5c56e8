# Configures the host project and builds its program; fails when either step fails, or when
# anything of the application layer went into the program: the control and the colour picker
# stand on the window layer alone.
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${BINARY} -G Ninja
                        -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN} -DQUADRILLE_SOURCE_DIR=${QUADRILLE}
                RESULT_VARIABLE configured)
if(NOT configured EQUAL 0)
  message(FATAL_ERROR "configuring the host project failed")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY} --target host RESULT_VARIABLE built)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "building the host project failed")
endif()
# Everything the program is made from, down to the sources of the libraries it links.
execute_process(COMMAND ninja -C ${BINARY} -t inputs host
                OUTPUT_VARIABLE inputs RESULT_VARIABLE listed)
if(NOT listed EQUAL 0)
  message(FATAL_ERROR "listing what the host program is made from failed")
endif()
foreach(part framework/window/ control/ colourpicker/)
  string(FIND "${inputs}" "${part}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the host program has nothing of ${part}, which it links")
  endif()
endforeach()
string(FIND "${inputs}" "framework/app/" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "the host program is made with the application layer:\n${inputs}")
endif()
