// Mutation fuzzing of the track part loader: starts from the part files of a folder, mutates them at
// the byte and at the JSON level (hostile numbers, deep nesting, huge arrays and strings) and feeds
// every result to the loader for a bounded time. A crash or sanitizer report ends the run; so does a
// refusal without a message or with a runaway one, after saving the input that caused it.
//
//     fuzz_part_loader CORPUS_DIR SECONDS [SEED]

#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/track/content/TrackPartLoader.h"

namespace {

namespace fs = std::filesystem;
using GamePlay::Track::Content::TrackPartLoader;

// A message past this quotes too much of its input.
constexpr size_t MAX_ERROR_LENGTH = 2000;
// Checked before each mutation, not after, so the last one may still carry an input past this
// size.
constexpr size_t MAX_INPUT_SIZE = 1 << 20;

// Kept as text because they are spliced into the JSON source before parsing. Several sit at type
// limits: 1e39 fits a double but not a float, and 2147483648 is one more than a signed 32-bit
// integer holds.
const std::vector<std::string> HOSTILE_NUMBERS = {
    "1e5",
    "-1e7",
    "1e39",
    "-1e308",
    "1e-320",
    "0",
    "-0",
    "18446744073709551615",
    "-9223372036854775808",
    "2147483648",
    "1000",
    "999999",
    "0.05",
    "40.0001",
    "-1",
    "3.4028235e38",
};

std::vector<std::string> ReadCorpus(const fs::path& directory) {
    std::vector<std::string> corpus;
    std::error_code ec;
    // The error code overloads end the walk at a failure instead of throwing, so a missing folder
    // gives an empty corpus, which main reports. The order of the files is up to the file system,
    // and it decides which file a given random number picks.
    for (fs::recursive_directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() == ".json" && it->is_regular_file(ec)) {
            std::ifstream in(it->path(), std::ios::binary);
            corpus.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    }
    return corpus;
}

// Produces mutated copies of corpus files from one random generator, so the same seed and the same
// corpus order repeat the sequence. It keeps a reference to the corpus, which must outlive it and
// must not be empty, because Pick indexes it unconditionally.
class Mutator {
public:
    Mutator(const std::vector<std::string>& corpus, uint32_t seed) : corpus_(corpus), random_(seed) {}

    std::string Next() {
        std::string input = Pick();
        // One to four mutations are stacked on a single copy, so damage can combine, such as a
        // hostile number inside deep nesting.
        const int rounds = Below(4) + 1;
        for (int i = 0; i < rounds && input.size() < MAX_INPUT_SIZE; ++i) {
            Mutate(input);
        }
        return input;
    }

private:
    int Below(size_t n) { return n == 0 ? 0 : static_cast<int>(random_() % n); }
    const std::string& Pick() { return corpus_[static_cast<size_t>(Below(corpus_.size()))]; }
    // The result may equal the size, which insert, erase and substr accept as the end; code that
    // indexes must exclude it.
    size_t At(const std::string& s) { return static_cast<size_t>(Below(s.size() + 1)); }

    // The start of a number somewhere in `s`, or npos.
    size_t NumberAt(const std::string& s) {
        // Random probing may miss, so after 16 tries the callers get npos and leave the input as
        // it is.
        for (int tries = 0; tries < 16; ++tries) {
            const size_t i = At(s);
            if (i < s.size() && (std::isdigit(static_cast<unsigned char>(s[i])) || s[i] == '-')) {
                size_t start = i;
                // Walks back to the front of the number: a probe on the 5 of `12.5` returns the
                // position of the 1. It stops at an `e`, so a probe inside an exponent yields just
                // the exponent.
                while (start > 0 && (std::isdigit(static_cast<unsigned char>(s[start - 1])) ||
                                     s[start - 1] == '.' || s[start - 1] == '-')) {
                    --start;
                }
                return start;
            }
        }
        return std::string::npos;
    }

