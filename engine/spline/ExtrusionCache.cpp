/*
 * Finds an already built mesh by the bytes of its inputs. KeyOf packs those inputs into a key,
 * Find looks the key up, and after a miss the newly built mesh is handed to Remember. The map
 * holds weak pointers, so it keeps no mesh alive; entries of released meshes stay until a sweep
 * started by Remember.
 */
#include "engine/spline/ExtrusionCache.h"

#include "engine/mesh/MeshData.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineMeshExtruder.h"

#include <algorithm>
#include <cstring>

namespace Engine {

void ExtrusionCache::Key::AddBytes(const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    bytes_.insert(bytes_.end(), bytes, bytes + size);
    // Eight bytes a round: keys hold whole profiles, and are made at every rebuild.
    size_t at = 0;
    // Twenty bytes take two rounds of eight and four single ones. The hash depends on how the
    // bytes are split between calls, so equal keys need the same sequence of Add calls.
    for (; at + sizeof(uint64_t) <= size; at += sizeof(uint64_t)) {
        uint64_t word = 0;
        std::memcpy(&word, bytes + at, sizeof(word));
        hash_ = (hash_ ^ word) * 0x100000001B3ull;
    }
    for (; at < size; ++at) {
        hash_ = (hash_ ^ bytes[at]) * 0x100000001B3ull;
    }
}

// Fields are added one by one, so padding between them stays out of the key.
ExtrusionCache::Key ExtrusionCache::KeyOf(const Spline& spline, const SplineMeshExtruder& extruder) {
    Key key;
    for (const SplinePoint& point : spline.GetPoints()) {
        key.Add(point.position);
        key.Add(point.size);
        key.Add(point.normal);
    }
    key.Add(spline.GetType());
    key.Add(spline.GetTransform());
    for (const ExtrusionChannel& channel : extruder.channels) {
        key.Add(channel.profile.positions);
        key.Add(channel.profile.normals);
        key.Add(channel.profile.uvs);
        key.Add(channel.profile.indices);
        key.Add(channel.scale);
        key.Add(channel.repeatCount);
        key.Add(channel.offset);
    }
    key.Add(extruder.clipFrom);
    key.Add(extruder.clipTo);
    key.Add(extruder.skipRanges);
    key.Add(extruder.space);
    key.Add(extruder.continueUvs);
    return key;
}

ExtrusionCache& ExtrusionCache::Instance() {
    static ExtrusionCache cache;
    return cache;
}

std::shared_ptr<MeshData> ExtrusionCache::Find(const Key& key) {
    auto [first, last] = meshes_.equal_range(key.Hash());
    for (auto it = first; it != last; ++it) {
        // Different keys can share a hash, so the bytes decide. Locking first keeps the mesh alive
        // while they are compared.
        if (std::shared_ptr<MeshData> known = it->second.mesh.lock(); known && it->second.key == key) {
            return known;
        }
    }
    return nullptr;
}

void ExtrusionCache::Remember(Key key, const std::shared_ptr<MeshData>& mesh) {
    // Read before the key is moved from.
    const uint64_t hash = key.Hash();
    meshes_.emplace(hash, Known{std::move(key), mesh});
    if (meshes_.size() >= sweepAt_) {
        ForgetReleased();
    }
}

void ExtrusionCache::ForgetReleased() {
    std::erase_if(meshes_, [](const auto& entry) { return entry.second.mesh.expired(); });
    // With 100 entries left the next sweep comes at 200, with 10 at 64, so sweeps stay rare as the
    // map grows.
    sweepAt_ = std::max<size_t>(64, 2 * meshes_.size());
}

size_t ExtrusionCache::LiveCount() const {
    size_t live = 0;
    for (const auto& [hash, known] : meshes_) {
        live += known.mesh.expired() ? 0 : 1;
    }
    return live;
}

}  // namespace Engine
