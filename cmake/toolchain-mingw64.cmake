# Cross-compiles for 64-bit Windows with Debian's mingw-w64 (package g++-mingw-w64-x86-64).
# Programs are linked statically, so that they run under Wine without the compiler's DLLs;
# test programs that the build or ctest runs (googletest discovery) run under wine when it
# is installed.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(OGL_MINGW_TRIPLE x86_64-w64-mingw32)
# The posix thread model, which gives the whole of <thread> and <mutex>.
set(CMAKE_C_COMPILER ${OGL_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${OGL_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${OGL_MINGW_TRIPLE}-windres)

# Headers, libraries and packages of the target only; build tools from the host. The
# prefixes a project names (-DCMAKE_PREFIX_PATH, or the environment's) hold Windows packages
# of its own, such as an installed OGLScene: they are roots too, searched as they are, while
# the host's /usr stays out.
set(CMAKE_FIND_ROOT_PATH /usr/${OGL_MINGW_TRIPLE} ${CMAKE_PREFIX_PATH})
if(DEFINED ENV{CMAKE_PREFIX_PATH})
  file(TO_CMAKE_PATH "$ENV{CMAKE_PREFIX_PATH}" ogl_environment_prefixes)
  list(APPEND CMAKE_FIND_ROOT_PATH ${ogl_environment_prefixes})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

find_program(OGL_WINE_PROGRAM wine)
if(OGL_WINE_PROGRAM)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${OGL_WINE_PROGRAM})
endif()
