# Cross-compiling for 64-bit Windows with Debian's MinGW-w64, the -posix thread flavour (the
# -win32 flavour has no std::mutex). Programs built with it run here under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triple}-g++-posix)
set(CMAKE_RC_COMPILER ${triple}-windres)

# Qt, tinyxml2 and GoogleTest for MinGW live in the folder scripts/windows/build-deps.sh prints.
set(CMAKE_FIND_ROOT_PATH /usr/${triple} $ENV{QV_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# ctest runs the tests under Wine, through a script that keeps Wine's helper processes off its pipes.
find_program(QV_WINE NAMES wine)
if(QV_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/windows/run-under-wine.sh)
endif()
