set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

# Designated initialisers leave fields at their defaults on purpose. GCC 12's -Wrestrict, -Wstringop-overflow,
# -Wstringop-overread and -Warray-bounds are wrong about plain std::string assignment and concatenation
# once inlined at -O2.
add_compile_options(-Wall -Wextra -Wpedantic -Wno-missing-field-initializers -Wno-restrict
                    -Wno-stringop-overflow -Wno-stringop-overread -Wno-array-bounds)
if(DEFINED ENV{CI})
  add_compile_options(-Werror)
endif()

if(QUOBBETON_SANITIZE)
  # Instrumented code makes GCC see uninitialised reads inside the standard library.
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer
                      -Wno-maybe-uninitialized)
  add_link_options(-fsanitize=address,undefined)
endif()

if(QUOBBETON_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "QUOBBETON_FUZZ needs clang (CXX=clang++ CC=clang)")
  endif()
  # clang 14 cannot emit the function-type check of coroutines ("a difference across sections").
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function
                      -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# Sets `result` to every .cpp file below the given folders.
function(sources_in result)
  list(TRANSFORM ARGN APPEND /*.cpp OUTPUT_VARIABLE patterns)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${patterns})
  set(${result} ${files} PARENT_SCOPE)
endfunction()
