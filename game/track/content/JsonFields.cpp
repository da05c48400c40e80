#include "game/track/content/JsonFields.h"

#include <cmath>

namespace GamePlay::Track::Content {
namespace {

const nlohmann::json& Empty() {
    static const nlohmann::json empty = nlohmann::json::array();
    return empty;
}

std::string TypeName(const nlohmann::json& value) {
    return value.type_name();
}

}  // namespace

JsonFields::JsonFields(const nlohmann::json& value, std::string path)
    : value_(value), path_(std::move(path)) {
    if (!value_.is_object()) {
        throw ContentError(path_.empty() ? "(file)" : path_, "expected an object, found " + TypeName(value_));
    }
}

const nlohmann::json& JsonFields::Field(const char* name) {
    read_.insert(name);
    if (!value_.contains(name)) {
        throw ContentError(PathOf(name), "missing field");
    }
    return value_.at(name);
}

double JsonFields::Number(const char* name) {
    const nlohmann::json& v = Field(name);
    if (!v.is_number() || !std::isfinite(v.get<double>())) {
        throw ContentError(PathOf(name), "expected a number, found " + TypeName(v));
    }
    return v.get<double>();
}

double JsonFields::Number(const char* name, double fallback) {
    read_.insert(name);
    return Has(name) ? Number(name) : fallback;
}

double JsonFields::Number(const char* name, double fallback, double min, double max) {
    const double v = Number(name, fallback);
    if (v < min || v > max) {
        throw ContentError(PathOf(name), std::to_string(v) + " is outside " + std::to_string(min) + ".." +
                                             std::to_string(max));
    }
    return v;
}

int JsonFields::Int(const char* name, int fallback, int min, int max) {
    read_.insert(name);
    if (!Has(name)) {
        return fallback;
    }
    const nlohmann::json& v = Field(name);
    if (!v.is_number_integer()) {
        throw ContentError(PathOf(name), "expected an integer, found " + TypeName(v));
    }
    const auto i = v.get<long long>();
    if (i < min || i > max) {
        throw ContentError(PathOf(name), std::to_string(i) + " is outside " + std::to_string(min) + ".." +
                                             std::to_string(max));
    }
    return static_cast<int>(i);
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

glm::vec3 JsonFields::ToVec3(const nlohmann::json& v, const std::string& path) {
    if (!v.is_array() || v.size() != 3) {
        throw ContentError(path, "expected [x, y, z], found " + v.dump());
    }
    glm::vec3 out;
    for (int i = 0; i < 3; ++i) {
        if (!v[i].is_number()) {
            throw ContentError(path, "expected [x, y, z] numbers, found " + v.dump());
        }
        out[i] = v[i].get<float>();
    }
    return out;
}

glm::dvec2 JsonFields::ToRange01(const nlohmann::json& v, const std::string& path) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
        throw ContentError(path, "expected [from, to] numbers, found " + v.dump());
    }
    const glm::dvec2 r(v[0].get<double>(), v[1].get<double>());
    if (!(r.x >= 0.0 && r.y <= 1.0 && r.x < r.y)) {
        throw ContentError(path, "expected an increasing range within 0..1, found " + v.dump());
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

glm::dvec2 JsonFields::Range01(const char* name) {
    return ToRange01(Field(name), PathOf(name));
}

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

JsonFields JsonFields::Object(const char* name) {
    return JsonFields(Field(name), PathOf(name));
}

void JsonFields::RejectUnknown() const {
    for (const auto& [key, value] : value_.items()) {
        if (!read_.count(key)) {
            throw ContentError(PathOf(key.c_str()), "unknown field");
        }
    }
}

}  // namespace GamePlay::Track::Content
