// Placeholder until the solver is written; delete when the real files exist.
#include "solver/solver.h"
const char* TechniqueName(int) { return "-"; }
int TechniqueLevel(int) { return 1; }
