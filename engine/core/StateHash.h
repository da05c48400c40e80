#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {

/// A running hash of exact bit patterns, to tell whether two runs computed the very same numbers: a
/// float that differs in its last bit changes it, and so do -0 against +0 and the order of the values.
class StateHash {
public:
    void Add(uint32_t bits) {
        for (int shift = 0; shift < 32; shift += 8) {
            value_ = (value_ ^ ((bits >> shift) & 0xffU)) * PRIME;
        }
    }
    void Add(float value) {
        // memcpy rather than std::bit_cast: the browser toolchain's library lacks the latter.
        uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        Add(bits);
    }
    void Add(const glm::vec3& v) {
        Add(v.x);
        Add(v.y);
        Add(v.z);
    }
    void Add(const glm::quat& q) {
        Add(q.x);
        Add(q.y);
        Add(q.z);
        Add(q.w);
    }

    uint64_t Value() const { return value_; }
    /// The value as 16 hexadecimal digits.
    std::string Hex() const {
        static constexpr char DIGITS[] = "0123456789abcdef";
        std::string out(16, '0');
        for (int i = 0; i < 16; ++i) {
            out[static_cast<size_t>(15 - i)] = DIGITS[(value_ >> (4 * i)) & 0xfU];
        }
        return out;
    }

private:
    // 64-bit FNV-1a.
    static constexpr uint64_t OFFSET = 0xcbf29ce484222325ULL;
    static constexpr uint64_t PRIME = 0x100000001b3ULL;
    uint64_t value_ = OFFSET;
};

}  // namespace Engine
