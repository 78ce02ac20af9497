# Cross build for 64-bit Windows with Debian's mingw-w64 (package g++-mingw-w64-x86-64-posix).
# The POSIX-threads variant carries std::thread; everything is linked statically so that the
# programs need no compiler DLLs beside them (under Wine or on a station).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingw_prefix x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw_prefix}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_prefix}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_prefix}-windres)

# TILLSETUP_WINDOWS_LIBS: the prefixes of the libraries built for Windows
# (scripts/build-windows-libs), searched like the compiler's own.
set(CMAKE_FIND_ROOT_PATH /usr/${mingw_prefix} ${TILLSETUP_WINDOWS_LIBS})
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TILLSETUP_WINDOWS_LIBS)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
# Tests run the programs through Wine, not on the build machine.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/lib/wine/wine64)
