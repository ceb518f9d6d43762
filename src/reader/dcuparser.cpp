/*
 * Turns the bytes of a compiled unit into records and answers look-ups on them. The start of the
 * data is checked against the magic number and the stated length; then a loop driven by tags
 * creates, registers and parses record after record up to the end-of-unit record, where types are
 * named, the code block is shared out and the look-up tables are built. Symbol numbers are dealt
 * out in the order in which records ask for them, so the order of reading matters. Names, values,
 * import checks and text output draw on the finished records, and some of their results are kept
 * after the first request.
 */
#include "reader/dcuparser.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fmt/format.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "driver/atomicfile.hpp"
#include "parsers/code/classmembers.hpp"
#include "parsers/debug/sourcefileparser.hpp"
#include "parsers/declarations/baseparser.hpp"
#include "parsers/declarations/dllimportparser.hpp"
#include "parsers/declarations/importbaseparser.hpp"
#include "parsers/declarations/useparser.hpp"
#include "parsers/declarations/nameparser.hpp"
#include "parsers/declarations/valuedecoder.hpp"
#include "parsers/types/genericdeclarationname.hpp"
#include "parsers/types/genericinstancename.hpp"
#include "parsers/types/methodmemberparser.hpp"
#include "parsers/types/structureddefineparser.hpp"
#include "parsers/types/typedefineparser.hpp"
#include "reader/codeblockplacement.hpp"
#include "reader/finishingpass.hpp"
#include "reader/tagtable.hpp"
#include "reader/unittext.hpp"
#include "reader/usedunits.hpp"
#include "text/codepage.hpp"

namespace unitrev {
namespace {

constexpr std::string_view kUnknown = "Unknown";

// A DOS date reaches from 1980 to 2107, so the century rule matters: 2000 is a leap year, 2100 is
// not.
bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month indexes the table unchecked, so it must already be known to lie between 1 and 12.
int daysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

// The error number is an argument because errno may have been changed by another call before the
// failure is reported.
[[noreturn]] void failOnFile(const char *what, const std::string &fileName, int error) {
  throw std::filesystem::filesystem_error(what, fileName,
                                          std::error_code(error, std::generic_category()));
}

// The file opened for reading, and its length; errors keep the system's cause. Only a
// regular file is read: a folder that matched a pattern fails with "Is a directory", and a
// pipe is never waited on (hence O_NONBLOCK, which regular files ignore).
int openRegularFile(const std::string &fileName, std::uint64_t &length) {
  const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0)
    failOnFile("Cannot open the file", fileName, errno);
  struct stat status {};
  // Kept aside because close, which runs before the failure is reported, may overwrite errno.
  int error = 0;
  if (::fstat(fd, &status) != 0)
    error = errno;
  else if (S_ISDIR(status.st_mode))
    error = EISDIR;
  else if (!S_ISREG(status.st_mode))
    error = ENOTSUP;
  if (error != 0) {
    ::close(fd);
    failOnFile("Cannot read the file", fileName, error);
  }
  length = static_cast<std::uint64_t>(status.st_size);
  return fd;
}

// Reads up to count bytes, fewer only at the end of the file.
std::size_t readUpTo(int fd, std::uint8_t *into, std::size_t count, const std::string &fileName) {
  // read may deliver less than it was asked for before the end of the file, so the loop goes on
  // until count is reached or read returns 0. A call interrupted by a signal is repeated.
  std::size_t done = 0;
  while (done < count) {
    const ssize_t n = ::read(fd, into + done, count - done);
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0)
      failOnFile("Cannot read the file", fileName, errno);
    if (n == 0)
      break;
    done += static_cast<std::size_t>(n);
  }
  return done;
}

bool inRange(int value, int low, int high) { return value >= low && value <= high; }

} // namespace

