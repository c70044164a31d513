# Writes OUTPUT, a C++ file that holds the model files of MODEL_DIR word for word, as the fit
# wrote them: the program reads its models from the same text the fit made and the checks read.
set(names predicted_pi_model peptide_pi_model protein_interval peptide_interval model_boundary
          model_choice)
set(body "// Made at build time from bench/accuracy's model files; edit those, not this.\n")
string(APPEND body "#include \"core/model_files.h\"\n\nnamespace solvane {\n\n")
foreach(name ${names})
  file(READ ${MODEL_DIR}/${name}.txt text)
  string(FIND "${text}" ")model\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${name}.txt holds the text that would end its literal")
  endif()
  string(APPEND body "const std::string_view kModelFile_${name} = R\"model(${text})model\";\n")
endforeach()
string(APPEND body "\n}  // namespace solvane\n")
file(WRITE ${OUTPUT}.new "${body}")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
