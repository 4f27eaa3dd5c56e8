# Configures and builds the host project; fails when either step fails.
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${BINARY} -G Ninja
                        -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN} -DQUADRILLE_SOURCE_DIR=${QUADRILLE}
                RESULT_VARIABLE configured)
if(NOT configured EQUAL 0)
  message(FATAL_ERROR "configuring the host project failed")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY} RESULT_VARIABLE built)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "building the host project failed")
endif()
