/*
 * Keeps each mesh in a vertex array with its own vertex and index buffers, addressed by an id that
 * is the slot's index plus one. That leaves 0 free to mean "no id yet", which makes Upload pick a
 * released id or append a slot. Upload creates the GL objects when the slot has none and then
 * replaces the contents, while Bind points the per-instance attributes at the caller's buffer just
 * before a draw.
 */
#include "engine/render/GlMeshStore.h"

#include <cstddef>

#include "engine/mesh/MeshData.h"
#include "engine/render/MeshInstance.h"

namespace Engine {
namespace {
// Three for position, three for the normal, two for the uv; the offsets 3 and 6 in Create and the
// writes in Upload have to agree with this.
constexpr int kFloatsPerVertex = 8;
/// The instance's model matrix takes four attribute locations from here, its colour the next.
constexpr GLuint kModelAttribute = 3;
constexpr GLuint kColorAttribute = kModelAttribute + 4;
}  // namespace

GlMeshStore::~GlMeshStore() {
    for (Buffers& buffers : slots_) {
        Destroy(buffers);
    }
}

GlMeshStore::Buffers GlMeshStore::Create() {
    Buffers b;
    gl_.GenVertexArrays(1, &b.vao);
    gl_.GenBuffers(1, &b.vbo);
    gl_.GenBuffers(1, &b.ebo);
    gl_.BindVertexArray(b.vao);
    gl_.BindBuffer(GL_ARRAY_BUFFER, b.vbo);
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ebo);
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    gl_.EnableVertexAttribArray(0);
    gl_.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    gl_.EnableVertexAttribArray(1);
    gl_.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    gl_.EnableVertexAttribArray(2);
    gl_.VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    // Locations 3 to 7 advance once per instance instead of once per vertex. Their pointers are
    // left to Bind, because they depend on the instance buffer and the first instance.
    for (GLuint a = kModelAttribute; a <= kColorAttribute; ++a) {
        gl_.EnableVertexAttribArray(a);
        gl_.VertexAttribDivisor(a, 1);
    }
    // The index buffer binding is part of the vertex array's state, so it is left bound here;
    // binding the vertex array later brings it back, which Upload relies on when it fills the
    // index buffer.
    gl_.BindVertexArray(0);
    return b;
}

void GlMeshStore::Destroy(Buffers& b) {
    if (b.vao != 0) {
        gl_.DeleteVertexArrays(1, &b.vao);
        gl_.DeleteBuffers(1, &b.vbo);
        gl_.DeleteBuffers(1, &b.ebo);
    }
    b = Buffers{};
}

uint32_t GlMeshStore::Upload(const MeshData& mesh, uint32_t id) {
    if (id == 0) {
        if (!freeIds_.empty()) {
            id = freeIds_.back();
            freeIds_.pop_back();
        } else {
            slots_.emplace_back();
            id = static_cast<uint32_t>(slots_.size());
        }
    }
    Buffers& b = slots_[id - 1];
    if (b.vao == 0) {
        b = Create();
    }
    const size_t n = mesh.positions.size();
    // An attribute whose count differs from the positions is treated as absent as a whole: normals
    // then point up and uvs are zero.
    const bool hasNormals = mesh.normals.size() == n;
    const bool hasUvs = mesh.uvs.size() == n;
    vertices_.resize(n * kFloatsPerVertex);
    for (size_t i = 0; i < n; ++i) {
        float* v = &vertices_[i * kFloatsPerVertex];
        const glm::vec3& p = mesh.positions[i];
        const glm::vec3 normal = hasNormals ? mesh.normals[i] : glm::vec3(0, 1, 0);
        const glm::vec2 uv = hasUvs ? mesh.uvs[i] : glm::vec2(0);
        v[0] = p.x, v[1] = p.y, v[2] = p.z;
        v[3] = normal.x, v[4] = normal.y, v[5] = normal.z;
        v[6] = uv.x, v[7] = uv.y;
    }
    gl_.BindVertexArray(b.vao);
    gl_.BindBuffer(GL_ARRAY_BUFFER, b.vbo);
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)),
                   vertices_.data(), GL_STATIC_DRAW);
    gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                   mesh.indices.data(), GL_STATIC_DRAW);
    gl_.BindVertexArray(0);
    return id;
}

void GlMeshStore::Release(uint32_t id) {
    if (id == 0 || id > slots_.size()) {
        return;
    }
    Destroy(slots_[id - 1]);
    freeIds_.push_back(id);
}

void GlMeshStore::Bind(uint32_t id, GLuint instances, size_t first) const {
    gl_.BindVertexArray(slots_[id - 1].vao);
    gl_.BindBuffer(GL_ARRAY_BUFFER, instances);
    const auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
    // Core 3.3 and GLES 3.0 have no draw call that takes a first instance, so the start is built
    // into the attribute offsets: with `first` = 10 they begin ten MeshInstance sizes into the
    // buffer.
    const size_t base = first * sizeof(MeshInstance);
    for (GLuint column = 0; column < 4; ++column) {
        gl_.VertexAttribPointer(
            kModelAttribute + column, 4, GL_FLOAT, GL_FALSE, stride,
            reinterpret_cast<void*>(base + offsetof(MeshInstance, model) + column * sizeof(glm::vec4)));
    }
    gl_.VertexAttribPointer(kColorAttribute, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(base + offsetof(MeshInstance, color)));
}

}  // namespace Engine
