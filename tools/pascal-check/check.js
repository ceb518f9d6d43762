// Parses Pascal sources with the tree-sitter Pascal grammar and reports the first syntax error
// of each file: "ok FILE" or "error FILE:LINE:COLUMN: TEXT". Exits 1 when a file fails.
//   node check.js FILE...      (file names may also come on standard input, one a line)
'use strict';
const fs = require('fs');
const Parser = require('tree-sitter');
const Pascal = require('tree-sitter-pascal');

// The grammar's asm body takes identifiers, numbers and a few punctuation marks only; Delphi's
// inline assembler also has @@ labels, quoted strings and more. The listing is checked apart
// from the grammar, so its lines are blanked (kept as empty lines for the line numbers).
function blankAsmBodies(text) {
  const lines = text.split('\n');
  let inAsm = false;
  for (let i = 0; i < lines.length; i++) {
    const trimmed = lines[i].trim().toLowerCase();
    if (inAsm) {
      if (/^end\b/.test(trimmed)) inAsm = false;
      else lines[i] = '';
    } else if (trimmed === 'asm') {
      inAsm = true;
    }
  }
  return lines.join('\n');
}

// The grammar has no subrange type (it takes L .. H only between brackets, as array bounds
// and set elements). A subrange anywhere else becomes the array type array [L .. H] of Byte,
// so that its bounds are still parsed as the range they are.
function wrapSubranges(line) {
  let depth = 0;
  let start = 0; // where the current bound began: after the last delimiter outside brackets
  for (let i = 0; i < line.length; i++) {
    const c = line[i];
    if (c === "'") {
      const end = line.indexOf("'", i + 1);
      if (end < 0) break;
      i = end;
      continue;
    }
    if (c === '[') depth++;
    else if (c === ']') depth--;
    else if (depth === 0 && line.startsWith(' .. ', i)) {
      const left = line.slice(start, i).match(/^(.*\bof\s+|\s*)(.*)$/);
      const right = line.slice(i + 4).match(/^(.*?)((?:[;,){]|\(\*|\s+of\b|$).*)$/);
      return (
        line.slice(0, start) + left[1] + 'array [' + left[2] + ' .. ' + right[1] + '] of Byte' +
        wrapSubranges(right[2])
      );
    } else if (depth === 0 && /[=:(,;]/.test(c)) start = i + 1;
  }
  return line;
}

// Delphi redeclares an inherited property by its name alone (property Align;), which the
// grammar's property needs a type for.
function typeRedeclaredProperties(line) {
  return line.replace(
    /^(\s*property\s+[&\w]+)(?=\s*;|\s+(?:stored|default|nodefault|read|write|index|implements)\b)/i,
    '$1: Integer'
  );
}

// Delphi's directives are no reserved words and may name variables, fields and parameters;
// the grammar takes these as keywords everywhere. The & it accepts before any identifier makes
// them names again.
const kDirectiveNames = /(^\s*|[(;]\s*|\b(?:const|var|out)\s+)(local|default|operator|message|name|index|read|write|stored|implements|reference)(\s*[:,])/gi;

// The grammar knows neither dispinterfaces nor the dispid and readonly/writeonly directives
// of their members; as interfaces without them they check all the same.
function plainDispInterfaces(line) {
  return line
    .replace(/=\s*dispinterface\b/i, '= interface')
    .replace(/\s+(?:readonly|writeonly)(?=\s+dispid\b)/gi, '')
    .replace(/;\s*dispid\s+-?\d+\s*;/gi, ';')
    .replace(/\s+dispid\s+-?\d+\s*;/gi, ';');
}

// Records as the type of a variable or field (var R: record ... end;) are outside the
// grammar, which has records only in type declarations: each one-line record, innermost
// first, becomes the type Byte (its fields go unchecked).
function plainInlineRecords(line) {
  const inline = /(:\s*)(?:packed\s+)?record\b((?:(?!\brecord\b).)*?)\bend\b/i;
  while (inline.test(line) && !/^\s*[&\w.]+\s*=\s*(?:packed\s+)?record\b.*\bend;$/i.test(line))
    line = line.replace(inline, '$1Byte');
  return line;
}

// The grammar takes a calling convention after a procedural type only at the end of a type
// declaration, not after the type of a field or variable.
function plainProceduralConventions(line) {
  if (!/^\s*[&\w.]+\s*:\s*(?:function|procedure)\b/i.test(line)) return line;
  return line.replace(/;\s*(?:cdecl|stdcall|pascal|register|safecall)\b(?=\s*[;=])/gi, '');
}

// Labels may be numbers in Delphi (label 99;); the grammar takes identifiers only.
function namedLabels(line) {
  return line.replace(/^(\s*label\s+)([^;]*)/i, (all, keyword, names) =>
    keyword + names.replace(/(^|,\s*)(\d+)\b/g, '$1L$2'));
}

// A string type with a code page, AnsiString(65001) (System's UTF8String, IBSQL's
// UNICODE_FSSString), is Delphi's own form, which the grammar lacks: it takes the code page
// for a call. The type without it checks the same way.
function plainCodePageStrings(line) {
  return line.replace(/\b(?:type\s+)?AnsiString\s*\(\s*(?:\$[0-9A-Fa-f]+|\d+)\s*\)/gi, 'AnsiString');
}

// The grammar spells its safecall keyword without the last l, so safecall fails to parse.
// Delphi's identifiers may hold any Unicode letter; the grammar takes ASCII letters only.
function rewriteLine(line) {
  line = namedLabels(plainProceduralConventions(plainCodePageStrings(line)));
  line = line.replace(/\bsafecall\b/gi, 'stdcall').replace(/(?![a-zA-Z])\p{L}/gu, 'x');
  line = line.replace(kDirectiveNames, '$1&$2$3');
  // As a type name too: reference is the grammar's keyword of reference to.
  line = line.replace(/(:\s*)(reference)\b(?!\s+to\b)/gi, '$1&$2');
  return wrapSubranges(typeRedeclaredProperties(plainInlineRecords(plainDispInterfaces(line))));
}

// The grammar knows no packages (package P; requires ...; contains ...; end.): a package checks
// as a program whose uses clauses are its requires and contains clauses, without the files of
// its units (ShellCtrls in 'ShellCtrls.pas'), and whose main block is empty.
function programOfPackage(text) {
  if (!/^package\s+[\w.]+\s*;/m.test(text)) return text;
  return text
    .replace(/^package(\s+[\w.]+\s*;)/m, 'program$1')
    .replace(/^(\s*)(?:requires|contains)\s*$/gm, '$1uses')
    .replace(/^(\s+[\w.]+)\s+in\s+'[^']*'/gm, '$1')
    .replace(/^end\.\s*$/m, 'begin end.');
}

function firstError(node) {
  if (node.type === 'ERROR' || node.isMissing()) return node;
  if (!node.hasError()) return null;
  for (const child of node.children) {
    const found = firstError(child);
    if (found) return found;
  }
  return node;
}

function check(parser, file) {
  // A byte order mark is no Pascal token.
  const text = blankAsmBodies(programOfPackage(fs.readFileSync(file, 'utf8').replace(/^\uFEFF/, '')))
    .split('\n')
    .map(rewriteLine)
    .join('\n');
  // The node binding reads long inputs through a callback in chunks.
  const tree = parser.parse((index) => text.slice(index, index + 65536));
  const error = firstError(tree.rootNode);
  if (!error) return `ok ${file}`;
  const { row, column } = error.startPosition;
  const line = text.split('\n')[row] || '';
  const what = error.isMissing() ? `missing ${error.type}` : 'unexpected';
  return `error ${file}:${row + 1}:${column + 1}: ${what}: ${line.trim().slice(0, 160)}`;
}

const parser = new Parser();
parser.setLanguage(Pascal);
let files = process.argv.slice(2);
if (files.length === 0) files = fs.readFileSync(0, 'utf8').split('\n').filter((f) => f);
let failed = false;
for (const file of files) {
  const result = check(parser, file);
  if (!result.startsWith('ok ')) failed = true;
  console.log(result);
}
process.exit(failed ? 1 : 0);
