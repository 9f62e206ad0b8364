# Fails when the engine test program links a window library of the toolkit.
execute_process(COMMAND ldd ${BINARY} OUTPUT_VARIABLE deps RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "ldd failed on ${BINARY}")
endif()
if(deps MATCHES "wx_gtk|libgtk|libX11")
  message(FATAL_ERROR "The engine links a window library:\n${deps}")
endif()
message(STATUS "engine dependencies are window-free")
