# Makes the seed corpus again with the seed maker (MAKER) into an empty folder
# (MADE) and compares it with the committed one (COMMITTED): every seed it
# makes must stand committed with the same bytes, so a writer that changed
# what it writes shows here until `make fuzz-corpus` is run.  Seeds
# committed beside them (inputs a fuzzing run found) are left alone.
file(REMOVE_RECURSE ${MADE})
execute_process(COMMAND ${MAKER} ${MADE} RESULT_VARIABLE made_ok)
if(NOT made_ok EQUAL 0)
  message(FATAL_ERROR "the seed maker failed (${made_ok})")
endif()
file(GLOB_RECURSE made RELATIVE ${MADE} ${MADE}/*)
if(NOT made)
  message(FATAL_ERROR "the seed maker made nothing in ${MADE}")
endif()
set(differ "")
foreach(seed ${made})
  if(NOT EXISTS ${COMMITTED}/${seed})
    list(APPEND differ "${seed} (not committed)")
    continue()
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${MADE}/${seed} ${COMMITTED}/${seed}
                  RESULT_VARIABLE same)
  if(NOT same EQUAL 0)
    list(APPEND differ ${seed})
  endif()
endforeach()
if(differ)
  list(JOIN differ "\n  " listed)
  message(FATAL_ERROR "The seeds made by the program's writers differ from tests/fuzz/corpus "
                      "(remake them with `make fuzz-corpus` if the change is meant):\n  ${listed}")
endif()
list(LENGTH made count)
message(STATUS "${count} seeds as committed")
