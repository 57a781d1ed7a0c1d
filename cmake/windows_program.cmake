# Windows packaging of a program: the embedded manifest and the preview's
# dialog template, and a static runtime so that the .exe runs with no
# compiler DLLs beside it.
enable_language(RC)

function(wavepick_windows_program target)
  # Resources go to the program itself: a static library's would be dropped.
  target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/windows/wavepick.rc
                                   ${PROJECT_SOURCE_DIR}/windows/preview/preview_template.rc)
  if(MSVC)
    # Ours is embedded; the linker's own would clash with it.
    target_link_options(${target} PRIVATE /MANIFEST:NO)
  else()
    target_link_options(${target} PRIVATE -static)
  endif()
endfunction()
