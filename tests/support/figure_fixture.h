// What the figure tests share: titrations of known chains, made as both programs make them.
#pragma once

#include <string>

#include "core/pka_file.h"
#include "core/titration.h"

namespace solvane::testing {

// Hen egg-white lysozyme, as examples/hen_lysozyme.SEQ holds it.
inline const std::string kLysozyme =
    "MRSLLILVLCFLPLAALGKVFGRCELAAAMKRHGLDNYRGYSLGNWVCAAKFESNFNTQA"
    "TNRNTDGSTDYGILQINSRWWCNDGRTPGSRNLCNIPCSALLSSDITASVNCAKKIVSDG"
    "NGMNAWVAWRNRCKGTDVQAWIRGCRL";
// Bovine pancreatic trypsin inhibitor.
inline const std::string kBpti = "RPDFCLEPPYTGPCKARIIRYFYNAKAGLCQTFVYGGCRAKRNNFKSAEDCMRTCGGA";
// Sperm-whale myoglobin, bovine ribonuclease A and human preproinsulin, as examples/ holds them
// (UniProtKB P02185, P61823, P01308; CC BY 4.0).
inline const std::string kMyoglobin =
    "MVLSEGEWQLVLHVWAKVEADVAGHGQDILIRLFKSHPETLEKFDRFKHLKTEAEMKASEDLKKHGVTVLTALGAILKKKGHHEAELKPLA"
    "QSHATKHKIPIKYLEFISEAIIHVLHSRHPGDFGADAQGAMNKALELFRKDIAAKYKELGYQG";
inline const std::string kRibonuclease =
    "MALKSLVLLSLLVLVLLLVRVQPSLGKETAAAKFERQHMDSSTSAASSSNYCNQMMKSRNLTKDRCKPVNTFVHESLADVQAVCSQKNVAC"
    "KNGQTNCYQSYSTMSITDCRETGSSKYPNCAYKTTQANKHIIVACEGNPYVPVHFDASV";
inline const std::string kInsulin =
    "MALWMRLLPLLALLALWGPDPAAAFVNQHLCGSHLVEALYLVCGERGFFYTPKTRREAEDLQVGQVELGGGPGAGSLQPLALEGSLQKRGI"
    "VEQCCTSICSLYQLENYCN";

inline TitrationResult titration_of(const std::string& name, const std::string& letters,
                                    const std::string& set = "default") {
  TitrationRequest request;
  request.name = name;
  request.content = chain_content(letters);
  request.pka = named_pka_set(set);
  request.set_name = std::string(builtin_pka_set(set).name);
  return run_titration(std::move(request));
}

inline TitrationResult residue_titration(int number, const std::string& set = "default") {
  return run_titration(residue_request(number, named_pka_set(set), set));
}

}  // namespace solvane::testing
