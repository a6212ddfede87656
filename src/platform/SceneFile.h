#pragma once
// Scene and template files: JSON with comments. Errors name the file, the line, the object path and
// the field; the rest of the file still loads.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/EngineService.h"

namespace fps {

class World;
class SceneObject;

/// A parsed file, ready to be built any number of times.
struct SceneDocument;

/// Parses text; on a syntax error returns null and sets error to "file:line: message".
std::shared_ptr<SceneDocument> parseSceneDocument(const std::string& file, std::string text, std::string& error);
/// Reads and parses a file.
std::shared_ptr<SceneDocument> readSceneDocument(const std::string& path, std::string& error);

/// Objects one build may make: a scene load, or one instantiate, with every template inside it.
/// Far above any shipped scene; what lies past it is not built and the build says where it stopped.
constexpr size_t kDefaultSceneObjectLimit = 200000;
size_t sceneObjectLimit();
/// For tests and tools; applies to builds that start after the call.
void setSceneObjectLimit(size_t limit);

/// Builds every root object of the document quietly, in file order, under parent (or as roots).
/// Errors go to the world's log. Returns the built roots.
std::vector<SceneObject*> buildSceneDocument(World& world, const SceneDocument& doc, SceneObject* parent);
/// The document's "settings" block.
SceneSettings sceneDocumentSettings(World& world, const SceneDocument& doc);
/// Root pose of a template document (its first object).
void sceneDocumentRootPose(const SceneDocument& doc, float pos[3], float euler[3]);

}  // namespace fps
