# ogl_gui_program(TARGET): on Windows, with OGL_GUI_PROGRAMS (on by default), makes TARGET a
# GUI-subsystem program, so that no console window opens beside its form. Its entry point
# stays main: mingw's start-up calls main in a GUI program too, and with MSVC the backends'
# link interface names main's start-up as the entry (platform/backends/CMakeLists.txt).
option(OGL_GUI_PROGRAMS "On Windows, build the demo and the examples as GUI programs (no console window)" ON)

function(ogl_gui_program target)
  if(WIN32 AND OGL_GUI_PROGRAMS)
    set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE ON)
  endif()
endfunction()
