# A system library that the program opens on first use (engine/core's
# SharedLibrary) instead of linking: the libraries calling it compile against
# its headers and learn the soname to open, and nothing links it.
#
# nk_loaded_on_use(<headers target> <imported target> <soname variable>)
function(nk_loaded_on_use headers imported soname_var)
  add_library(${headers} INTERFACE)
  target_include_directories(${headers} INTERFACE $<TARGET_PROPERTY:${imported},INTERFACE_INCLUDE_DIRECTORIES>)
  get_target_property(location ${imported} IMPORTED_LOCATION)
  if(NOT location)
    get_target_property(location ${imported} IMPORTED_LOCATION_RELEASE)
  endif()
  if(NOT location)
    message(FATAL_ERROR "nk_loaded_on_use: ${imported} names no library file")
  endif()
  # The soname, not the file linked against: a patch release of the library
  # on the player's machine must still be found.
  execute_process(COMMAND ${CMAKE_OBJDUMP} -p ${location} OUTPUT_VARIABLE dump RESULT_VARIABLE failed)
  if(failed OR NOT dump MATCHES "SONAME +([^ \n]+)")
    message(FATAL_ERROR "nk_loaded_on_use: cannot read the soname of ${location}")
  endif()
  set(${soname_var} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()
