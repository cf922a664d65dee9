# Background work goes through the engine's worker pool: no file in src but
# the pool's own starts a thread (std::thread, std::jthread, std::async,
# pthread_create) or detaches one.
# Run as: cmake -DSOURCE_DIR=<repo> -P OnlyThePoolStartsThreads.cmake
file(GLOB_RECURSE sources "${SOURCE_DIR}/src/*.cpp" "${SOURCE_DIR}/src/*.h")
set(found "")
foreach(source IN LISTS sources)
  if(source MATCHES "/platform/core/WorkerPool\\.(cpp|h)$")
    continue()
  endif()
  file(STRINGS "${source}" lines REGEX "std::(async|thread|jthread)|pthread_create|\\.detach\\(")
  foreach(line IN LISTS lines)
    if(line MATCHES "std::(async|thread|jthread)[ \t]*[({]|std::(thread|jthread)[ \t]+[A-Za-z_]+[ \t]*[({;]|pthread_create|\\.detach\\(")
      string(APPEND found "\n  ${source}: ${line}")
    endif()
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "a thread started outside the worker pool (use engine.GetWorkers()):${found}")
endif()
