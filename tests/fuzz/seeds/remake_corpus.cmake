# Makes the seed corpus again with the seed maker (MAKER) into an empty folder
# (MADE) and compares it with the committed one (COMMITTED): every seed it
# makes must stand committed with the same bytes, so a writer that changed
# what it writes shows here until `make fuzz-corpus` is run.  Seeds
# committed beside them (inputs a fuzzing run found) are left alone.
#
# The seeds are made again only when the maker (the writers linked into it)
# or the committed seeds changed since the last time they were found alike:
# that pair's fingerprint is kept beside MADE.
file(GLOB_RECURSE committed RELATIVE ${COMMITTED} ${COMMITTED}/*)
file(SHA256 ${MAKER} fingerprint)
foreach(seed ${committed})
  file(SHA256 ${COMMITTED}/${seed} hash)
  string(APPEND fingerprint "\n${seed} ${hash}")
endforeach()
set(stamp ${MADE}.alike)
if(EXISTS ${stamp})
  file(READ ${stamp} alike)
  if(alike STREQUAL fingerprint)
    message(STATUS "The writers and the committed seeds are as when last found alike: not made again")
    return()
  endif()
endif()
file(REMOVE ${stamp})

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
file(WRITE ${stamp} "${fingerprint}")
list(LENGTH made count)
message(STATUS "${count} seeds as committed")
