# Installs the libraries and their headers and exports them twice: as the CMake package
# OGLScene (find_package(OGLScene) ... target_link_libraries(app OGLScene::components
# OGLScene::backends)) and as the pkg-config module oglscene. The headers go under
# include/oglscene, the libraries carry our prefix in their file names, so that neither meets
# another package's files.
set_target_properties(platform_core PROPERTIES OUTPUT_NAME oglscene_platform)
set(ogl_export_targets platform_core)
set(OGL_PC_BACKEND_LIBS "-loglscene_backends")
foreach(backend IN LISTS OGL_BACKENDS)
  set_target_properties(platform_${backend} PROPERTIES EXPORT_NAME ${backend} OUTPUT_NAME oglscene_${backend})
  list(APPEND ogl_export_targets platform_${backend})
  string(APPEND OGL_PC_BACKEND_LIBS " -loglscene_${backend}")
endforeach()
# What the backends and the components share: EGL (headless, Wayland) and the PNG files of
# captured frames.
if(TARGET platform_egl)
  set_target_properties(platform_egl PROPERTIES OUTPUT_NAME oglscene_egl)
  list(APPEND ogl_export_targets platform_egl)
  string(APPEND OGL_PC_BACKEND_LIBS " -loglscene_egl")
endif()
# The key symbols' table of the x11 and wayland backends.
if(TARGET platform_keysyms)
  set_target_properties(platform_keysyms PROPERTIES EXPORT_NAME keysyms OUTPUT_NAME oglscene_keysyms)
  list(APPEND ogl_export_targets platform_keysyms)
  string(APPEND OGL_PC_BACKEND_LIBS " -loglscene_keysyms")
endif()
set_target_properties(platform_png PROPERTIES OUTPUT_NAME oglscene_png)
set_target_properties(platform_backends PROPERTIES OUTPUT_NAME oglscene_backends)
list(APPEND ogl_export_targets platform_backends platform_png ogl_components)
set_target_properties(ogl_components PROPERTIES OUTPUT_NAME oglscene_components)
set(ogl_components_target ogl_components)
set(OGL_PC_LIBS "-loglscene_components -loglscene_png ${OGL_PC_BACKEND_LIBS} -loglscene_platform")
# A shared build exports its two shared libraries instead (cmake/SharedLibraries.cmake),
# which bring what they link themselves.
if(BUILD_SHARED_LIBS)
  set(ogl_export_targets oglscene_platform oglscene_backends oglscene_components)
  set(ogl_components_target oglscene_components)
  set(OGL_PC_LIBS "-loglscene_components -loglscene_platform")
endif()
# In the build tree each program brings its own OpenGL (tests bring a recording one);
# installed, the components ask for the system's on Windows, and elsewhere find it at run time.
if(WIN32)
  target_link_libraries(${ogl_components_target} INTERFACE "$<INSTALL_INTERFACE:OpenGL::GL>" "$<INSTALL_INTERFACE:OpenGL::GLU>")
endif()
set(OGL_HAS_LOADER FALSE)
if(TARGET ogl_loader)
  set(OGL_HAS_LOADER TRUE)
  list(APPEND ogl_export_targets ogl_loader)
endif()

# What the backends of the build need, as their ogl_backend() calls declare it, and what the
# components (OpenGL, GLU) and the PNG files need besides.
ogl_backend_requirements("${OGL_BACKENDS}" backend_modules backend_libs OGL_BACKEND_DEPENDENCIES)
if(WIN32)
  set(ogl_pc_modules "")
  set(ogl_pc_libs ${backend_libs} -lglu32 -lopengl32 -lwindowscodecs -lole32)
  # mingw's C++ runtime linked into the program, as the toolchain file does for CMake builds,
  # so that it starts without libstdc++, libgcc and winpthread DLLs beside it.
  if(MINGW)
    list(APPEND ogl_pc_libs -static)
  endif()
else()
  set(ogl_pc_modules gl glu libpng)
  set(ogl_pc_libs ${backend_libs})
endif()
# OGLLoader.h: a program beyond OpenGL 1.1 calls libepoxy's entry points.
if(OGL_HAS_LOADER)
  list(APPEND ogl_pc_modules epoxy)
endif()
# The labels' FreeType and fontconfig.
if(OGL_TEXT_LABELS)
  list(APPEND ogl_pc_modules freetype2 fontconfig)
endif()
list(APPEND ogl_pc_modules ${backend_modules})
list(REMOVE_DUPLICATES ogl_pc_modules)
list(REMOVE_DUPLICATES ogl_pc_libs)
list(JOIN ogl_pc_modules " " OGL_PC_REQUIRES)
list(JOIN ogl_pc_libs " " OGL_PC_SYSTEM_LIBS)
# A shared library brings its window systems and libpng itself: a program asks only for the
# OpenGL that its own calls and the components' need, and the loader's libepoxy.
if(BUILD_SHARED_LIBS)
  set(OGL_PC_REQUIRES "gl glu")
  if(OGL_HAS_LOADER)
    string(APPEND OGL_PC_REQUIRES " epoxy")
  endif()
  set(OGL_PC_SYSTEM_LIBS "")
  set(OGL_BACKEND_DEPENDENCIES "")
endif()

install(DIRECTORY platform/include/platform DESTINATION ${OGL_INSTALL_INCLUDEDIR})
# FrameReadback.h is the view's own helper for its capture, included by no public header.
install(DIRECTORY components/ DESTINATION ${OGL_INSTALL_INCLUDEDIR} FILES_MATCHING PATTERN "*.h"
        PATTERN "FrameReadback.h" EXCLUDE)
install(TARGETS ${ogl_export_targets} EXPORT OGLSceneTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(EXPORT OGLSceneTargets NAMESPACE OGLScene:: DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/OGLScene)

include(CMakePackageConfigHelpers)
configure_package_config_file(cmake/OGLSceneConfig.cmake.in ${CMAKE_CURRENT_BINARY_DIR}/OGLSceneConfig.cmake
                              INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/OGLScene)
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/OGLSceneConfigVersion.cmake
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/OGLSceneConfig.cmake ${CMAKE_CURRENT_BINARY_DIR}/OGLSceneConfigVersion.cmake
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/OGLScene)

# The .pc file finds the prefix from its own place, so that an install under another prefix
# (cmake --install --prefix) needs no new configure.
file(RELATIVE_PATH OGL_PC_TO_PREFIX ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_PREFIX})
string(REGEX REPLACE "/$" "" OGL_PC_TO_PREFIX "${OGL_PC_TO_PREFIX}")
configure_file(cmake/oglscene.pc.in ${CMAKE_CURRENT_BINARY_DIR}/oglscene.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/oglscene.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
