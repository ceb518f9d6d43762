#include "reader/finishingpass.hpp"

#include "reader/dcuparser.hpp"

namespace unitrev {

// TODO: the three walks come with the constant and type declaration records.
void FinishingPass::run(DcuParser &unit) { (void)unit; }

} // namespace unitrev