// Splits the value from the top bit down: 7 bits of years since 1980, 4 of month, 5 of day, 5 of
// hour, 6 of minute and 5 of two-second steps. 0x58CF6BCA gives 2024-06-15 13:30:20. A value that
// is no real date keeps its raw number and has no local time.
DosDateTime decodeDosDateTime(std::uint32_t value) {
  LocalDateTime local;
  local.year = static_cast<int>(value >> 25) + 1980;
  local.month = static_cast<int>((value >> 21) & 0x0F);
  local.day = static_cast<int>((value >> 16) & 0x1F);
  local.hour = static_cast<int>((value >> 11) & 0x1F);
  local.minute = static_cast<int>((value >> 5) & 0x3F);
  // Five bits reach 31, so the steps 30 and 31 become 60 and 62 seconds and fail the range check
  // below.
  local.second = static_cast<int>(value & 0x1F) * 2;
  // The month has to be tested before the day: && stops at a bad month, so daysInMonth does not
  // index outside its table.
  const bool valid =
      inRange(local.month, 1, 12) && inRange(local.day, 1, daysInMonth(local.year, local.month)) &&
      inRange(local.hour, 0, 23) && inRange(local.minute, 0, 59) && inRange(local.second, 0, 59);
  if (!valid)
    return DosDateTime{value, std::nullopt};
  return DosDateTime{value, local};
}

DcuParser::DcuParser(const Settings &settings) : settings_(settings) {}

DcuParser::~DcuParser() {
  // Goes through owned_ from the back, so records are destroyed in the reverse of the order in
  // which they were put there.
  for (auto owned = owned_.rbegin(); owned != owned_.rend(); ++owned)
    if (owned->record != nullptr)
      owned->destroy(owned->record);
}

DosDateTime DcuParser::readDosDateTime() { return decodeDosDateTime(readUInt32()); }

ByteView DcuParser::codeBlockPiece(std::uint64_t offset, std::uint64_t size,
                                   std::string_view owner) const {
  // Compares size with what is left after offset, because offset + size could wrap round; the
  // first test keeps the subtraction from wrapping too. An empty piece exactly at the end of the
  // block is allowed.
  if (offset > codeBlock.size() || size > codeBlock.size() - offset)
    throw DcuException(fmt::format(
        "The code block of {} bytes at ${:X} ends before the {} bytes of '{}' at offset ${:X}.",
        codeBlock.size(), codeBlockOffset, size, owner, offset));
  return codeBlock.subspan(offset, size);
}

// ---- loading and the record loop ----

void DcuParser::init(std::vector<std::uint8_t> bytes) {
  // Offsets into the unit, such as the one numberingAt takes, are 32 bits wide.
  if (bytes.size() > 0xFFFFFFFFu)
    throw DcuException("The unit file is larger than 4 GiB.");
  // The view given to reset points into data_, so the bytes must be stored first and data_ must
  // not be reallocated while the view is in use.
  data_ = std::move(bytes);
  reset(ByteView(data_), 0);
}

std::vector<std::uint8_t> DcuParser::readFile(const std::string &fileName) {
  std::uint64_t length = 0;
  const int fd = openRegularFile(fileName, length);
  // Closes the descriptor on every way out, including the exceptions thrown by checkStart and
  // readUpTo.
  const struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  // The magic and the size come first, so that a large file that is no unit, or not the
  // whole unit, is refused before it is read.
  std::uint8_t start[kSizeEnd] = {};
  const std::size_t startLength = readUpTo(fd, start, kSizeEnd, fileName);
  checkStart(ByteView(start, startLength), length);
  if (length > 0xFFFFFFFFu)
    throw DcuException("The unit file is larger than 4 GiB.");
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
  // The file may have grown since fstat, so start can hold more bytes than the vector has room
  // for.
  const std::size_t copied = std::min(startLength, bytes.size());
  std::copy_n(start, copied, bytes.begin());
  // A file that became shorter since fstat is the unit as it is now.
  bytes.resize(copied + readUpTo(fd, bytes.data() + copied, bytes.size() - copied, fileName));
  return bytes;
}

void DcuParser::loadBytes(std::vector<std::uint8_t> bytes) {
  // Tests bytes that did not come through readFile. For a file it is a second check, now against
  // the number of bytes really read, so one that shrank after fstat no longer matches its stated
  // size.
  checkStart(ByteView(bytes.data(), std::min(bytes.size(), kSizeEnd)), bytes.size());
  init(std::move(bytes));
}

void DcuParser::load(const std::string &fileName) { loadBytes(readFile(fileName)); }

void DcuParser::checkStart(ByteView start, std::uint64_t length) {
  // Four bytes are enough to judge the magic, so even a start too short to hold the size is
  // refused for a wrong one.
  if (start.size() >= sizeof(std::uint32_t) && littleEndian32(start.data()) != kUnitMagic)
    throw DcuException("Unknown Delphi unit version.");
  if (start.size() < kSizeEnd)
    return; // too short to be a unit: the header's own reads say where it ends
  // The stated size counts the whole file, magic and size field included: a file of 1000 bytes
  // must say 1000.
  const std::uint32_t stated = littleEndian32(start.data() + sizeof(std::uint32_t));
  if (stated != length)
    throw DcuException(
        fmt::format("The unit file is {} bytes long, but its header says {}.", length, stated));
}

