# Builds the program as a WebAssembly module for WASI with Debian's clang 14,
# its wasi-libc and the libc++ of the same version (libc++-14-dev-wasm32,
# libc++abi-14-dev-wasm32, libclang-rt-14-dev-wasm32): a libc++ of another
# version refuses this compiler. CMake 3.25 knows no WASI platform and says
# so once; nothing of a platform's own is needed.
set(CMAKE_SYSTEM_NAME WASI)
set(CMAKE_SYSTEM_PROCESSOR wasm32)
set(WASI ON)

find_program(CMAKE_C_COMPILER NAMES clang-14 REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES clang++-14 REQUIRED)
set(CMAKE_C_COMPILER_TARGET wasm32-wasi)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)

# The compiler and its libc++ go together: the version clang 14 finds must
# be 14, told before anything is compiled.
set(libcxx_config /usr/include/wasm32-wasi/c++/v1/__config)
if(EXISTS ${libcxx_config})
  file(STRINGS ${libcxx_config} libcxx_version REGEX "^#define _LIBCPP_VERSION ")
  string(REGEX REPLACE "^#define _LIBCPP_VERSION +" "" libcxx_version "${libcxx_version}")
else()
  set(libcxx_version "none")
endif()
if(NOT libcxx_version MATCHES "^14[0-9][0-9][0-9]$")
  message(FATAL_ERROR "clang 14 needs the WebAssembly libc++ of version 14, not ${libcxx_version}: install "
                      "libc++-14-dev-wasm32, libc++abi-14-dev-wasm32 and libclang-rt-14-dev-wasm32 (with wasi-libc)")
endif()
# A module has no threads and throws nothing; the names are not shipped.
set(CMAKE_CXX_FLAGS_INIT "-fno-exceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-Wl,--strip-all")

set(CMAKE_FIND_ROOT_PATH /usr/lib/wasm32-wasi /usr/include/wasm32-wasi)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
