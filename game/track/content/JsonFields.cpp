/*
 * Turns the fields of one JSON object into checked C++ values and throws ContentError, naming the
 * field's path, at the first value that does not fit. The typed getters note each name in read_,
 * so RejectUnknown gives a true answer only after the last getter has run. Required values go
 * through Field, which throws when the name is absent; optional ones test Has first and return the
 * fallback. The reader holds a reference to the JSON value, so the document must outlive it and
 * whatever reference Array returns.
 */
#include "game/track/content/JsonFields.h"

#include <cmath>
#include <cstdio>

namespace GamePlay::Track::Content {
namespace {

// Array returns a reference, so its absent case needs an object that outlives the call. It is an
// array rather than null, which keeps the result type the same for callers.
const nlohmann::json& Empty() {
    static const nlohmann::json empty = nlohmann::json::array();
    return empty;
}

// A soft limit: it is tested before each element, so the last one and the closing count may run
// past it.
constexpr size_t MAX_EXCERPT = 80;
constexpr size_t MAX_QUOTED = 40;
constexpr size_t EXCERPT_ELEMENTS = 4;
constexpr int EXCERPT_DEPTH = 2;

// Integers and fractions both come out as "number", so a refused 1.5 reads "expected an integer,
// found number".
std::string TypeName(const nlohmann::json& value) {
    return value.type_name();
}

// Six significant digits: 1e308 written out in full would be three hundred.
std::string Short(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", v);
    return text;
}

std::string OutsideRange(double v, double min, double max) {
    return Short(v) + " is outside " + Short(min) + ".." + Short(max);
}

// A cut may split a UTF-8 sequence; the replacement keeps dump() from throwing on it.
std::string Dump(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Recurses into `out`, so the length limit counts text from all levels together. [1, 2, 3, 4, 5,
// 6] becomes [1, 2, 3, 4, ... (6 in all)], and [[1, [2]], 3] becomes [[1, [...]], 3] because the
// innermost array sits at depth 2.
void AppendExcerpt(const nlohmann::json& value, int depth, std::string& out) {
    if (value.is_string()) {
        out += JsonFields::Quote(value.get_ref<const std::string&>());
        return;
    }
    if (!value.is_structured()) {
        out += Dump(value);
        return;
    }
    const bool isArray = value.is_array();
    if (value.empty() || depth >= EXCERPT_DEPTH) {
        out += isArray ? (value.empty() ? "[]" : "[...]") : (value.empty() ? "{}" : "{...}");
        return;
    }
    out += isArray ? '[' : '{';
    size_t shown = 0;
    for (auto it = value.begin(); it != value.end() && shown < EXCERPT_ELEMENTS && out.size() < MAX_EXCERPT;
         ++it, ++shown) {
        out += shown == 0 ? "" : ", ";
        if (!isArray) {
            out += JsonFields::Quote(it.key()) + ": ";
        }
        AppendExcerpt(*it, depth + 1, out);
    }
    if (shown < value.size()) {
        out += ", ... (" + std::to_string(value.size()) + " in all)";
    }
    out += isArray ? ']' : '}';
}

}  // namespace

// Lengths are raw bytes, counted before escaping: a 100-byte string shows its first 40 bytes in
// quotes, then ... (100 bytes).
std::string JsonFields::Quote(const std::string& text) {
    if (text.size() <= MAX_QUOTED) {
        return Dump(text);
    }
    return Dump(text.substr(0, MAX_QUOTED)) + "... (" + std::to_string(text.size()) + " bytes)";
}

std::string JsonFields::Excerpt(const nlohmann::json& value) {
    std::string out;
    AppendExcerpt(value, 0, out);
    return out;
}

JsonFields::JsonFields(const nlohmann::json& value, std::string path)
    : value_(value), path_(std::move(path)) {
    if (!value_.is_object()) {
        throw ContentError(path_.empty() ? "(file)" : path_, "expected an object, found " + TypeName(value_));
    }
}

// The name is recorded before the lookup, and the result refers into the document rather than to a
// copy.
const nlohmann::json& JsonFields::Field(const char* name) {
    read_.insert(name);
    if (!value_.contains(name)) {
        throw ContentError(PathOf(name), "missing field");
    }
    return value_.at(name);
}

double JsonFields::Number(const char* name) {
    const nlohmann::json& v = Field(name);
    // The finite test has to be here: NaN compares false with everything and would slip through
    // the range check below.
    if (!v.is_number() || !std::isfinite(v.get<double>())) {
        throw ContentError(PathOf(name), "expected a number, found " + TypeName(v));
    }
    const double number = v.get<double>();
    if (std::abs(number) > MAX_COORDINATE) {
        throw ContentError(PathOf(name), OutsideRange(number, -MAX_COORDINATE, MAX_COORDINATE));
    }
    return number;
}

double JsonFields::Number(const char* name, double fallback) {
    read_.insert(name);
    // A field present with the value null counts as present, so it throws instead of giving the
    // fallback.
    return Has(name) ? Number(name) : fallback;
}

// The fallback is range-checked too, unlike in Int and Vec3. A field's value has already passed
// the MAX_COORDINATE check, so limits wider than that admit nothing more.
double JsonFields::Number(const char* name, double fallback, double min, double max) {
    const double v = Number(name, fallback);
    if (v < min || v > max) {
        throw ContentError(PathOf(name), OutsideRange(v, min, max));
    }
    return v;
}

int JsonFields::Int(const char* name, int fallback, int min, int max) {
    read_.insert(name);
    if (!Has(name)) {
        return fallback;
    }
    const nlohmann::json& v = Field(name);
    // Goes by how the number is written: 3 is accepted, 3.0 is parsed as floating point and
    // refused.
    if (!v.is_number_integer()) {
        throw ContentError(PathOf(name), "expected an integer, found " + TypeName(v));
    }
    // Compared as a double first: a huge unsigned value would wrap to a small signed one.
    const double d = v.get<double>();
    if (d < min || d > max) {
        throw ContentError(PathOf(name),
                           Dump(v) + " is outside " + std::to_string(min) + ".." + std::to_string(max));
    }
    return static_cast<int>(v.get<long long>());
}

bool JsonFields::Bool(const char* name, bool fallback) {
    read_.insert(name);
    if (!Has(name)) {
        return fallback;
    }
    const nlohmann::json& v = Field(name);
    if (!v.is_boolean()) {
        throw ContentError(PathOf(name), "expected true or false, found " + TypeName(v));
    }
    return v.get<bool>();
}

std::string JsonFields::String(const char* name) {
    const nlohmann::json& v = Field(name);
    if (!v.is_string()) {
        throw ContentError(PathOf(name), "expected a string, found " + TypeName(v));
    }
    return v.get<std::string>();
}

std::string JsonFields::String(const char* name, const std::string& fallback) {
    read_.insert(name);
    return Has(name) ? String(name) : fallback;
}

glm::vec3 JsonFields::ToVec3(const nlohmann::json& v, const std::string& path, float min, float max) {
    if (!v.is_array() || v.size() != 3) {
        throw ContentError(path, "expected [x, y, z], found " + Excerpt(v));
    }
    glm::vec3 out;
    for (int i = 0; i < 3; ++i) {
        // get<double> would throw the library's own exception on a non-number; the 0.0 avoids
        // that, and the type test below refuses the element with its path.
        const double component = v[i].is_number() ? v[i].get<double>() : 0.0;
        if (!v[i].is_number() || !std::isfinite(component)) {
            throw ContentError(path, "expected [x, y, z] numbers, found " + Excerpt(v));
        }
        if (component < min || component > max) {
            throw ContentError(path + "[" + std::to_string(i) + "]", OutsideRange(component, min, max));
        }
        out[i] = static_cast<float>(component);
    }
    return out;
}

// Both ends may touch the limits but not each other: [0, 1] passes, [0.2, 0.2] and [0.6, 0.4]
// throw. The condition is written as a negated whole so that NaN fails it as well.
glm::dvec2 JsonFields::ToRange01(const nlohmann::json& v, const std::string& path) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
        throw ContentError(path, "expected [from, to] numbers, found " + Excerpt(v));
    }
    const glm::dvec2 r(v[0].get<double>(), v[1].get<double>());
    if (!(r.x >= 0.0 && r.y <= 1.0 && r.x < r.y)) {
        throw ContentError(path, "expected an increasing range within 0..1, found " + Excerpt(v));
    }
    return r;
}

glm::vec3 JsonFields::Vec3(const char* name) {
    return ToVec3(Field(name), PathOf(name));
}

glm::vec3 JsonFields::Vec3(const char* name, glm::vec3 fallback) {
    read_.insert(name);
    return Has(name) ? Vec3(name) : fallback;
}

glm::vec3 JsonFields::Vec3(const char* name, float min, float max) {
    return ToVec3(Field(name), PathOf(name), min, max);
}

glm::vec3 JsonFields::Vec3(const char* name, glm::vec3 fallback, float min, float max) {
    read_.insert(name);
    return Has(name) ? Vec3(name, min, max) : fallback;
}

glm::dvec2 JsonFields::Range01(const char* name) {
    return ToRange01(Field(name), PathOf(name));
}

// Optional covers absence only: a present value of another type throws either way.
const nlohmann::json& JsonFields::Array(const char* name, bool required) {
    read_.insert(name);
    if (!required && !Has(name)) {
        return Empty();
    }
    const nlohmann::json& v = Field(name);
    if (!v.is_array()) {
        throw ContentError(PathOf(name), "expected an array, found " + TypeName(v));
    }
    return v;
}

// The child keeps its own record of names read. The parent's RejectUnknown sees just `name`, so
// the child needs its own call to catch typos inside it.
JsonFields JsonFields::Object(const char* name) {
    return JsonFields(Field(name), PathOf(name));
}

// Stops at the first unread key. Asking Has alone does not count as reading, so a field that is
// only tested for is still refused here.
void JsonFields::RejectUnknown() const {
    for (const auto& [key, value] : value_.items()) {
        if (!read_.count(key)) {
            const std::string name = key.size() > MAX_QUOTED ? Quote(key) : key;
            throw ContentError(PathOf(name.c_str()), "unknown field");
        }
    }
}

}  // namespace GamePlay::Track::Content
