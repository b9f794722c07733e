# Qt's code generator (AUTOMOC) under Ninja reruns only when a file it already knows changes:
# a header with Q_OBJECT that a globbed list gained (a merge, a pull) stays without its
# generated code, and the build fails to link on a missing vtable until the generator's
# folder is removed by hand. This keeps each target's list of sources beside its build files
# and, whenever a configure finds the list changed, removes the generator's stamp so the next
# build runs it again.
function(orvane_rerun_automoc_on_new_sources target)
  get_target_property(binary_dir ${target} BINARY_DIR)
  get_target_property(sources ${target} SOURCES)
  set(list_file "${binary_dir}/${target}.automoc-sources")
  string(JOIN "\n" listed ${sources})
  set(previous "")
  if(EXISTS "${list_file}")
    file(READ "${list_file}" previous)
  endif()
  if(NOT previous STREQUAL listed)
    file(WRITE "${list_file}" "${listed}")
    file(REMOVE "${binary_dir}/${target}_autogen/timestamp")
  endif()
endfunction()
