# cmake -DPROGRAMS="a;b" -P NoSanitizer.cmake: fails when a program carries a sanitizer's runtime
# (its entry points are named in the program's symbol table).
foreach(program IN LISTS PROGRAMS)
  file(STRINGS "${program}" hits REGEX "__(tsan|asan|ubsan|lsan)_" LIMIT_COUNT 1)
  if(hits)
    message(FATAL_ERROR "${program} is built with a sanitizer")
  endif()
endforeach()