void DcuParser::readHeader() {
  magic = readUInt32();
  if (magic != kUnitMagic)
    throw DcuException("Unknown Delphi unit version.");
  version = 14;
  fileSize = readUInt32();
  compiledAt = readDosDateTime();
  // This value and the next byte are not kept, but they must be read so that the reader stands at
  // the first tag.
  readUInt32();
  readUInt8();
}

void DcuParser::parse() {
  readHeader();
  while (!atEnd()) {
    const std::uint8_t tag = readUInt8();
    // A tag without an entry ends the reading: records carry no length, so there is no way to step
    // over an unknown one. The message subtracts 1 because position() is already past the tag.
    const TagEntry *entry = findTag(tag);
    if (entry == nullptr)
      throw DcuException(fmt::format("Unknown command: ${:02X}@${:X}", tag, position() - 1));
    switch (entry->action) {
    case TagAction::Record: {
      BaseParser *parser = entry->create(*this);
      // Registration comes before parsing, so whatever parse registers in turn comes after this
      // record.
      registerParser(*this, parser, entry->collections);
      parser->parse(*this);
      // Set only once parse has returned. noteGenericContext compares these two to tell whether it
      // directly follows the record.
      lastRecord_ = parser;
      lastRecordEnd_ = position();
      break;
    }
    case TagAction::Numbering:
      // Notes the offset of the tag itself, which is what numberingAt expects.
      numberings.push_back(position() - 1);
      setNumbering(readPackedInt());
      // Cleared so that a generic context right after a numbering is not credited to the record
      // before it.
      lastRecord_ = nullptr;
      lastRecordEnd_ = position();
      break;
    case TagAction::CodeBlock:
      readCodeBlock();
      break;
    case TagAction::EndOfUnit:
      // The fixups follow the code block, so its pieces can be handed out only now. indexLookups
      // comes last and so sees the members as the passes before it leave them. Bytes after this
      // record are not read.
      FinishingPass::nameTypes(*this);
      placeCodeBlock();
      FinishingPass::placeInOwners(*this);
      indexLookups();
      return;
    }
  }
  // Records carry no length, so a unit cut short at a record's end would otherwise read as
  // a whole one with records missing.
  throw DcuException("The unit data ends before its end-of-unit record.");
}

void DcuParser::indexLookups() {
  symbols.forEach([this](std::uint64_t, const BaseParser *record) {
    if (const DllImportParser *import = record->asDllImport())
      dllImports_.emplace(import->name, import);
  });
  // Fills a flat list keyed by owner and routine, which is sorted below so that methodMemberOf can
  // use a binary search.
  for (const BaseParser *type : types)
    if (const StructuredDefineParser *owner = type->asStructured())
      for (const MemberParser *member : owner->members)
        if (const MethodMemberParser *method = member->asMethodMember())
          methodMembers_.push_back({{owner, method->routine}, method});
  // The first method of an owner that names a routine is the one found.
  std::ranges::stable_sort(methodMembers_, {}, &MethodMemberEntry::first);
  // The stable sort leaves entries with equal keys in member order, and unique keeps the first of
  // each run.
  methodMembers_.erase(std::unique(methodMembers_.begin(), methodMembers_.end(),
                                   [](const MethodMemberEntry &a, const MethodMemberEntry &b) {
                                     return a.first == b.first;
                                   }),
                       methodMembers_.end());
  methodMembers_.shrink_to_fit();
}

const MethodMemberParser *DcuParser::methodMemberOf(const BaseParser *owner,
                                                    std::uint64_t routine) const {
  // The search relies on the order made by indexLookups. lower_bound stops at the first entry not
  // below the key, which may belong to another routine, hence the comparison after it.
  const std::pair key(owner, routine);
  const auto found = std::ranges::lower_bound(methodMembers_, key, {}, &MethodMemberEntry::first);
  return found != methodMembers_.end() && found->first == key ? found->second : nullptr;
}

const DllImportParser *DcuParser::dllImportNamed(std::string_view name) const {
  const auto found = dllImports_.find(name);
  return found == dllImports_.end() ? nullptr : found->second;
}

