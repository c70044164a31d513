// The fitted models' files (bench/accuracy), word for word, built into the program.
#pragma once

#include <string_view>

namespace solvane {

extern const std::string_view kModelFile_predicted_pi_model;  // the protein model
extern const std::string_view kModelFile_peptide_pi_model;
extern const std::string_view kModelFile_protein_interval;
extern const std::string_view kModelFile_peptide_interval;
extern const std::string_view kModelFile_model_boundary;
extern const std::string_view kModelFile_model_choice;  // what each side gives

}  // namespace solvane
