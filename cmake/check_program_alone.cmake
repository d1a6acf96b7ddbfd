# Fails unless a build without tests configures with none of the tests' packages found and
# holds the program but neither the tests nor the benchmarks.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${DIR})
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${ROOT} -B ${DIR} -DBUILD_TESTING=OFF
          -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
          -DCMAKE_DISABLE_FIND_PACKAGE_Qt6Test=ON
  RESULT_VARIABLE failed OUTPUT_QUIET ERROR_VARIABLE errors)
if(failed)
  message(FATAL_ERROR "A build without tests does not configure without the tests' packages:\n${errors}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${DIR} --target help OUTPUT_VARIABLE targets)
file(REMOVE_RECURSE ${DIR})
if(NOT targets MATCHES "zor-section")
  message(FATAL_ERROR "A build without tests has no program target:\n${targets}")
endif()
if(targets MATCHES "zor_tests|zor_bench")
  message(FATAL_ERROR "A build without tests still builds tests or benchmarks:\n${targets}")
endif()
