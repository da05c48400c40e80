#pragma once

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

namespace GamePlay::Track::Content {

/// A content file problem: `field` is the path of the offending value, e.g. "objects[2].radius".
struct ContentError : std::runtime_error {
    ContentError(std::string field, const std::string& problem)
        : std::runtime_error(field + ": " + problem), field(std::move(field)) {}
    std::string field;
};

/// Reads the fields of one JSON object, naming each by its path in errors, and rejects fields that
/// nobody read (typos). Throws ContentError; the loader catches it at the file boundary.
/// Every number read is finite and within ±MAX_COORDINATE unless a narrower range is asked for, and
/// an error quotes at most a short excerpt of the value it refuses, however large or deep.
class JsonFields {
public:
    /// World units; the largest part spans a few hundred.
    static constexpr double MAX_COORDINATE = 10000.0;

    JsonFields(const nlohmann::json& value, std::string path);

    bool Has(const char* name) const { return value_.contains(name); }
    double Number(const char* name);
    double Number(const char* name, double fallback);
    /// A number within min..max (inclusive).
    double Number(const char* name, double fallback, double min, double max);
    int Int(const char* name, int fallback, int min, int max);
    bool Bool(const char* name, bool fallback);
    std::string String(const char* name);
    std::string String(const char* name, const std::string& fallback);
    glm::vec3 Vec3(const char* name);
    glm::vec3 Vec3(const char* name, glm::vec3 fallback);
    /// A vector whose components lie within min..max (inclusive).
    glm::vec3 Vec3(const char* name, float min, float max);
    glm::vec3 Vec3(const char* name, glm::vec3 fallback, float min, float max);
    glm::dvec2 Range01(const char* name);
    /// The array under `name` (empty when absent and not `required`).
    const nlohmann::json& Array(const char* name, bool required);
    JsonFields Object(const char* name);
    std::string PathOf(const char* name) const { return path_.empty() ? name : path_ + "." + name; }
    const std::string& Path() const { return path_; }

    /// Throws for every field present but never read.
    void RejectUnknown() const;

    static glm::vec3 ToVec3(const nlohmann::json& value, const std::string& path, float min = -MAX_COORDINATE,
                            float max = MAX_COORDINATE);
    static glm::dvec2 ToRange01(const nlohmann::json& value, const std::string& path);
    /// At most a line of `value`: scalars as written, arrays and objects by their first elements and
    /// two levels deep, long strings cut.
    static std::string Excerpt(const nlohmann::json& value);
    /// `text` in quotes, cut short when long.
    static std::string Quote(const std::string& text);

private:
    const nlohmann::json& Field(const char* name);

    const nlohmann::json& value_;
    std::string path_;
    std::set<std::string> read_;
};

}  // namespace GamePlay::Track::Content
