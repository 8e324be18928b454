# Compares the seed corpus the build made again with the program's writers
# (MADE) with the committed one (COMMITTED): every seed made must stand
# committed with the same bytes, so a writer that changed what it writes
# shows here until `make fuzz-corpus` is run.  Seeds committed beside them
# (inputs a fuzzing run found) are left alone.
if(NOT EXISTS ${MADE}.made)
  message(FATAL_ERROR "the build has not made the seeds in ${MADE} (build vazo_fuzz_corpus_made)")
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
  file(SHA256 ${MADE}/${seed} new)
  file(SHA256 ${COMMITTED}/${seed} old)
  if(NOT new STREQUAL old)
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
