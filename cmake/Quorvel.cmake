# Sources are collected per folder so that a new class is one header/source pair and no list to edit.
function(quorvel_sources out dir)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS
    ${dir}/*.cpp ${dir}/*.h)
  list(FILTER found EXCLUDE REGEX "/resources/")
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# Images are kept as SVG text and rendered to PNG at build time; each becomes the resource
# :/PREFIX/NAME.png, where NAME is the SVG's base name (the resource key).
function(quorvel_svg_resources target prefix dir)
  file(GLOB svgs CONFIGURE_DEPENDS ${dir}/*.svg)
  set(pngs)
  # Quoted throughout: a resource key may hold a space.
  foreach(svg IN LISTS svgs)
    get_filename_component(name "${svg}" NAME_WE)
    set(png "${CMAKE_CURRENT_BINARY_DIR}/rendered/${name}.png")
    add_custom_command(OUTPUT "${png}"
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/rendered
      COMMAND svg2png "${svg}" "${png}"
      DEPENDS "${svg}" svg2png
      COMMENT "Rendering ${name}.png")
    list(APPEND pngs "${png}")
  endforeach()
  if(pngs)
    qt_add_resources(${target} "${target}_images" PREFIX "/${prefix}"
      BASE ${CMAKE_CURRENT_BINARY_DIR}/rendered FILES ${pngs})
  endif()
endfunction()

# With Ninja, CMake 3.25's moc step depends only on the headers it has already seen, so a new
# Q_OBJECT header found by a glob would never be moc'ed in an existing build tree. When the
# target's source list changes, drop the step's timestamp so it runs again.
function(quorvel_refresh_autogen target)
  get_target_property(sources ${target} SOURCES)
  string(SHA1 digest "${sources}")
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}_sources.sha1)
  set(old "")
  if(EXISTS ${stamp})
    file(READ ${stamp} old)
  endif()
  if(NOT old STREQUAL digest)
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
    file(WRITE ${stamp} ${digest})
  endif()
endfunction()
