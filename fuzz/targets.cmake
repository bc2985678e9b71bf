# Reads fuzz/targets.txt into ZORVANE_FUZZ_TARGETS, for the fuzz build and for the tests that
# replay the corpora. A listed target without its source or corpus, and a source or a corpus the
# list does not name, stop the configuration: either would leave inputs that nothing runs.
set(fuzz_root ${CMAKE_CURRENT_LIST_DIR})
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${fuzz_root}/targets.txt)
file(STRINGS ${fuzz_root}/targets.txt ZORVANE_FUZZ_TARGETS REGEX "^[a-z_]+$")

foreach(fuzz_target IN LISTS ZORVANE_FUZZ_TARGETS)
    if(NOT EXISTS ${fuzz_root}/${fuzz_target}_fuzz.cpp
       OR NOT IS_DIRECTORY ${fuzz_root}/corpus/${fuzz_target})
        message(FATAL_ERROR "fuzz/targets.txt names ${fuzz_target}, but fuzz/${fuzz_target}_fuzz.cpp"
                            " or fuzz/corpus/${fuzz_target}/ is missing")
    endif()
endforeach()
file(GLOB fuzz_sources RELATIVE ${fuzz_root} CONFIGURE_DEPENDS ${fuzz_root}/*_fuzz.cpp)
list(TRANSFORM fuzz_sources REPLACE "_fuzz\\.cpp$" "")
file(GLOB fuzz_corpora RELATIVE ${fuzz_root}/corpus LIST_DIRECTORIES true CONFIGURE_DEPENDS
     ${fuzz_root}/corpus/*)
foreach(fuzz_target IN LISTS fuzz_sources fuzz_corpora)
    if(NOT fuzz_target IN_LIST ZORVANE_FUZZ_TARGETS)
        message(FATAL_ERROR "fuzz/${fuzz_target}_fuzz.cpp or fuzz/corpus/${fuzz_target}/ has no "
                            "line in fuzz/targets.txt")
    endif()
endforeach()
