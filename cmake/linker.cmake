# LLVM's linker where the machine has it: about three times faster than GNU ld on these
# binaries (debug information, Qt), and a build links about a hundred of them.
option(VELARIN_LLD "Link with lld when it is installed" ON)
if(NOT VELARIN_LLD OR MSVC)
  return()
endif()
include(CheckLinkerFlag)
check_linker_flag(CXX "-fuse-ld=lld" VELARIN_HAS_LLD)
if(VELARIN_HAS_LLD)
  add_link_options(-fuse-ld=lld)
endif()
