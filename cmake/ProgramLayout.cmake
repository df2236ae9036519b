# The code layout of our shipped programs on ELF systems. The kernel maps the block (64 KiB,
# or the page cache's folio) around each page a program executes, so code that a run never
# reaches costs resident memory when it shares blocks with code that runs. Our objects are
# built with one section per function (OGL_CODE_LAYOUT, on by default), and
# ogl_program_layout(TARGET) links a program with cmake/program-layout.ld, which moves the
# seldom reached sections after the rest. A linker that does not take the script (gold) links
# as before. Nothing of this reaches a consumer of the libraries: the script goes to our
# programs' links alone.
option(OGL_CODE_LAYOUT "Build with one section per function and gather our programs' seldom run code" ON)

set(OGL_PROGRAM_LAYOUT_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/program-layout.ld)
if(OGL_CODE_LAYOUT AND CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF")
  add_compile_options(-ffunction-sections)
  include(CheckLinkerFlag)
  check_linker_flag(CXX "-Wl,-T,${OGL_PROGRAM_LAYOUT_SCRIPT}" OGL_LINKER_TAKES_LAYOUT)
endif()

function(ogl_program_layout target)
  if(OGL_LINKER_TAKES_LAYOUT)
    target_link_options(${target} PRIVATE "LINKER:-T,${OGL_PROGRAM_LAYOUT_SCRIPT}")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${OGL_PROGRAM_LAYOUT_SCRIPT})
  endif()
endfunction()
