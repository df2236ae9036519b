# The shared build (BUILD_SHARED_LIBS=ON): two versioned shared libraries made of the objects
# of the static targets that the build tree's programs and tests link. liboglscene_platform
# holds the class library with the table and every backend built, since the backends feed
# the core's bookkeeping, which is not exported; liboglscene_components holds the components
# and reaches the class library through its exported API alone.

# The build's own static libraries among the targets given and among all that they link.
function(ogl_static_closure out)
  set(found "")
  set(pending ${ARGN})
  while(pending)
    list(POP_FRONT pending item)
    if(NOT TARGET ${item})
      continue()
    endif()
    get_target_property(aliased ${item} ALIASED_TARGET)
    if(aliased)
      set(item ${aliased})
    endif()
    get_target_property(type ${item} TYPE)
    get_target_property(imported ${item} IMPORTED)
    if(NOT type STREQUAL "STATIC_LIBRARY" OR imported OR item IN_LIST found)
      continue()
    endif()
    list(APPEND found ${item})
    get_target_property(links ${item} LINK_LIBRARIES)
    if(links)
      list(APPEND pending ${links})
    endif()
  endwhile()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# A shared library of the objects of `parts`, which also brings their system libraries.
function(ogl_shared_library name)
  add_library(${name} SHARED)
  foreach(part IN LISTS ARGN)
    target_sources(${name} PRIVATE $<TARGET_OBJECTS:${part}>)
    # Their objects are built once for the build tree's static links and for this library.
    set_target_properties(${part} PROPERTIES POSITION_INDEPENDENT_CODE ON CXX_VISIBILITY_PRESET hidden
                                             C_VISIBILITY_PRESET hidden)
  endforeach()
  # The SONAME carries the major version, as the package's version file promises.
  set_target_properties(${name} PROPERTIES VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR}
                                           OUTPUT_NAME ${name} INSTALL_RPATH "$ORIGIN")
  target_compile_features(${name} INTERFACE cxx_std_20)
  set(exports ${PROJECT_SOURCE_DIR}/cmake/oglscene.map)
  target_link_options(${name} PRIVATE "LINKER:--version-script=${exports}")
  set_target_properties(${name} PROPERTIES LINK_DEPENDS ${exports})
endfunction()

ogl_static_closure(ogl_platform_parts platform_backends platform_png)
ogl_shared_library(oglscene_platform ${ogl_platform_parts})
# Linked after their own objects, the archives add nothing but their system libraries.
target_link_libraries(oglscene_platform PRIVATE ${ogl_platform_parts})
target_include_directories(oglscene_platform INTERFACE
  $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/platform/include>
  $<INSTALL_INTERFACE:${OGL_INSTALL_INCLUDEDIR}>)
set_target_properties(oglscene_platform PROPERTIES EXPORT_NAME platform)

ogl_shared_library(oglscene_components ogl_components)
target_link_libraries(oglscene_components PUBLIC oglscene_platform)
# The objects come without their archive's links: the labels' FreeType and fontconfig.
if(OGL_TEXT_LABELS)
  target_link_libraries(oglscene_components PRIVATE PkgConfig::FREETYPE PkgConfig::FONTCONFIG)
endif()
target_include_directories(oglscene_components INTERFACE
  $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/components>
  $<INSTALL_INTERFACE:${OGL_INSTALL_INCLUDEDIR}>)
set_target_properties(oglscene_components PROPERTIES EXPORT_NAME components)

# Every backend is in liboglscene_platform; the name stays, so that a program's CMake file
# reads the same against either kind.
add_library(oglscene_backends INTERFACE)
target_link_libraries(oglscene_backends INTERFACE oglscene_platform)
set_target_properties(oglscene_backends PROPERTIES EXPORT_NAME backends)
