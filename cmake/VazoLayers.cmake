# Helpers for the per-folder libraries under src/.
#
# Layers, from the bottom; each includes only the layers below it (checked by
# tests/structure):
#   platform interfaces -> document -> ledger -> Qt-free subsystems
#   -> Qt platform -> resources -> windows -> app

# The .cpp and .h files of the calling folder only (not its subfolders).
function(vazo_folder_sources out)
  file(GLOB srcs CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  set(${out} ${srcs} PARENT_SCOPE)
endfunction()

# A Qt-free core library for the folder src/<name>/: vazo_<name>, built from
# that folder's sources, on top of the ledger (and so the document and the
# platform interfaces).  DEPENDS names the other subsystems it uses, without
# the vazo_ prefix.  The library joins vazo_core.
#
#   src/<name>/CMakeLists.txt:   vazo_core_subsystem(<name>)
function(vazo_core_subsystem name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  vazo_folder_sources(srcs)
  add_library(vazo_${name} STATIC ${srcs})
  target_link_libraries(vazo_${name} PUBLIC vazo_ledger)
  foreach(dep ${ARG_DEPENDS})
    target_link_libraries(vazo_${name} PUBLIC vazo_${dep})
  endforeach()
  set_property(GLOBAL APPEND PROPERTY VAZO_CORE_LIBRARIES vazo_${name})
endfunction()

# Adds the calling folder of src/windows/ to vazo_windows.
#
#   src/windows/<name>/CMakeLists.txt:   vazo_window_folder()
function(vazo_window_folder)
  vazo_folder_sources(srcs)
  target_sources(vazo_windows PRIVATE ${srcs})
endfunction()

# Marks a library above the core (the Qt platform, resources, windows, app):
# the core's own headers (those that refuse VAZO_ABOVE_THE_CORE, such as
# ledger/book_state.h) stop its build with an error that names them.
function(vazo_above_the_core target)
  target_compile_definitions(${target} PRIVATE VAZO_ABOVE_THE_CORE)
endfunction()
