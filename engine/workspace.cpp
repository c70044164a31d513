#include "engine/workspace.h"

namespace solvane {

int letter_index(char code) {
  const auto at = kAlphabet.find(code);
  return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

void install_default_pka(Workspace& ws) {
  ws.pka_cterm = 2.2;
  ws.pka_nterm = 9.69;
  ws.pka[LETTER_C] = 8.33;
  ws.pka[LETTER_D] = 3.8;
  ws.pka[LETTER_E] = 4.25;
  ws.pka[LETTER_H] = 6.01;
  ws.pka[LETTER_K] = 10.53;
  ws.pka[LETTER_R] = 12.48;
  ws.pka[LETTER_Y] = 10.07;
}

}  // namespace solvane
