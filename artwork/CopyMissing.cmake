# Copies every file under FROM to the same place under TO where TO has no such file yet:
#   cmake -DFROM=<folder> -DTO=<folder> -P CopyMissing.cmake
# What is there already, changed by the user or not, stays as it is.
if(NOT IS_DIRECTORY "${FROM}")
  message(FATAL_ERROR "CopyMissing: no folder ${FROM}")
endif()
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${FROM}" "${FROM}/*")
foreach(file IN LISTS files)
  if(NOT EXISTS "${TO}/${file}" AND NOT IS_SYMLINK "${TO}/${file}")
    get_filename_component(folder "${TO}/${file}" DIRECTORY)
    file(MAKE_DIRECTORY "${folder}")
    file(COPY_FILE "${FROM}/${file}" "${TO}/${file}")
  endif()
endforeach()
