#pragma once

#include <string>

namespace Engine {

/// The device's local store of named ints and strings, kept between runs.
/// A key holds one value of one type; reading it as the other type gives the fallback.
class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    /// The int stored under `key`, or `fallback` if the key is absent or holds a string.
    virtual int GetInt(const std::string& key, int fallback) const = 0;
    /// The bytes stored under `key`, unchanged, or `fallback` if the key is absent or holds an int.
    virtual std::string GetString(const std::string& key, const std::string& fallback) const = 0;
    /// Stores `value` under `key`, replacing any value of either type; kept once the call returns.
    virtual void SetInt(const std::string& key, int value) = 0;
    /// Stores `value` (any bytes, any length) under `key`; kept once the call returns.
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    /// True if `key` holds a value of either type.
    virtual bool HasKey(const std::string& key) const = 0;
};

}  // namespace Engine
