// Real units that hold only record kinds of the tag table convert completely: each is copied
// to a temporary folder (the corpus is read-only and the output goes beside the input) and
// converted by the program itself, which must end with status 0 and print nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/childprocess.hpp"
#include "support/conversion.hpp"
#include "support/temporarydirectory.hpp"

namespace unitrev {
namespace {

namespace fs = std::filesystem;

constexpr std::chrono::seconds kLimit{60};

struct TagTableUnit {
  std::string path;               // below the corpus folder
  std::vector<std::string> lines; // each a whole line of the text without debug comments
};

// The table of the reflected CRC-32 polynomial, as the unit's typed constant holds it.
std::string crcTableLine() {
  std::string line = "  CRC32Table: CRCTable = (";
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t value = i;
    for (int bit = 0; bit < 8; ++bit)
      value = (value & 1) != 0 ? (value >> 1) ^ 0xEDB88320u : value >> 1;
    line += (i != 0 ? ", " : "") + std::to_string(value);
  }
  return line + ");";
}

std::vector<TagTableUnit> tagTableUnits() {
  return {
      // An imported type declared anew, and a routine calling an imported one.
      {"SimaWB__IpMacScan/Release/Win32/synafpc.dcu",
       {"unit synafpc;", "  TLibHandle = Windows.HMODULE;",
        "procedure Sleep(milliseconds: Cardinal);", "@@00000001:\tcall       Windows.Sleep"}},
      // Constants of a subrange, a typed constant, variables; no routine of its own.
      {"fabiano-barbieri__projeto-ERP/Debug/Win32/uConst.dcu",
       {"unit uConst;", "  C_INSERT = 1;", "  V_Transf: Boolean = False;",
        "  V_Grid_Width: Integer;", "initialization", "@@00000007:\tret"}},
      // Typed constants of an imported type whose size only the code block tells.
      {"luiz-andrade__sistema-patrimonio/Debug/Win32/uGlobais.dcu",
       {"unit uGlobais;", "  corZebra: Graphics.TColor = Graphics.TColor($00C0DCC0);",
        "  corFoco: Graphics.TColor = Graphics.TColor($00C0DCC0);", "finalization",
        "@@00000019:\tmov        eax, offset gEmpresaFantasia"}},
      {"akondorsky__CBXWh_FireDAC/Lib/Contactless.dcu",
       {"unit Contactless;", "  CL_KEYTYPE_MIFARE_B = 97;", "finalization", "@@00000006:\tret"}},
      // Routines with parameters and locals, arrays, and an array typed constant.
      {"Nootekhnika__nooLite_ONE/Debug/Win32/Crc32.dcu",
       {"unit Crc32;",
        "function UpdateCRC32(InitCRC: Cardinal; BufPtr: Pointer; Len: Word): LongInt;",
        "  CRCTable = array [0 .. 255] of Cardinal;", crcTableLine(),
        "  Buf: array [1 .. 32768] of Byte;", "@@00000074:\tcall       UpdateCRC32"}},
      // Its folder name starts with a blank. IBQuery, after DataModule in the implementation's
      // uses records, is one the compiler added (flag1 $80): DataModule ends the clause.
      {"osmanatam__delphi-xe-factu/ delphi-xe-factu/DELPHI_XE/FACTURACION/Debug/Win32/"
       "Utilidades.dcu",
       {"unit Utilidades;", "procedure msError(mensaje: UnicodeString; titulo: UnicodeString);",
        "  DataModule;", "@@0000000F:\tcall       System.@UStrAddRef"}},
      // A nested routine inside its owner, which calls it after push ebp.
      {"HerbertNatal__loteria/Debug/Win32/Unit2.dcu",
       {"function TForm2.GeraNumeroSemRecursivo(Jogados: Integer; iAtual: Integer; var "
        "bAlteraJogo: Boolean): Boolean;",
        "  procedure ZeraOrdenacao;", "  @@00000000:\tpush       ebp"}},
      {"fabiano-barbieri__projeto-ERP/Debug/Win32/uFuncoes.dcu",
       {"unit uFuncoes;", "  uGrids;", "initialization", "@@00000007:\tret"}},
      // Arrays of strings, whose elements refer to the characters after the array.
      {"fabiano-barbieri__projeto-ERP/Debug/Win32/ACBrConsts.dcu",
       {"unit ACBrConsts;", "  ACBR_VERSAO = UnicodeString('0.9.0a');",
        "  cTAGS_CARACTER: array [0 .. 10] of UnicodeString = ('<e>', '</e>', '<n>', '</n>', "
        "'<s>', '</s>', '<c>', '</c>', '<i>', '</i>', '</fn>');",
        "  TwoDigitYearCenturyWindow: Word = 50;",
        "@@00000033:\tcall       SysUtils.TFormatSettings.Create"}},
      // One string stored once for the five elements that share it.
      {"HerbertNatal__loteria/Debug/Win32/SMCnst.dcu",
       {"unit SMCnst;", "  strMessage = UnicodeString('Print...');",
        "  PopUpCaption: array [0 .. 24] of UnicodeString = ('Add record', 'Insert record', "
        "'Edit record', 'Delete record', '-', 'Print ...', 'Export ...', 'Filter ...', "
        "'Search ...', '-', 'Save changes', 'Discard changes', 'Refresh', '-', "
        "'Select/Unselect records', 'Select record', 'Select All records', '-', "
        "'UnSelect record', 'UnSelect All records', '-', 'Save column layout', "
        "'Restore column layout', '-', 'Setup...');",
        "@@00000019:\tmov        eax, offset PopUpCaption"}},
  };
}

TEST(TagTableUnitsTest, ConvertCompletely) {
  const fs::path corpus = UNITREV_CORPUS_DIR;
  if (!fs::is_directory(corpus))
    GTEST_SKIP() << "no corpus at " << corpus;
  for (const TagTableUnit &unit : tagTableUnits()) {
    SCOPED_TRACE(unit.path);
    const test::TemporaryDirectory folder;
    const std::string copy = folder / "unit.dcu";
    fs::copy_file(corpus / unit.path, copy);
    // The default options first (debug texts and tables included), then the plain text.
    const test::ChildRun full = test::runChild(UNITREV_EXECUTABLE, {"-s", copy}, kLimit);
    EXPECT_EQ(full.ending(), "status 0") << full.out << full.err;
    EXPECT_EQ(full.out, ""); // also no listing that stopped early
    EXPECT_EQ(full.err, ""); // nor a sanitizer report that let the run go on
    const test::ChildRun plain =
        test::runChild(UNITREV_EXECUTABLE, {"-s", "-d", "-b", copy}, kLimit);
    ASSERT_EQ(plain.ending(), "status 0") << plain.out << plain.err;
    const std::vector<std::string> lines = test::splitLines(folder.read("unit.dcu.pas"));
    for (const std::string &line : unit.lines)
      EXPECT_NE(std::ranges::find(lines, line), lines.end()) << "missing line: " << line;
  }
}

} // namespace
} // namespace unitrev
