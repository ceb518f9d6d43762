// Expected whole texts kept in the project (golden files): a test compares its text with the
// file line by line and shows the lines that differ; with UPDATE_GOLDEN=1 in the environment
// it writes the text into the file instead, for review as a diff.
#pragma once

#include <filesystem>
#include <string>

namespace unitrev::test {

// Fails the current test with a readable diff when the text differs from the file's.
void expectGoldenText(const std::string &text, const std::filesystem::path &file);

} // namespace unitrev::test
