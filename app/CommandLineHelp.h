#pragma once

#include <string>

/// The option table written out for people: the --help text and the README's option table.
struct CommandLineHelp {
    /// Plain text, one option a paragraph, wrapped to 100 columns.
    static std::string Usage();
    /// The Markdown table of the README's "Command line" section, header included, one line per option.
    static std::string MarkdownTable();
};
