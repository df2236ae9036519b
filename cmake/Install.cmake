# Installs the libraries and their headers and exports them as the CMake package OGLScene:
#   find_package(OGLScene) ... target_link_libraries(app OGLScene::components OGLScene::backends)
set(ogl_export_targets platform_core)
if(TARGET platform_x11)
  set_target_properties(platform_x11 PROPERTIES EXPORT_NAME x11)
endif()
if(TARGET platform_wayland)
  set_target_properties(platform_wayland PROPERTIES EXPORT_NAME wayland)
endif()
if(TARGET platform_win32)
  set_target_properties(platform_win32 PROPERTIES EXPORT_NAME win32)
endif()
install(DIRECTORY platform/include/platform DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
foreach(backend IN LISTS OGL_BACKENDS)
  list(APPEND ogl_export_targets platform_${backend})
endforeach()
list(APPEND ogl_export_targets platform_backends)
if(TARGET ogl_components)
  list(APPEND ogl_export_targets ogl_components)
  # In the build tree each program brings its own OpenGL (tests bring a recording one);
  # installed, the components ask for the system's.
  target_link_libraries(ogl_components INTERFACE "$<INSTALL_INTERFACE:OpenGL::GL>" "$<INSTALL_INTERFACE:OpenGL::GLU>")
  install(FILES components/OGLClass.h components/OGLCam.h components/OGLView.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
endif()

install(TARGETS ${ogl_export_targets} ogl_warnings EXPORT OGLSceneTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(EXPORT OGLSceneTargets NAMESPACE OGLScene:: DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/OGLScene)

include(CMakePackageConfigHelpers)
configure_package_config_file(cmake/OGLSceneConfig.cmake.in ${CMAKE_CURRENT_BINARY_DIR}/OGLSceneConfig.cmake
                              INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/OGLScene)
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/OGLSceneConfigVersion.cmake
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/OGLSceneConfig.cmake ${CMAKE_CURRENT_BINARY_DIR}/OGLSceneConfigVersion.cmake
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/OGLScene)
