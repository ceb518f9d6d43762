#include "reader/forwarddeclarations.hpp"

#include <fmt/format.h>
#include <string>

#include "parsers/types/classbodydefineparser.hpp"
#include "parsers/types/interfacedefineparser.hpp"
#include "parsers/types/typedeclareparser.hpp"
#include "reader/dcuparser.hpp"
#include "text/pascalname.hpp"

namespace unitrev {
namespace {

// The keyword of a forward declaration of the type that declaration writes in full; empty
// for every other type (records, method reference types and aliases have no forward form).
std::string_view forwardKeyword(const BaseParser *declaration) {
  const TypeDeclareParser *type = declaration->asTypeDeclaration();
  if (type == nullptr || !type->writesDefinition())
    return {};
  const BaseParser *definition = type->reader().typeAt(type->typeIndex);
  if (dynamic_cast<const ClassBodyDefineParser *>(definition) != nullptr)
    return "class";
  if (const auto *interface = dynamic_cast<const InterfaceDefineParser *>(definition))
    if (!interface->isMethodReference())
      return interface->kindName();
  return {};
}

// Whether the line holds the two characters at i.
bool holdsPair(std::string_view line, std::size_t i, char first, char second) {
  return line[i] == first && i + 1 < line.size() && line[i + 1] == second;
}

// Calls found with each identifier of the Pascal text that stands alone (not after a dot,
// where it names a member or the type of another unit), skipping strings, // comments and
// { } and (* *) comments, which may run over several lines.
template <typename Found> void forEachIdentifier(const DcuStringArray &text, Found found) {
  std::string_view closing; // the end of the comment that the last line left open
  for (const std::string_view line : text.lineViews()) {
    std::size_t i = 0;
    bool afterDot = false;
    while (i < line.size()) {
      if (!closing.empty()) {
        const std::size_t end = line.find(closing, i);
        i = end == std::string::npos ? line.size() : end + closing.size();
        if (end != std::string::npos)
          closing = {};
        continue;
      }
      const char c = line[i];
      if (holdsPair(line, i, '/', '/'))
        break;
      if (c == '{' || holdsPair(line, i, '(', '*')) {
        closing = c == '{' ? "}" : "*)";
        i += c == '{' ? 1 : 2;
      } else if (c == '\'') {
        const std::size_t end = line.find('\'', i + 1);
        i = end == std::string::npos ? line.size() : end + 1;
      } else if (PascalName::isIdentifierStart(c)) {
        const std::size_t start = i;
        while (i < line.size() && PascalName::isIdentifierPart(line[i]))
          ++i;
        if (!afterDot)
          found(std::string_view(line).substr(start, i - start));
      } else {
        ++i;
      }
      afterDot = c == '.';
    }
  }
}

} // namespace

ForwardDeclarations::ForwardDeclarations(const std::vector<BaseParser *> &declarations,
                                         const std::vector<std::uint32_t> &sections,
                                         std::uint32_t mask) {
  std::size_t position = 0;
  for (std::size_t i = 0; i < declarations.size(); ++i) {
    const BaseParser *declaration = declarations[i];
    if ((sections[i] & mask) == 0)
      continue;
    const std::string_view keyword = forwardKeyword(declaration);
    const std::string_view name =
        keyword.empty() ? std::string_view() : declaration->asTypeDeclaration()->name;
    // A text names a type by an identifier, which is never empty.
    if (!name.empty()) {
      later_.emplace(name, Later{keyword, position});
      mayBeLater_.set(filterBit(name));
    }
    ++position;
  }
}

DcuStringArray ForwardDeclarations::linesBefore(const DcuStringArray &text) {
  DcuStringArray lines(ContentType::Type);
  const std::size_t position = position_++;
  if (later_.empty() || text.contentType() != ContentType::Type)
    return lines;
  forEachIdentifier(text, [&](std::string_view identifier) {
    if (!mayBeLater_.test(filterBit(identifier)))
      return;
    const auto type = later_.find(identifier);
    if (type == later_.end())
      return;
    if (type->second.position > position)
      lines.addLine(fmt::format("{} = {};", type->first, type->second.keyword));
    // Declared forward now, or named in or after its own declaration: never again.
    later_.erase(type);
  });
  return lines;
}

} // namespace unitrev
