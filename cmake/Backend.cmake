# ogl_backend(): a window-system backend declares itself once, in its own CMakeLists.txt; the
# table of backends compiled in, the package's requirements and the contract suite's runs are
# all made from these declarations, so that adding a backend touches no other CMake file.
#
# ogl_backend(NAME <name>                                 platform_<name>, namespace plat::<name>
#             SOURCES <file>...
#             [LINK <target_link_libraries arguments>...]   beside PUBLIC platform_core
#             [REQUIRES <"find_package arguments">...]      found here, found again by the package
#             [MODULES <pkg-config module>...]              imported as PkgConfig::<NAME>
#             [PKGCONFIG <pkg-config module>...]            what a static consumer needs beyond MODULES
#             [LAST_RESORT [UNASKED <function>]]            tried after every other backend
#             [ABSENT <function>]                           why it is not there, told without trying it
#             [TEST_SERVER xvfb|weston|wine]                what its contract run runs under
#             [TESTS_ONLY])                                 not in the table nor the package
#
# Plain library names among LINK (user32) are system libraries: the pkg-config file names them
# as -l flags. A backend's headers that code outside platform/ includes go in its include/
# folder, which consumers in the build tree get; the rest stays beside its sources.
function(ogl_backend)
  cmake_parse_arguments(PARSE_ARGV 0 arg "LAST_RESORT;TESTS_ONLY" "NAME;UNASKED;ABSENT;TEST_SERVER"
                        "SOURCES;LINK;REQUIRES;MODULES;PKGCONFIG")
  if(arg_UNPARSED_ARGUMENTS OR NOT arg_NAME OR NOT arg_SOURCES)
    message(FATAL_ERROR "ogl_backend: NAME and SOURCES are needed; not understood: ${arg_UNPARSED_ARGUMENTS}")
  endif()
  if(arg_UNASKED AND NOT arg_LAST_RESORT)
    message(FATAL_ERROR "ogl_backend(${arg_NAME}): UNASKED belongs to a LAST_RESORT backend")
  endif()
  if(arg_TEST_SERVER AND NOT arg_TEST_SERVER MATCHES "^(xvfb|weston|wine)$")
    message(FATAL_ERROR "ogl_backend(${arg_NAME}): TEST_SERVER ${arg_TEST_SERVER} is not one of xvfb, weston, wine")
  endif()
  set(target platform_${arg_NAME})
  ogl_find_backend_requirements(${arg_NAME} "${arg_REQUIRES}" "${arg_MODULES}")
  add_library(${target} STATIC ${arg_SOURCES})
  ogl_backend_include_directories(${target})
  target_link_libraries(${target} PUBLIC platform_core PRIVATE $<BUILD_INTERFACE:ogl_warnings>)
  if(arg_LINK)
    target_link_libraries(${target} ${arg_LINK})
  endif()

  set(prefix OGL_BACKEND_${arg_NAME})
  set_property(GLOBAL APPEND PROPERTY OGL_CONTRACT_RUNS ${arg_NAME})
  set_property(GLOBAL PROPERTY ${prefix}_TEST_SERVER "${arg_TEST_SERVER}")
  set_property(GLOBAL PROPERTY ${prefix}_TESTS_ONLY ${arg_TESTS_ONLY})
  if(arg_TESTS_ONLY)
    return()
  endif()
  set_property(GLOBAL APPEND PROPERTY OGL_BACKENDS_DECLARED ${arg_NAME})
  set_property(GLOBAL PROPERTY ${prefix}_LAST_RESORT ${arg_LAST_RESORT})
  set_property(GLOBAL PROPERTY ${prefix}_UNASKED "${arg_UNASKED}")
  set_property(GLOBAL PROPERTY ${prefix}_ABSENT "${arg_ABSENT}")
  set_property(GLOBAL PROPERTY ${prefix}_REQUIRES "${arg_REQUIRES}")
  set_property(GLOBAL PROPERTY ${prefix}_MODULES "${arg_MODULES}")
  set_property(GLOBAL PROPERTY ${prefix}_PKGCONFIG "${arg_MODULES};${arg_PKGCONFIG}")
  set_property(GLOBAL PROPERTY ${prefix}_LINK "${arg_LINK}")
endfunction()

# Finds what the backend needs to build. pkg_check_modules makes its imported target in the
# backend's own folder, where the backend links it.
function(ogl_find_backend_requirements name requires modules)
  foreach(package IN LISTS requires)
    separate_arguments(package_arguments UNIX_COMMAND "${package}")
    find_package(${package_arguments} REQUIRED)
  endforeach()
  if(modules)
    find_package(PkgConfig REQUIRED)
    string(TOUPPER ${name} module_prefix)
    pkg_check_modules(${module_prefix} REQUIRED IMPORTED_TARGET ${modules})
  endif()
