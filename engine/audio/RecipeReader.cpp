/*
 * Turns JSON text into a sound or a tune and checks it on the way. Read parses the text and picks
 * ReadMusic or ReadSound, which pass nested objects on to further readers. Each reader wraps its
 * object in a Fields, rejects unknown keys, then copies the values present over the defaults of
 * the recipe structs. They share one error string, passed down by pointer: empty means good so
 * far, and once it is set Read drops the partly filled recipe. In a tune the step grid and the
 * instruments have to be read before the tracks, whose checks depend on them.
 */
#include "engine/audio/RecipeReader.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <sstream>
#include <string_view>

namespace Engine {
namespace {

using nlohmann::json;

/// The fields of one JSON object, read with their checks; the first failure is kept with its path.
class Fields {
public:
    // Keeps a reference to `object`, so the parsed tree must outlive this reader. `path` is empty
    // for the root, and `error` must point to a string that is empty unless something already
    // failed.
    Fields(const json& object, std::string path, std::string* error)
        : object_(object), path_(std::move(path)), error_(error) {}

    // Call this before reading any field: on false the error is set and the callers return with
    // their defaults. Checking the keys against `allowed` turns a misspelt optional field into an
    // error instead of a silently kept default.
    bool IsObject(std::initializer_list<std::string_view> allowed) {
        if (!object_.is_object()) {
            return Fail(path_.empty() ? "the recipe must be a JSON object" : path_ + ": must be an object");
        }
        for (const auto& [key, value] : object_.items()) {
            if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
                return Fail(Path(key) + ": unknown field");
            }
        }
        return true;
    }
    bool Has(const char* key) const { return object_.contains(key); }
    // Throws when the key is missing, so check Has first.
    const json& At(const char* key) const { return object_.at(key); }
    // Joins the parent's path and the key with a dot; at the root the key stands alone, so there
    // is no leading dot.
    std::string Path(std::string_view key) const {
        return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
    }

    // A missing key is no error: `out` keeps the default it came with. SweepOf, Bool and Choice
    // treat absence the same way.
    void Number(const char* key, float min, float max, float& out) {
        if (Has(key)) {
            ReadNumber(object_.at(key), Path(key), min, max, out);
        }
    }
    /// A number, or a pair [from, to] that sweeps.
    void SweepOf(const char* key, float min, float max, Sweep& out) {
        if (!Has(key)) {
            return;
        }
        const json& value = object_.at(key);
        // [880, 220] gives from 880 and to 220, while a plain 440 sets both ends to 440. An array
        // of any other length falls through to ReadNumber, which rejects it for not being a
        // number.
        if (value.is_array() && value.size() == 2) {
            ReadNumber(value[0], Path(key) + "[0]", min, max, out.from);
            ReadNumber(value[1], Path(key) + "[1]", min, max, out.to);
            return;
        }
        ReadNumber(value, Path(key), min, max, out.from);
        out.to = out.from;
    }
    void Integer(const char* key, int min, int max, int& out) {
        // Starts from the current value, so a missing or rejected field writes the same number
        // back below.
        float value = static_cast<float>(out);
        Number(key, static_cast<float>(min), static_cast<float>(max), value);
        // 4.0 passes as 4, while 4.5 lies within the range but is refused here.
        if (Has(key) && value != std::floor(value)) {
            Fail(Path(key) + ": must be a whole number");
        }
        out = static_cast<int>(value);
    }
    void Bool(const char* key, bool& out) {
        if (!Has(key)) {
            return;
        }
        if (!object_.at(key).is_boolean()) {
            Fail(Path(key) + ": must be true or false");
            return;
        }
        out = object_.at(key).get<bool>();
    }
    template <typename Enum>
    void Choice(const char* key, std::initializer_list<std::pair<const char*, Enum>> choices, Enum& out) {
        if (!Has(key)) {
            return;
        }
        const json& value = object_.at(key);
        // Collects the names passed over, so that when nothing matches the message can list every
        // choice. A value that is not a string matches none and ends in the same message.
        std::string names;
        for (const auto& [name, choice] : choices) {
            if (value.is_string() && value.get<std::string>() == name) {
                out = choice;
                return;
            }
            names += names.empty() ? name : std::string(", ") + name;
        }
        Fail(Path(key) + ": must be one of " + names);
    }
    // Keeps an earlier message, since a later failure may only follow from the first. Returns
    // false so that a check can fail and return in one statement.
    bool Fail(const std::string& message) {
        if (error_->empty()) {
            *error_ = message;
        }
        return false;
    }
    // Covers nested readers too, because they were given the same error string; loops use it to
    // stop at the first bad element.
    bool Ok() const { return error_->empty(); }
    std::string* Error() const { return error_; }

private:
    // Both bounds are inclusive. The type is tested first, because get<double>() throws on a
    // string, an array or an object. On failure `out` is left alone.
    void ReadNumber(const json& value, const std::string& path, float min, float max, float& out) {
        if (!value.is_number() || value.get<double>() < min || value.get<double>() > max) {
            std::ostringstream message;
            message << path << ": must be a number from " << min << " to " << max;
            Fail(message.str());
            return;
        }
        out = value.get<float>();
    }