void DcuParser::readCodeBlock() {
  const std::uint64_t size = readPackedUInt();
  require(size); // also refuses sizes whose low 32 bits alone would fit
  codeBlockOffset = position();
  codeBlock = readBytes(static_cast<std::uint32_t>(size));
  // Only marks the block as waiting, since the fixups that tell where its pieces begin have not
  // been read yet.
  codeBlockPending_ = true;
  // The compiler stores the last two declarations in the opposite order of their code.
  if (declarations.size() >= 2)
    std::swap(declarations[declarations.size() - 1], declarations[declarations.size() - 2]);
}

// The owners take their pieces once the fixups record after the block is known, at the end
// of the unit (its record or the end of the data).
void DcuParser::placeCodeBlock() {
  if (!codeBlockPending_)
    return;
  // Cleared before the placement, so a second call does not hand out the pieces again.
  codeBlockPending_ = false;
  CodeBlockPlacement::run(*this);
}

// ---- symbol numbers ----

void DcuParser::addSymbol(BaseParser *record) {
  // A given number counts on from record to record: after a numbering of 100, the next records get
  // 100, 101 and 102. While it is 0, numbers come from nextSymbol_ instead.
  std::uint64_t number = givenSymbol_;
  if (number != 0) {
    ++givenSymbol_;
  } else {
    // Must come before the number is taken, or the record could receive one that is in use or
    // reserved.
    skipTakenSymbols();
    number = nextSymbol_++;
  }
  // A clash can only come from a given number, as the other branch has just passed over those in
  // use.
  if (!symbols.insert(number, record))
    throw DcuException(
        fmt::format("Symbol number {} is given twice at ${:X}.", number, position()));
  // The table has already taken the new number, so the record can be found under it as well, while
  // symbolNumber goes on answering with the first.
  if (record->symbolNumber_ != 0)
    return; // a record keeps its first number
  if (number < kFarSymbol) {
    record->symbolNumber_ = static_cast<std::uint32_t>(number);
  } else {
    // The field holds kFarSymbol as a mark that the full 64-bit number stands in
    // farSymbolNumbers_. Both are set together, and symbolNumber depends on that.
    record->symbolNumber_ = kFarSymbol;
    farSymbolNumbers_.emplace(record, number);
  }
}

std::int64_t DcuParser::numberingAt(std::uint32_t offset) const {
  // Skips the tag byte at offset and reads the value with a reader of its own, so the parser's
  // position stays where it is.
  ByteReader record(bytes(), offset + 1);
  return record.readPackedInt();
}

void DcuParser::setNumbering(std::int64_t value) {
  // A value of 0 or below ends the given numbers, and addSymbol returns to nextSymbol_.
  givenSymbol_ = value >= 0 ? static_cast<std::uint64_t>(value) : 0;
}

void DcuParser::skipTakenSymbols() {
  // With 5 and 6 in the table and 7 reserved, a counter at 5 stops at 8.
  while (symbols.find(nextSymbol_) != nullptr ||
         (!reservations_.empty() && reservations_.contains(nextSymbol_)))
    ++nextSymbol_;
}

void DcuParser::reserveSymbol(std::uint64_t number, const BaseParser *by) {
  // Neither case needs a reservation: the counter only moves up and does not come back to a lower
  // number, and skipTakenSymbols already passes over one in the table.
  if (number < nextSymbol_ || symbols.find(number) != nullptr)
    return;
  reservations_.emplace(number, by);
}

const BaseParser *DcuParser::reservedBy(std::uint64_t number) const {
  const auto found = reservations_.find(number);
  return found == reservations_.end() ? nullptr : found->second;
}

void DcuParser::reserveSymbols(std::span<const std::uint64_t> numbers) {
  // Moves the counter on while the next free number is in the list. From 10, with 10, 11 and 13
  // listed and none of them taken, it stops at 12; unlike reserveSymbol, it notes nothing about
  // the 13 further on.
  for (;;) {
    skipTakenSymbols();
    if (std::find(numbers.begin(), numbers.end(), nextSymbol_) == numbers.end())
      return;
    ++nextSymbol_;
  }
}

std::uint64_t DcuParser::symbolNumber(const BaseParser *record) const {
  // The result 0 means that there is no record or that the record has no number yet.
  if (record == nullptr)
    return 0;
  if (record->symbolNumber_ != kFarSymbol)
    return record->symbolNumber_;
  return farSymbolNumbers_.at(record);
}

