#include "reader/unittext.hpp"

#include "reader/dcuparser.hpp"
#include "text/dcustringarray.hpp"

namespace unitrev {

std::string UnitText::build() const { return std::string(); }

DcuStringArray banner() { return DcuStringArray(); }

} // namespace unitrev
