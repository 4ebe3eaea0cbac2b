# Turns a text file (an injected script, say) into a C++ source file that defines
#   extern const std::string_view <symbol>;
# inside namespace <namespace>. The file is regenerated whenever the text changes.
set(VELMORA_EMBED_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/embed_text_run.cmake)

function(velmora_embed_text out_var input namespace symbol)
  get_filename_component(abs_input ${input} ABSOLUTE)
  get_filename_component(name ${input} NAME)
  set(output ${CMAKE_CURRENT_BINARY_DIR}/embedded/${name}.cpp)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${abs_input} -DOUTPUT=${output}
            -DNAMESPACE=${namespace} -DSYMBOL=${symbol} -P ${VELMORA_EMBED_SCRIPT}
    DEPENDS ${abs_input} ${VELMORA_EMBED_SCRIPT}
    COMMENT "Embedding ${name}"
    VERBATIM)
  set(${out_var} ${output} PARENT_SCOPE)
endfunction()