endfunction()

# The bookkeeping is the core's interface for backends; a backend whose public header derives
# from it passes it on to the tests that include that header, within the build tree only.
function(ogl_backend_include_directories target)
  set(public_headers ${CMAKE_CURRENT_SOURCE_DIR}/include)
  if(IS_DIRECTORY ${public_headers})
    target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${public_headers}>
                                                $<BUILD_INTERFACE:${OGL_BOOKKEEPING_INCLUDE}>)
  else()
    target_include_directories(${target} PRIVATE ${OGL_BOOKKEEPING_INCLUDE})
  endif()
endfunction()

# The backends of the table, in the order they are tried: as declared, the last resorts after
# the others.
function(ogl_backends_in_order out)
  get_property(declared GLOBAL PROPERTY OGL_BACKENDS_DECLARED)
  set(first "")
  set(last "")
  foreach(backend IN LISTS declared)
    get_property(last_resort GLOBAL PROPERTY OGL_BACKEND_${backend}_LAST_RESORT)
    if(last_resort)
      list(APPEND last ${backend})
    else()
      list(APPEND first ${backend})
    endif()
  endforeach()
  set(${out} ${first} ${last} PARENT_SCOPE)
endfunction()

# The C++ of the backends' table: the declarations of their entry points, and one entry each.
function(ogl_backend_table backends declarations_out entries_out)
  set(declarations "")
  set(entries "")
  foreach(backend IN LISTS backends)
    get_property(last_resort GLOBAL PROPERTY OGL_BACKEND_${backend}_LAST_RESORT)
    get_property(unasked GLOBAL PROPERTY OGL_BACKEND_${backend}_UNASKED)
    set(asking "")
    set(choice false)
    if(last_resort)
      set(choice true)
    endif()
    get_property(absent GLOBAL PROPERTY OGL_BACKEND_${backend}_ABSENT)
    if(unasked)
      set(asking "std::string ${unasked}();\n")
      string(APPEND choice ", &${backend}::${unasked}")
    elseif(absent)
      string(APPEND choice ", nullptr")
    endif()
    if(absent)
      string(APPEND asking "std::string ${absent}();\n")
      string(APPEND choice ", &${backend}::${absent}")
    endif()
    string(APPEND declarations "namespace plat::${backend} {\nstd::unique_ptr<Backend> Open();\n${asking}}\n")
    string(APPEND entries "    {\"${backend}\", &${backend}::Open, ${choice}},\n")
  endforeach()
  set(${declarations_out} "${declarations}" PARENT_SCOPE)
  set(${entries_out} "${entries}" PARENT_SCOPE)
endfunction()

# What the backends of the build ask of a consumer of the installed package: pkg-config
# modules, system libraries (-l flags) and the CMake package's find_dependency lines.
function(ogl_backend_requirements backends modules_out libs_out dependencies_out)
  set(modules "")
  set(libs "")
  set(dependencies "")
  foreach(backend IN LISTS backends)
    get_property(backend_modules GLOBAL PROPERTY OGL_BACKEND_${backend}_PKGCONFIG)
    list(APPEND modules ${backend_modules})
    get_property(link GLOBAL PROPERTY OGL_BACKEND_${backend}_LINK)
    foreach(item IN LISTS link)
      if(NOT TARGET ${item} AND item MATCHES "^[A-Za-z0-9_.+-]+$" AND NOT item MATCHES "^(PUBLIC|PRIVATE|INTERFACE)$")
        list(APPEND libs -l${item})
      endif()
    endforeach()
    get_property(requires GLOBAL PROPERTY OGL_BACKEND_${backend}_REQUIRES)
    foreach(package IN LISTS requires)
      string(APPEND dependencies "find_dependency(${package})\n")
    endforeach()
    get_property(imported GLOBAL PROPERTY OGL_BACKEND_${backend}_MODULES)
    if(imported)
      string(TOUPPER ${backend} module_prefix)
      list(JOIN imported " " imported)
      string(APPEND dependencies "find_dependency(PkgConfig)\n"
                                 "pkg_check_modules(${module_prefix} REQUIRED IMPORTED_TARGET ${imported})\n")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES modules)
  list(REMOVE_DUPLICATES libs)
  set(${modules_out} "${modules}" PARENT_SCOPE)
  set(${libs_out} "${libs}" PARENT_SCOPE)
  set(${dependencies_out} "${dependencies}" PARENT_SCOPE)
endfunction()
