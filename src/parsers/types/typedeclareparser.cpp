#include "parsers/types/typedeclareparser.hpp"

#include <algorithm>
#include <cctype>
#include <fmt/compile.h>
#include <fmt/format.h>

#include "parsers/declarations/importbaseparser.hpp"
#include "parsers/declarations/useparser.hpp"
#include "parsers/types/genericdeclarationname.hpp"
#include "parsers/types/genericinstancename.hpp"
#include "parsers/types/typedefineparser.hpp"
#include "reader/dcuparser.hpp"
#include "text/pascalname.hpp"

namespace unitrev {
namespace {

// "TOuter.TInner" or "TList`1.TEnumerator": a type declared inside a class, which its class's
// nested type member writes there (the names of generic instances hold dots too, but also
// braces and angles).
bool isNestedTypeName(std::string_view name) {
  return name.find('.') != std::string_view::npos &&
         std::all_of(name.begin(), name.end(), [](char c) {
           return c == '.' || c == '_' || c == '`' ||
                  std::isalnum(static_cast<unsigned char>(c)) != 0 ||
                  static_cast<unsigned char>(c) >= 0x80;
         });
}

// The type that a declaration without a definition of its own names: an import, by its
// name. An import of the same name as the declaration keeps its unit, since the bare name would
// name the declaration itself: Types 0x201 `2A 08 "PLongint" 80 00 00 <hash> 02` names type 1,
// System's import `66 08 "PLongInt" ...` at 0x3C, and is PLongint = System.PLongInt.
std::string aliasedTypeText(const DcuParser &unit, std::uint64_t typeIndex, std::string_view name) {
  std::string text = unit.typeDefinition(typeIndex);
  const auto *import = dynamic_cast<const ImportBaseParser *>(unit.typeAt(typeIndex));
  if (import != nullptr && import->owner != nullptr && PascalName::sameIdentifier(text, name))
    return fmt::format(FMT_COMPILE("{}.{}"), import->owner->name, import->ownName);
  return text;
}

} // namespace

TypeDefineParser *TypeDeclareParser::definition() const {
  // The definitions are the unit's records, which it lets its passes change; the kind
  // accessor gives the read-only view of one.
  return const_cast<TypeDefineParser *>(definitionOf(reader().typeAt(typeIndex)));
}

void TypeDeclareParser::parse(DcuParser &reader) {
  NameFlagParser::parse(reader);
  typeIndex = reader.readPackedUInt();
  trailers = readTrailers(reader);
}

std::uint32_t TypeDeclareParser::sectionMask() const {
  return routine != nullptr ? kNoSection : NameFlagParser::sectionMask();
}

DcuStringArray TypeDeclareParser::text() const {
  DcuStringArray lines(ContentType::Type);
  if (scoped)
    lines.addLine("{$SCOPEDENUMS ON}");
  const TypeDefineParser *definition = definitionOf(reader().typeAt(typeIndex));
  // The declaration that the definition's type data belongs to is the type's own; any other
  // naming it is an alias (`TFoo = Foo;` after a record, `CoClass = IIntf;` in type libraries,
  // where the alias comes first).
  const TypeDeclareParser *owner = definition != nullptr ? definition->dataOwner : nullptr;
  if (GenericInstanceName::isInstance(name, flag3)) {
    // Made by the compiler from a generic; the source only names it.
    if (reader().settings().debug)
      lines.addLineComment(
          fmt::format(FMT_COMPILE("{}: instance of a generic type{}"), name,
                      GenericInstanceName::marksInstance(flag3) ? " of another unit" : ""));
  } else if (definition != nullptr && isNestedTypeName(name)) {
    if (reader().settings().debug)
      lines.addLineComment(fmt::format(FMT_COMPILE("{}: declared inside its class"), name));
  } else if (owner != nullptr && owner != this) {
    lines.addLine(fmt::format(FMT_COMPILE("{} = {};"), name, owner->name));
  } else if (definition != nullptr) {
    definition->writeDeclaration(
        lines, GenericDeclarationName::pascalName(name, definition->genericParameters(), true),
        0);
  } else
    lines.addLine(
        fmt::format(FMT_COMPILE("{} = {};"), name, aliasedTypeText(reader(), typeIndex, name)));
  if (scoped)
    lines.addLine("{$SCOPEDENUMS OFF}");
  if (definition != nullptr && reader().settings().debug)
    definition->writeDebugLines(lines);
  return lines;
}

void TypeDeclareParser::claimCodeBlock(std::uint64_t &offset) {
  TypeDefineParser *definition = this->definition();
  if (definition == nullptr || !ownsData())
    return;
  definition->data = reader().codeBlockPiece(offset, definition->dataSize, name);
  definition->dataOffset = offset;
  offset += definition->dataSize;
}

std::uint64_t TypeDeclareParser::codeBlockSize() const {
  const TypeDefineParser *definition = definitionOf(reader().typeAt(typeIndex));
  return definition != nullptr && ownsData() ? definition->dataSize : 0;
}

std::uint64_t TypeDeclareParser::placeCodeBlock(std::uint64_t start, std::uint64_t room) {
  TypeDefineParser *definition = this->definition();
  if (definition == nullptr)
    return start + room; // an imported type's data tells no size
  definition->dataOwner = this;
  claimCodeBlock(start);
  return start;
}

std::uint64_t TypeDeclareParser::codeBlockSymbol() const { return reader().symbolNumber(this); }

bool TypeDeclareParser::writesDefinition() const {
  const TypeDefineParser *definition = definitionOf(reader().typeAt(typeIndex));
  if (definition == nullptr || GenericInstanceName::isInstance(name, flag3) ||
      isNestedTypeName(name))
    return false;
  return definition->dataOwner == nullptr || definition->dataOwner == this;
}

bool TypeDeclareParser::ownsData() const {
  TypeDefineParser *definition = this->definition();
  if (definition == nullptr)
    return false;
  // One walk gives every definition its first declaration, once the whole list is known.
  if (definition->dataOwner == nullptr)
    for (BaseParser *owner : reader().blockOwners)
      if (const TypeDeclareParser *declaration = owner->asTypeDeclaration())
        if (TypeDefineParser *named = declaration->definition())
          if (named->dataOwner == nullptr)
            named->dataOwner = declaration;
  return definition->dataOwner == this;
}

} // namespace unitrev
