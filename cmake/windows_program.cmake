# Windows packaging of a program: the embedded manifest, and a static runtime
# so that the .exe runs with no compiler DLLs beside it.
enable_language(RC)

function(wavepick_windows_program target)
  target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/windows/wavepick.rc)
  if(MSVC)
    # Ours is embedded; the linker's own would clash with it.
    target_link_options(${target} PRIVATE /MANIFEST:NO)
  else()
    target_link_options(${target} PRIVATE -static)
  endif()
endfunction()
