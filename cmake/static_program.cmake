# The program is linked statically where the toolchain can: started without the dynamic loader, which
# relocates the C++ library at every start, it takes about half the CPU time (bench/README.md).  As a
# static PIE it still loads at a random address.  The sanitizers need their shared run-time libraries,
# so the sanitizer and fuzz builds link as before; a toolchain that cannot link a static PIE links the
# C++ and GCC run-time libraries statically instead, or, failing that, as before.
#
# Included after find_package(Curses): where the program links statically, the curses libraries are
# named so that the linker takes their archives.  nj93_link_program(TARGET) applies the choice.
option(NJ93_STATIC "Link the program statically where the toolchain can" ON)
set(NJ93_PROGRAM_LINK_OPTIONS "")
if(NJ93_STATIC AND NOT NJ93_SANITIZE AND NOT NJ93_FUZZ)
  include(CheckCXXSourceCompiles)
  # A string (the C++ library), a terminfo call and the address of a variable in code (which needs
  # position-independent code in a PIE).
  set(nj93_static_probe [[
    #include <string>
    extern "C" int setupterm(const char*, int, int*);
    static int counter;
    int* where() { return &counter; }
    int main(int argc, char**) {
      std::string s(static_cast<size_t>(argc), 'x');
      int status = 0;
      if (argc > 5) setupterm("dumb", 1, &status);
      return static_cast<int>(s.size()) - 1 + (where() == nullptr);
    }
  ]])
  set(CMAKE_REQUIRED_QUIET ON)
  set(CMAKE_REQUIRED_LIBRARIES ncursesw tinfo)
  set(CMAKE_REQUIRED_LINK_OPTIONS -static-pie)
  check_cxx_source_compiles("${nj93_static_probe}" NJ93_CAN_LINK_STATIC_PIE)
  if(NJ93_CAN_LINK_STATIC_PIE)
    set(CURSES_LIBRARIES ncursesw tinfo)
    set(NJ93_PROGRAM_LINK_OPTIONS -static-pie)
  else()
    set(CMAKE_REQUIRED_LIBRARIES "")
    set(CMAKE_REQUIRED_LINK_OPTIONS -static-libstdc++ -static-libgcc)
    check_cxx_source_compiles("int main() { return 0; }" NJ93_CAN_LINK_STATIC_RUNTIME)
    if(NJ93_CAN_LINK_STATIC_RUNTIME)
      set(NJ93_PROGRAM_LINK_OPTIONS -static-libstdc++ -static-libgcc)
    endif()
  endif()
  unset(CMAKE_REQUIRED_QUIET)
  unset(CMAKE_REQUIRED_LIBRARIES)
  unset(CMAKE_REQUIRED_LINK_OPTIONS)
endif()

function(nj93_link_program target)
  target_link_options(${target} PRIVATE ${NJ93_PROGRAM_LINK_OPTIONS})
endfunction()
