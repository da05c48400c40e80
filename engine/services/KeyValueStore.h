#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Engine {

/// A value the store keeps: an int or a string of any bytes.
using StoredValue = std::variant<int, std::string>;
/// Keys with the values to store under them, written together.
using StoredValues = std::vector<std::pair<std::string, StoredValue>>;

/// The device's local store of named ints and strings, kept between runs.
/// A key holds one value of one type; reading it as the other type gives the fallback.
class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    /// The int stored under `key`, or `fallback` if the key is absent or holds a string.
    virtual int GetInt(const std::string& key, int fallback) const = 0;
    /// The bytes stored under `key`, unchanged, or `fallback` if the key is absent or holds an int.
    virtual std::string GetString(const std::string& key, const std::string& fallback) const = 0;
    /// Stores every value of `values` (replacing any value of either type) as one write: after a crash
    /// or a failed write either all of them are kept or none. True once they are kept.
    virtual bool SetAll(const StoredValues& values) = 0;
    /// True if `key` holds a value of either type.
    virtual bool HasKey(const std::string& key) const = 0;
    /// False while writes do not last: the last one failed, or the data lives in memory for this run.
    virtual bool CanSave() const = 0;

    bool SetInt(const std::string& key, int value) { return SetAll({{key, value}}); }
    bool SetString(const std::string& key, const std::string& value) { return SetAll({{key, value}}); }
};

}  // namespace Engine
