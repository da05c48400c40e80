#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace Engine {

struct MeshData;
class Spline;
struct SplineMeshExtruder;

/// Extruded meshes by the content they were built from, shared by every user while any of them holds
/// one: a track rebuilt from the same parts finds its road meshes here instead of bending them again.
/// A shared mesh must not be changed in place; give the user a copy first.
class ExtrusionCache {
public:
    /// The bytes a mesh was built from, compared bit for bit: equal keys build equal meshes.
    class Key {
    public:
        /// `T` must have no padding, whose bytes are undefined.
        template <class T>
        void Add(const T& value) {
            static_assert(std::is_trivially_copyable_v<T>);
            AddBytes(&value, sizeof(T));
        }
        template <class T>
        void Add(const std::vector<T>& values) {
            Add(values.size());
            AddBytes(values.data(), values.size() * sizeof(T));
        }
        uint64_t Hash() const { return hash_; }
        bool operator==(const Key& other) const { return hash_ == other.hash_ && bytes_ == other.bytes_; }

    private:
        void AddBytes(const void* data, size_t size);

        std::vector<unsigned char> bytes_;
        uint64_t hash_ = 0xCBF29CE484222325ull;
    };

    /// Everything of `spline` (points, type, placement) and `extruder` that its Build reads.
    static Key KeyOf(const Spline& spline, const SplineMeshExtruder& extruder);

    /// The live mesh remembered under `key`, or null.
    std::shared_ptr<MeshData> Find(const Key& key);
    /// Remembers `mesh` under `key` until its last user lets go.
    void Remember(Key key, const std::shared_ptr<MeshData>& mesh);
    /// Meshes still held by some user.
    size_t LiveCount() const;

    /// The one cache of the process. Not locked, as meshes are only built on the game's thread.
    static ExtrusionCache& Instance();

private:
    struct Known {
        Key key;
        std::weak_ptr<MeshData> mesh;
    };
    void ForgetReleased();

    std::unordered_multimap<uint64_t, Known> meshes_;
    size_t sweepAt_ = 64;
};

}  // namespace Engine
