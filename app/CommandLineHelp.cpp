/*
 * Writes the option table out in two forms, plain text for a terminal and a Markdown table. Both
 * walk the same list in table order and build the option's spelling with the same helper, so a new
 * table entry shows up in both with no change here. They differ in the help text: the plain form
 * drops the backticks and wraps, the Markdown form keeps them and escapes pipes.
 */
#include "CommandLineHelp.h"

#include <algorithm>
#include <sstream>

#include "CommandLineOptions.h"

namespace {

// Lines hold up to 100 characters, indent included, which leaves 76 for the help text.
constexpr size_t USAGE_COLUMNS = 100;
constexpr size_t USAGE_INDENT = 24;

// Gives "--seed N" for an option with a value and just "--stats" for a flag.
std::string Spelling(const CommandLineOption& option) {
    return option.value.empty() ? option.name : option.name + " " + option.value;
}

// `text` without its code marks, broken into lines of `USAGE_COLUMNS` that start at `USAGE_INDENT`.
std::string Wrapped(std::string text) {
    std::erase(text, '`');
    std::istringstream words(text);
    std::string out;
    size_t column = USAGE_INDENT;
    for (std::string word; words >> word;) {
        // The 1 is the space before the word: at column 95 a four-letter word ends exactly at 100
        // and stays, a five-letter one moves down. A word at the start of a line is placed
        // whatever its length, so an overlong one never leaves an empty line before it.
        if (column > USAGE_INDENT && column + 1 + word.size() > USAGE_COLUMNS) {
            out += "\n" + std::string(USAGE_INDENT, ' ');
            column = USAGE_INDENT;
        } else if (column > USAGE_INDENT) {
            out += ' ';
            ++column;
        }
        out += word;
        column += word.size();
    }
    return out;
}

// Puts a backslash before each pipe, turning `down|move` into `down\|move`, because a bare pipe
// would end the table cell.
std::string EscapedPipes(const std::string& text) {
    std::string out;
    for (char c : text) {
        out += c == '|' ? std::string("\\|") : std::string(1, c);
    }
    return out;
}

}  // namespace

std::string CommandLineHelp::Usage() {
    std::string out = "usage: drift [options]\n";
    for (const CommandLineOption& option : CommandLineOptions::All()) {
        std::string spelling = "  " + Spelling(option);
        if (!option.alias.empty()) {
            spelling += ", " + option.alias;
        }
        // Pads to the help column: "  --seed N" has 10 characters and gets 14 spaces. A spelling
        // of 24 or more would leave no gap, so its help starts on the next line.
        spelling += spelling.size() < USAGE_INDENT ? std::string(USAGE_INDENT - spelling.size(), ' ')
                                                   : "\n" + std::string(USAGE_INDENT, ' ');
        out += spelling + Wrapped(option.help) + "\n";
    }
    return out;
}

std::string CommandLineHelp::MarkdownTable() {
    std::string out = "| option | meaning |\n|---|---|\n";
    for (const CommandLineOption& option : CommandLineOptions::All()) {
        std::string spelling = "`" + Spelling(option) + "`";
        if (!option.alias.empty()) {
            spelling += " or `" + option.alias + "`";
        }
        out += "| " + spelling + " | " + EscapedPipes(option.help) + " |\n";
    }
    return out;
}