// ---- generic declarations ----

void DcuParser::noteGenericContext(std::uint32_t at, std::uint64_t parameterSymbol) {
  // The context belongs to the last record only if it begins exactly where that record ended. The
  // definition may be null, in which case nothing is noted.
  if (lastRecordEnd_ == at)
    if (auto *type = writable(definitionOf(lastRecord_)))
      type->genericParameter = parameterSymbol;
}

void DcuParser::addGenericParameter(const BaseParser *parameter,
                                    const GenericParametersParser *list) {
  // A null parameter has the number 0, so it adds no list, and the test below keeps it from adding
  // a name.
  if (const std::uint64_t number = symbolNumber(parameter); number != 0)
    genericLists_.emplace(number, list);
  if (const NameParser *named = parameter != nullptr ? parameter->asName() : nullptr)
    genericParameterNames_.insert(named->name);
}

const GenericParametersParser *DcuParser::genericParameters(std::uint64_t parameterSymbol) const {
  const auto found = genericLists_.find(parameterSymbol);
  return found == genericLists_.end() ? nullptr : found->second;
}

// ---- lookups ----

std::string DcuParser::charLiteral(std::uint8_t c) const {
  // The byte is a character of the configured code page, not a Unicode code point: 0xE9 in
  // Windows-1252 becomes the two bytes C3 A9.
  const char byte = static_cast<char>(c);
  return pascalLiteral(CodePage::convert(settings_.codePage, CodePage::kUtf8, {&byte, 1}));
}

// The line-range table names files by their source-file number, which the records give in
// descending order (the main file, number 0, last); resource, object and inline-source files
// share the sequence.
std::string DcuParser::sourceFileName(std::uint32_t index) const {
  // Searching from the back meets the main file first, as it is the last one given.
  for (auto file = sourceFiles.rbegin(); file != sourceFiles.rend(); ++file)
    if ((*file)->number() == index)
      return std::string((*file)->name());
  return std::string(kUnknown);
}

std::string_view DcuParser::symbolName(std::uint64_t index) const {
  const BaseParser *record = symbols.find(index);
  // The result is a view, not a copy, so it must not be kept longer than the unit.
  if (const NameParser *named = record != nullptr ? record->asName() : nullptr)
    return named->name;
  return kUnknown;
}

const ClassMembers &DcuParser::classMembers() const {
  // Built at the first request, and the same object is returned from then on.
  if (classMembers_ == nullptr)
    classMembers_ = std::make_unique<ClassMembers>(*this);
  return *classMembers_;
}

BaseParser *DcuParser::typeAt(std::uint64_t index) const {
  // Type numbers start at 1, and 0 means no type: with three types, 3 gives types[2] and 4 gives
  // nullptr.
  if (index == 0 || index > types.size())
    return nullptr;
  return types[index - 1];
}

std::string DcuParser::typeName(std::uint64_t index) const {
  const BaseParser *type = typeAt(index);
  if (type == nullptr)
    return std::string(kUnknown);
  // Stays empty when no branch finds a usable name, which the last line turns into the unknown
  // name. That is the outcome for a name record with a hidden name, whereas a definition with a
  // hidden name is written out in full.
  std::string text;
  if (const NameParser *named = type->asName()) {
    if (!isHiddenName(named->name))
      return std::string(named->name);
  } else if (const TypeDefineParser *definition = type->asTypeDefinition()) {
    const std::string_view declared = definition->declaredName();
    // Instances are named as the source writes them (TList<TItem>), the unit's own generics
    // with their parameters (TList<T>).
    if (isHiddenName(declared))
      text = definition->definitionText();
    else if (GenericInstanceName::isInstance(declared, 0))
      text = GenericInstanceName::pascalName(declared, unitName, &genericParameterNames_);
    else
      text = GenericDeclarationName::pascalName(declared, definition->genericParameters(), false);
  }
  return text.empty() ? std::string(kUnknown) : text;
}

std::string DcuParser::typeDefinition(std::uint64_t index) const {
  const BaseParser *type = typeAt(index);
  if (type == nullptr)
    return std::string(kUnknown);
  // The definition is asked for before the name, the reverse of typeName, so a declared type
  // yields its definition text. A type that is only a name record yields that name, even a hidden
  // one.
  if (const TypeDefineParser *definition = type->asTypeDefinition())
    return definition->definitionText();
  if (const NameParser *named = type->asName())
    return std::string(named->name);
  return std::string(kUnknown);
}