    void Mutate(std::string& s) {
        switch (Below(9)) {
            case 0:
                if (!s.empty()) {
                    // Flips a single bit; the modulo folds the end position back to the first
                    // byte.
                    s[At(s) % s.size()] ^= static_cast<char>(1 << Below(8));
                }
                break;
            case 1:
                s.erase(At(s), static_cast<size_t>(Below(16)));
                break;
            case 2:
                s.insert(At(s), 1, "[]{},:\"0-.e"[Below(11)]);
                break;
            case 3: {
                const std::string& other = Pick();
                const size_t from = At(other);
                // The source is a corpus entry and never `s` itself, so inserting cannot disturb
                // the text being copied.
                s.insert(At(s), other.substr(from, static_cast<size_t>(Below(200))));
                break;
            }
            case 4:
            case 5: {
                // Two of the nine cases lead here, which makes number replacement twice as likely
                // as any other mutation.
                const size_t start = NumberAt(s);
                if (start != std::string::npos) {
                    size_t end = start;
                    while (end < s.size() &&
                           std::string("0123456789.-+eE").find(s[end]) != std::string::npos) {
                        ++end;
                    }
                    s.replace(start, end - start,
                              HOSTILE_NUMBERS[static_cast<size_t>(Below(HOSTILE_NUMBERS.size()))]);
                }
                break;
            }
            case 6: {
                const size_t start = NumberAt(s);
                if (start != std::string::npos) {
                    // Depth is a power of two from 1 to 65536. With depth 4 a `7` becomes
                    // `[[[[7]]]]`, balanced so that it still parses and the nesting reaches the
                    // loader.
                    const size_t depth = static_cast<size_t>(1) << Below(17);
                    s.insert(start, std::string(depth, '['));
                    size_t end = start + depth;
                    while (end < s.size() &&
                           std::string("0123456789.-+eE").find(s[end]) != std::string::npos) {
                        ++end;
                    }
                    s.insert(end, std::string(depth, ']'));
                }
                break;
            }
            case 7: {
                const size_t start = NumberAt(s);
                if (start != std::string::npos) {
                    // Builds an array of up to 100000 zeros in front of the number: `[1,2]` can
                    // become `[1,[0,0],2]`.
                    std::string many = "[0";
                    for (int i = Below(100000); i > 0; --i) {
                        many += ",0";
                    }
                    s.insert(start, many + "],");
                }
                break;
            }
            default: {
                const size_t quote = s.find('"', At(s));
                if (quote != std::string::npos) {
                    // The run of `x` is a power of two up to 524288 characters, placed just behind
                    // the quote so that it lengthens a string or key when the quote opens one.
                    s.insert(quote + 1, std::string(static_cast<size_t>(1) << Below(20), 'x'));
                }
                break;
            }
        }
    }

    const std::vector<std::string>& corpus_;
    std::mt19937 random_;
};

[[noreturn]] void Fail(const std::string& input, const std::string& why) {
    const fs::path saved = fs::temp_directory_path() / "fuzz_part_loader_failure.json";
    // The temporary stream closes at the end of this statement, which puts the input on disk
    // before abort ends the process without running destructors.
    std::ofstream(saved, std::ios::binary) << input;
    std::cerr << "fuzz_part_loader: " << why << "; input saved to " << saved << "\n";
    std::abort();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: fuzz_part_loader CORPUS_DIR SECONDS [SEED]\n";
        return 2;
    }
    const std::vector<std::string> corpus = ReadCorpus(argv[1]);
    if (corpus.empty()) {
        std::cerr << "fuzz_part_loader: no *.json files under " << argv[1] << "\n";
        return 2;
    }
    const auto budget = std::chrono::duration<double>(std::stod(argv[2]));
    const uint32_t seed = argc > 3 ? static_cast<uint32_t>(std::stoul(argv[3])) : 1;
    Mutator mutator(corpus, seed);
    const auto start = std::chrono::steady_clock::now();
    long runs = 0;
    long parsed = 0;
    long accepted = 0;
    // The clock is read between inputs, so a slow input finishes before the run stops.
    while (std::chrono::steady_clock::now() - start < budget) {
        const std::string input = mutator.Next();
        ++runs;
        // With exceptions off, malformed text comes back as a discarded value; it is counted as a
        // run but never reaches the loader.
        const nlohmann::json value = nlohmann::json::parse(input, nullptr, false);
        if (value.is_discarded()) {
            continue;
        }
        ++parsed;
        // Fresh for each input, so a message found after a refusal belongs to that refusal.
        std::string error;
        if (TrackPartLoader::Parse(value, "fuzz.json", error)) {
            ++accepted;
        } else if (error.empty() || error.size() > MAX_ERROR_LENGTH) {
            Fail(input, "refused with a message of " + std::to_string(error.size()) + " characters");
        }
    }
    std::cout << "fuzz_part_loader: " << runs << " inputs from " << corpus.size() << " files, " << parsed
              << " valid JSON, " << accepted << " accepted, seed " << seed << "\n";
    return 0;
}
