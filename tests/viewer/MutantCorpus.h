// Corrupted model files made from twenty of the test models by a fixed seed: bits flipped,
// the file cut short, and numbers in its header turned into lies, fourteen of each model,
// the same 280 files on every machine.
#pragma once

#include <string>
#include <vector>

namespace viewertest {

struct Mutant {
  std::string name;  // the model's file name and the mutation, as "cube.ply-flip17"
  std::string source;
  int model = 0;     // which of the twenty
  int mutation = 0;  // which of the fourteen
};

// Every mutant, in order: each model's fourteen in turn.
std::vector<Mutant> MutantCorpus(const std::string& modelFolder);

// Writes the mutant's bytes to `path` (which keeps the source's extension for assimp).
void WriteMutant(const Mutant& mutant, const std::string& path);

}  // namespace viewertest