std::string DcuParser::decodeValue(std::uint64_t typeIndex, ByteView bytes,
                                   std::uint64_t offset) const {
  return ValueDecoder(*this).decode(typeIndex, bytes, offset);
}

std::string DcuParser::ordinalValueText(std::uint64_t typeIndex, std::uint64_t value) const {
  // Ordinal values here are property defaults, 32 bits wide; a type known only by its name
  // writes them as all the bits it is given.
  std::uint8_t bytes[4];
  // Lays the value out with its lowest byte first, so 0x01020304 becomes 04 03 02 01.
  for (int i = 0; i < 4; ++i)
    bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
  return decodeValue(typeIndex, ByteView(bytes, 4), 0);
}

std::string DcuParser::decodeValueByName(std::string_view typeName, ByteView bytes,
                                         std::uint64_t offset) const {
  return ValueDecoder(*this).decodeByName(typeName, bytes, offset);
}

namespace {

// Imports of types: the import kinds that join the unit's types.
bool isTypeImport(const ImportBaseParser &import) {
  return dynamic_cast<const ImportAddressParser *>(&import) == nullptr;
}

} // namespace

ResolvedType DcuParser::importedType(std::uint64_t typeIndex) const {
  if (usedUnits_ == nullptr)
    return {}; // nothing to resolve against, so no type check
  const BaseParser *type = typeAt(typeIndex);
  const ImportBaseParser *import = type != nullptr ? type->asImport() : nullptr;
  // One disagreeing import rules out the whole used unit, so the type is left unresolved even if
  // its own import would match.
  if (import == nullptr || import->owner == nullptr || !disagreement(*import->owner).empty())
    return {};
  const UsedUnits::ImportLookup lookup =
      usedUnits_->findImport(import->owner->name, import->ownName, import->stamp, true);
  return lookup.entry != nullptr ? usedUnits_->resolve(*lookup.unit, lookup.entry->type)
                                 : ResolvedType{};
}

std::string DcuParser::importProblem(const ImportBaseParser &import) const {
  if (usedUnits_ == nullptr || import.owner == nullptr)
    return {};
  // The import's own problem is reported first; the disagreement of its unit matters only if the
  // import itself was found. An empty text means that no problem is known.
  const UsedUnits::ImportLookup lookup = usedUnits_->findImport(import.owner->name, import.ownName,
                                                                import.stamp, isTypeImport(import));
  if (lookup.entry == nullptr)
    return lookup.problem;
  const std::string &disagrees = disagreement(*import.owner);
  return disagrees.empty() ? std::string() : fmt::format("not used, as {}", disagrees);
}

// Needs usedUnits_ to be set, which importedType and importProblem test before they call.
const std::string &DcuParser::disagreement(const UseParser &use) const {
  // Enters an empty text at once. If no mismatch turns up, that text stays as the remembered
  // answer, so the imports are searched only once for each uses record.
  const auto [found, added] = disagreements_.try_emplace(&use);
  if (!added)
    return found->second;
  // The imports of every uses record of the unit count.
  for (const UseParser *same : uses) {
    // Unit names are compared without regard to case, as Pascal does.
    if (lowerCase(same->name) != lowerCase(use.name))
      continue;
    for (const ImportBaseParser *import : same->imports)
      if (usedUnits_->findImport(use.name, import->ownName, import->stamp, isTypeImport(*import))
              .hashMismatch) {
        // The first mismatch settles the answer for the unit, so the search stops here.
        found->second = fmt::format("{} disagrees with the hash of {}", use.name, import->name);
        return found->second;
      }
  }
  return found->second;
}

// ---- output ----

std::string DcuParser::toString() const { return UnitText(*this).build(); }

void DcuParser::write(std::ostream &out) const {
  // The three bytes are the UTF-8 byte order mark. toString leaves it out whatever the setting.
  if (settings_.bom)
    out << "\xEF\xBB\xBF";
  UnitText(*this).write(out);
}

void DcuParser::save(const std::string &fileName) const {
  AtomicFile file(fileName);
  // An exception while writing leaves the method before commit is reached.
  write(file.stream());
  file.commit();
}

} // namespace unitrev
