# Compiles the Java classes of this folder and runs RoundTrip (see RoundTrip.java).
# -D JAVAC, JAVA, SOURCES (this folder), WORK (a scratch folder), LIBRARY, PRELOAD (may be empty).
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/classes")
file(GLOB_RECURSE java_sources "${SOURCES}/*.java")
execute_process(COMMAND "${JAVAC}" -encoding UTF-8 -d "${WORK}/classes" ${java_sources} RESULT_VARIABLE compiled)
if(NOT compiled EQUAL 0)
  message(FATAL_ERROR "javac failed: ${compiled}")
endif()
execute_process(
  COMMAND "${JAVA}" -cp "${WORK}/classes" RoundTrip "${WORK}/classes" "${LIBRARY}" "${WORK}/data" "${PRELOAD}"
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the Java round trip failed: ${result}")
endif()
