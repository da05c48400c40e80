#pragma once

#include <functional>
#include <memory>
#include <string>

namespace Engine {

class SceneObject;

/// A recipe for a scene object tree: `build` fills a fresh root (components, children, data).
/// Scene::Instantiate runs it and then wakes the whole tree, so every Awake of one instantiation
/// runs before any Start.
struct Template {
    std::string name;
    std::function<void(SceneObject& root)> build;
};

using TemplateRef = std::shared_ptr<const Template>;

inline TemplateRef MakeTemplate(std::string name, std::function<void(SceneObject&)> build) {
    return std::make_shared<const Template>(Template{std::move(name), std::move(build)});
}

}  // namespace Engine