    const json& object_;
    std::string path_;
    std::string* error_;
};

void ReadEcho(Fields& parent, EchoRecipe& echo) {
    if (!parent.Has("echo")) {
        return;
    }
    Fields fields(parent.At("echo"), parent.Path("echo"), parent.Error());
    if (!fields.IsObject({"delay", "feedback", "mix"})) {
        return;
    }
    fields.Number("delay", 0.001f, 2.0f, echo.delay);
    fields.Number("feedback", 0.0f, 0.95f, echo.feedback);
    fields.Number("mix", 0.0f, 1.0f, echo.mix);
}

// Shared by vibrato and tremolo, which differ only in the limit for the depth: 12 for the first, 1
// for the second.
void ReadWobble(Fields& parent, const char* key, float maxDepth, float& rate, float& depth) {
    if (!parent.Has(key)) {
        return;
    }
    Fields fields(parent.At(key), parent.Path(key), parent.Error());
    if (!fields.IsObject({"rate", "depth"})) {
        return;
    }
    fields.Number("rate", 0.0f, 200.0f, rate);
    fields.Number("depth", 0.0f, maxDepth, depth);
}

void ReadFilter(Fields& parent, LayerRecipe& layer) {
    if (!parent.Has("filter")) {
        return;
    }
    Fields fields(parent.At("filter"), parent.Path("filter"), parent.Error());
    if (!fields.IsObject({"type", "cutoff", "resonance"})) {
        return;
    }
    // The presence of a filter object is what switches filtering on, so one without a `type` is a
    // lowpass. This has to come before Choice, which leaves the value alone when the key is
    // absent.
    layer.filter = FilterType::Lowpass;
    fields.Choice<FilterType>("type",
                              {{"lowpass", FilterType::Lowpass},
                               {"highpass", FilterType::Highpass},
                               {"bandpass", FilterType::Bandpass}},
                              layer.filter);
    fields.SweepOf("cutoff", 10.0f, 20000.0f, layer.cutoff);
    fields.Number("resonance", 0.5f, 20.0f, layer.resonance);
}

LayerRecipe ReadLayer(const json& value, const std::string& path, std::string* error) {
    LayerRecipe layer;
    Fields fields(value, path, error);
    if (!fields.IsObject({"wave", "freq", "pulseWidth", "fmRatio", "fmIndex", "vibrato", "tremolo", "start",
                          "length", "attack", "decay", "sustain", "release", "gain", "drive", "filter",
                          "seed"})) {
        return layer;
    }
    fields.Choice<Wave>("wave",
                        {{"sine", Wave::Sine},
                         {"triangle", Wave::Triangle},
                         {"saw", Wave::Saw},
                         {"square", Wave::Square},
                         {"noise", Wave::Noise}},
                        layer.wave);
    fields.SweepOf("freq", 1.0f, 20000.0f, layer.frequency);
    fields.Number("pulseWidth", 0.05f, 0.95f, layer.pulseWidth);
    fields.Number("fmRatio", 0.0f, 16.0f, layer.fmRatio);
    fields.SweepOf("fmIndex", 0.0f, 50.0f, layer.fmIndex);
    ReadWobble(fields, "vibrato", 12.0f, layer.vibratoRate, layer.vibratoDepth);
    ReadWobble(fields, "tremolo", 1.0f, layer.tremoloRate, layer.tremoloDepth);
    fields.Number("start", 0.0f, 60.0f, layer.start);
    fields.Number("length", 0.0f, 60.0f, layer.length);
    fields.Number("attack", 0.0f, 10.0f, layer.attack);
    fields.Number("decay", 0.0f, 10.0f, layer.decay);
    fields.Number("sustain", 0.0f, 1.0f, layer.sustain);
    fields.Number("release", 0.0f, 10.0f, layer.release);
    fields.Number("gain", 0.0f, 4.0f, layer.gain);
    fields.Number("drive", 0.0f, 10.0f, layer.drive);
    ReadFilter(fields, layer);
    // Integer fills an int while the layer stores an unsigned value, hence the detour. A layer
    // without a seed gets 1, and the lower bound of 0 keeps the cast from wrapping.
    int seed = 1;
    fields.Integer("seed", 0, 1 << 30, seed);
    layer.seed = static_cast<uint32_t>(seed);
    return layer;
}

// Used for a whole sound file, with an empty path, and for each instrument of a tune, where the
// path leads to messages such as `instruments.bass.layers[0].gain: ...`.
SoundRecipe ReadSound(const json& value, const std::string& path, std::string* error) {
    SoundRecipe sound;
    Fields fields(value, path, error);
    if (!fields.IsObject({"duration", "loop", "peak", "echo", "layers"})) {
        return sound;
    }
    fields.Number("duration", 0.001f, 60.0f, sound.duration);
    fields.Bool("loop", sound.loop);
    fields.Number("peak", 0.01f, 1.0f, sound.peak);
    ReadEcho(fields, sound.echo);
    // The one required field: without a layer there is nothing to play.
    if (!fields.Has("layers") || !fields.At("layers").is_array() || fields.At("layers").empty()) {
        fields.Fail(fields.Path("layers") + ": must be a list of at least one layer");
        return sound;
    }
    const json& layers = fields.At("layers");
    for (size_t i = 0; i < layers.size() && fields.Ok(); ++i) {
        sound.layers.push_back(
            ReadLayer(layers[i], fields.Path("layers") + "[" + std::to_string(i) + "]", error));
    }
    return sound;
}

/// Semitones from A4 of a note name such as C4, F#3 or Bb2.
std::optional<float> NoteSemitones(std::string_view name) {
    // Indexed by letter from A, but counted from C, because octave numbers change at C: A is 9 and
    // B is 11 semitones above the C of the same octave.
    static constexpr int kFromC[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') {
        return std::nullopt;
    }
    int semitone = kFromC[name[0] - 'A'];
    size_t at = 1;
    if (name[at] == '#' || name[at] == 'b') {
        semitone += name[at] == '#' ? 1 : -1;
        ++at;
    }
    // Exactly one digit must be left. The length is compared first, so `C#`, which ends after its
    // sharp, is refused before name[at] could read past the end.
    if (at + 1 != name.size() || name[at] < '0' || name[at] > '8') {
        return std::nullopt;
    }
    const int octave = name[at] - '0';
    // A lies 9 semitones above C, so taking 9 away makes A4 zero. C4 gives 0 + 0 - 9 = -9, and Bb2
    // gives 10 - 24 - 9 = -23.
    return static_cast<float>(semitone + 12 * (octave - 4) - 9);
}

/// Steps are words: `.` rests, `-` holds the note before, `x` plays the instrument as written, a note
/// name (or several joined by `+`, a chord) plays it; `|` between bars is for the reader only.
bool ReadSteps(const std::string& text, const std::string& path, std::vector<TrackRecipe::Step>& steps,
               std::string* error) {
    std::istringstream words(text);
    std::string word;
    while (words >> word) {
        if (word == "|") {
            continue;
        }
        if (word == "-") {
            // Searches backwards for the last step with notes, passing over the empty steps that
            // earlier holds added. `C4 - -` thus becomes a C4 of length 3 followed by two empty
            // steps.
            auto held = std::find_if(steps.rbegin(), steps.rend(),
                                     [](const auto& s) { return !s.semitones.empty(); });
            if (held == steps.rend()) {
                *error = path + ": '-' holds a note, but none comes before it";
                return false;
            }
            // Lengthen the note before appending: push_back may move the vector's storage, which
            // would leave `held` dangling. The empty step keeps one entry per grid step, so later
            // notes stay in time.
            held->length++;
            steps.push_back({});
            continue;
        }
        TrackRecipe::Step step;
        if (word != ".") {
            step.length = 1;
            std::istringstream notes(word);
            std::string note;
            // `C4+E4` puts -9 and -5 into one step. An empty name, as in `+E4`, is refused by
            // NoteSemitones.
            while (std::getline(notes, note, '+')) {
                const std::optional<float> semitones =
                    note == "x" ? std::optional<float>(0.0f) : NoteSemitones(note);
                if (!semitones) {
                    *error = path + ": '" + note +
                             "' is not a step ('.', '-', 'x' or a note such as C4, F#3, Bb2)";
                    return false;
                }
                step.semitones.push_back(*semitones);
            }
        }
        steps.push_back(step);
    }
    return true;
}

// Needs `music` with its grid and instruments already read: the instrument is looked up by name
// and the pattern length is checked against Steps().
TrackRecipe ReadTrack(const json& value, const std::string& path, const MusicRecipe& music,
                      std::string* error) {
    TrackRecipe track;
    Fields fields(value, path, error);
    if (!fields.IsObject({"instrument", "gain", "steps"})) {
        return track;
    }
    const json* instrument = fields.Has("instrument") ? &fields.At("instrument") : nullptr;
    if (!instrument || !instrument->is_string()) {
        fields.Fail(fields.Path("instrument") + ": must name one of the instruments");
        return track;
    }
    track.instrument = instrument->get<std::string>();
    if (std::none_of(music.instruments.begin(), music.instruments.end(),
                     [&](const auto& entry) { return entry.first == track.instrument; })) {
        fields.Fail(fields.Path("instrument") + ": no instrument is called '" + track.instrument + "'");
        return track;
    }
    fields.Number("gain", 0.0f, 4.0f, track.gain);
    const json* steps = fields.Has("steps") ? &fields.At("steps") : nullptr;
    // True for an empty list as well; that yields no steps and is caught by the length check at
    // the end.
    const bool lines =
        steps && steps->is_array() &&
        std::all_of(steps->begin(), steps->end(), [](const json& line) { return line.is_string(); });
    if (!steps || (!steps->is_string() && !lines)) {
        fields.Fail(fields.Path("steps") + ": must be a string of steps or a list of such strings");
        return track;
    }
    std::string text = steps->is_string() ? steps->get<std::string>() : std::string();
    for (const json& line : lines ? *steps : json::array()) {
        // The space keeps the last word of one line from running into the first word of the next.
        text += line.get<std::string>() + " ";
    }
    if (!ReadSteps(text, fields.Path("steps"), track.steps, error)) {
        return track;
    }
    // With the default grid of 4 × 4 × 4 = 64 steps, a pattern of 16 fits four times, while one of
    // 24 leaves 16 over and is refused. Testing for empty first also avoids a division by zero.
    if (track.steps.empty() || music.Steps() % static_cast<int>(track.steps.size()) != 0) {
        fields.Fail(fields.Path("steps") + ": must be " + std::to_string(music.Steps()) +
                    " steps, or a pattern that fits into them a whole number of times (it has " +
                    std::to_string(track.steps.size()) + ")");
    }
    return track;
}

MusicRecipe ReadMusic(const json& value, std::string* error) {
    MusicRecipe music;
    Fields fields(value, "", error);
    if (!fields.IsObject(
            {"bpm", "stepsPerBeat", "beatsPerBar", "bars", "peak", "echo", "instruments", "tracks"})) {
        return music;
    }
    fields.Number("bpm", 30.0f, 300.0f, music.bpm);
    fields.Integer("stepsPerBeat", 1, 8, music.stepsPerBeat);
    fields.Integer("beatsPerBar", 1, 16, music.beatsPerBar);
    fields.Integer("bars", 1, 64, music.bars);
    fields.Number("peak", 0.01f, 1.0f, music.peak);
    ReadEcho(fields, music.echo);
    if (!fields.Has("instruments") || !fields.At("instruments").is_object() ||
        fields.At("instruments").empty()) {
        fields.Fail("instruments: must be an object of named sound recipes");
        return music;
    }
    for (const auto& [name, recipe] : fields.At("instruments").items()) {
        music.instruments.emplace_back(name, ReadSound(recipe, "instruments." + name, error));
        // Stops at the first bad instrument. It also catches errors left by the fields above, so
        // tracks are never checked against a grid that failed to read.
        if (!fields.Ok()) {
            return music;
        }
    }
    const json& tracks = fields.At("tracks");  // present: it is what makes this a tune
    if (!tracks.is_array() || tracks.empty()) {
        fields.Fail("tracks: must be a list of at least one track");
        return music;
    }
    for (size_t i = 0; i < tracks.size() && fields.Ok(); ++i) {
        music.tracks.push_back(ReadTrack(tracks[i], "tracks[" + std::to_string(i) + "]", music, error));
    }
    return music;
}

}  // namespace

std::optional<RecipeReader::Recipe> RecipeReader::Read(const std::string& text, std::string* error) {
    error->clear();
    // With exceptions switched off, malformed text comes back as a discarded value instead of a
    // throw.
    const json value = json::parse(text, nullptr, false);
    if (value.is_discarded()) {
        *error = "not valid JSON";
        return std::nullopt;
    }
    Recipe recipe;
    // `tracks` alone decides the kind, so a file with both `tracks` and `layers` is read as a tune
    // and fails on `layers` as an unknown field. A root that is not an object goes to ReadSound,
    // whose IsObject reports it.
    if (value.is_object() && value.contains("tracks")) {
        recipe = ReadMusic(value, error);
    } else {
        recipe = ReadSound(value, "", error);
    }
    if (!error->empty()) {
        return std::nullopt;
    }
    return recipe;
}

}  // namespace Engine
