/*
 * Turns content JSON into object hierarchies that are not yet placed in a scene, and copies such
 * hierarchies. TemplateCache finds and parses a file, then ObjectBuilder builds its nodes
 * recursively; a node that names a template goes back through the cache and starts from a copy of
 * the prototype. References are queued while building and resolved only when the whole tree
 * exists. LoadContext travels through every build step, and its key holds the current path for
 * messages, so steps that extend it put it back.
 */
#include "engine/core/content_loader.h"

#include <cstdlib>
#include <utility>
#include <vector>

#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"

namespace engine {

namespace {

// One state is shared by the whole recursion, so a reference can be re-pointed to a copy made
// anywhere in the hierarchy.
struct CopyState {
  RemapTable table;
  std::vector<std::pair<Component*, const TypeInfo*>> components;
};

std::unique_ptr<SceneObject> CopyNode(World& world, const SceneObject& src, CopyState& state);

void LineAndColumn(const std::string& text, size_t byte, int& line, int& column) {
  line = 1;
  column = 1;
  for (size_t i = 0; i < byte && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
}

}  // namespace

Json ParseContentJson(const std::string& text, const std::string& source) {
  try {
    return Json::parse(text);
  } catch (const Json::parse_error& e) {
    int line, column;
    // The parser's byte position counts from 1, while LineAndColumn wants an offset from 0. The
    // test keeps a position of 0 from wrapping round to a huge unsigned value.
    LineAndColumn(text, e.byte > 0 ? e.byte - 1 : 0, line, column);
    log::Error(source + ": line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + e.what());
    return Json(Json::value_t::discarded);
  }
}

// The builder reaches into SceneObject's internals as its friend.
namespace {

void AddChildTo(SceneObject& parent, std::unique_ptr<SceneObject> child);

}  // namespace

std::unique_ptr<SceneObject> ObjectBuilder::Copy(World& world, const SceneObject& original) {
  CopyState state;
  std::unique_ptr<SceneObject> copy = CopyNode(world, original, state);
  // This second pass has to wait until CopyNode has filled the table, because a field may refer to
  // an object that is copied later than its own component. A Ref whose target has no entry in the
  // table keeps pointing at the original target.
  for (auto& [component, info] : state.components)
    for (const FieldInfo& f : info->fields)
      if (f.remap) f.remap(*component, state.table);
  return copy;
}

namespace {

std::unique_ptr<SceneObject> CopyNode(World& world, const SceneObject& src, CopyState& state) {
  std::unique_ptr<SceneObject> copy = world.NewObject(src.Name());
  copy->SetTag(src.Tag());
  copy->SetLayer(src.Layer());
  Transform& t = copy->GetTransform();
  const Transform& st = src.GetTransform();
  t.SetLocalPosition(st.LocalPosition());
  t.SetLocalRotation(st.LocalRotation());
  t.SetLocalScale(st.LocalScale());
  state.table.map[&src] = copy.get();
  for (const auto& c : src.Components()) {
    const TypeInfo* info = c->Type();
    // A component that cannot be created is logged and left out; the rest of the object is still
    // copied.
    if (!info || !info->create) {
      log::Error("scene: cannot copy component " + std::string(c->TypeName()) + " of \"" + src.Name() + "\"");
      continue;
    }
    std::unique_ptr<Component> n = TypeRegistry::Create(*info);
    // After this, references in the new component still point into the original hierarchy, until
    // Copy runs its remap pass.
    for (const FieldInfo& f : info->fields) f.copy(*n, *c);
    n->SetEnabled(c->Enabled());
    // Taken before ownership moves to the object. The component stays at the same heap address, so
    // the table and the list may keep the raw pointer.
    Component* raw = n.get();
    state.table.map[c.get()] = raw;
    state.components.emplace_back(raw, info);
    copy->AddComponentUnplaced(std::move(n));
  }
  for (SceneObject* child : src.Children()) AddChildTo(*copy, CopyNode(world, *child, state));
  copy->SetActiveUnplaced(src.ActiveSelf());
  return copy;
}

void AddChildTo(SceneObject& parent, std::unique_ptr<SceneObject> child) { parent.AdoptUnplaced(std::move(child)); }

// A key that is absent leaves the current value alone, so an instance keeps the transform of its
// template.
bool ReadTransform(const Json& node, SceneObject& obj, LoadContext& ctx) {
  Transform& t = obj.GetTransform();
  std::string base = ctx.key;
  if (auto it = node.find("position"); it != node.end()) {
    // Starting from the current position lets a two-number list keep z: with (1, 2, 3) in place,
    // [5, 6] gives (5, 6, 3).
    Vector3 p = t.LocalPosition();
    ctx.key = base + ": position";
    if (FieldCodec<Vector3>::Read(*it, p, ctx)) t.SetLocalPosition(p);
  }
  if (auto it = node.find("rotation"); it != node.end()) {
    Quaternion q;
    ctx.key = base + ": rotation";
    if (FieldCodec<Quaternion>::Read(*it, q, ctx)) t.SetLocalRotation(q);
  }
  if (auto it = node.find("scale"); it != node.end()) {
    Vector3 s = t.LocalScale();
    ctx.key = base + ": scale";
    // A single number scales evenly: 2 becomes (2, 2, 2).
    if (it->is_number()) s = Vector3::One() * it->get<float>();
    else if (!FieldCodec<Vector3>::Read(*it, s, ctx)) s = t.LocalScale();
    t.SetLocalScale(s);
  }
  ctx.key = base;
  return true;
}

void ReadFields(Component& c, const TypeInfo& info, const Json& fields, LoadContext& ctx) {
  std::string base = ctx.key;
  for (auto& [key, value] : fields.items()) {
    // ReadComponents handles these two keys itself; without this test they would be reported as
    // unknown fields.
    if (key == "type" || key == "enabled") continue;
    const FieldInfo* f = info.FindField(key);
    ctx.key = base + ": " + info.name + "." + key;
    if (!f) {
      log::Warning(ctx.source + ": " + ctx.key + ": no such field");
      continue;
    }
    f->read(c, value, ctx);
  }
  ctx.key = base;
}

// "[path/to/child:]Type[n]": the n-th (from 0; the first without [n]) component of that type
// on the object at the path below obj (obj itself without a path).
Component* FindOverridden(SceneObject& obj, const std::string& key) {
  // For "Arms/GunCamera:Camera[1]" the holder is the object at "Arms/GunCamera" and the type
  // starts as "Camera[1]". The bracket is at 6 of 9 characters, so one character, "1", is cut out
  // as the index and the type shrinks to "Camera".
  const size_t colon = key.rfind(':');
  SceneObject* holder = colon == std::string::npos ? &obj : obj.Find(key.substr(0, colon));
  if (!holder) return nullptr;
  std::string type = colon == std::string::npos ? key : key.substr(colon + 1);
  long index = 0;
  if (const size_t open = type.find('['); open != std::string::npos && type.ends_with(']')) {
    const std::string number = type.substr(open + 1, type.size() - open - 2);
    char* end = nullptr;
    index = std::strtol(number.c_str(), &end, 10);
    // An empty, non-numeric or negative index finds nothing, and ReadOverrides then logs the key.
    if (number.empty() || *end != '\0' || index < 0) return nullptr;
    type.resize(open);
  }
  // The index drops only when the type matches, since && stops before it otherwise. With index 1,
  // the first match lowers it to 0 and the second is returned.
  for (const auto& c : holder->Components())
    if (c->TypeName() == type && index-- == 0) return c.get();
  return nullptr;
}

void ReadOverrides(SceneObject& obj, const Json& overrides, LoadContext& ctx) {
  for (auto& [key, fields] : overrides.items()) {
    Component* target = FindOverridden(obj, key);
    if (!target || !fields.is_object()) {
      log::Warning(ctx.source + ": " + ctx.key + ": fields: no component " + key + " to override");
      continue;
    }
    ReadFields(*target, *target->Type(), fields, ctx);
  }
}

void ReadHeader(const Json& node, SceneObject& obj, LoadContext& ctx) {
  if (auto it = node.find("name"); it != node.end() && it->is_string()) obj.SetName(it->get<std::string>());
  if (auto it = node.find("tag"); it != node.end() && it->is_string()) obj.SetTag(it->get<std::string>());
  if (auto it = node.find("layer"); it != node.end()) {
    // A value that is neither a whole number nor a string becomes -1, which the range check below
    // turns into a warning; the object then keeps its layer.
    const int layer = it->is_number_integer() ? it->get<int>()
                      : it->is_string()       ? layers::NameToLayer(it->get<std::string>())
                                              : -1;
    if (layer >= 0 && layer < 32) obj.SetLayer(layer);
    else log::Warning(ctx.source + ": " + ctx.key + ": layer: expected a layer number 0..31 or a known layer name");
  }
}

}  // namespace

// The order matters: overrides and "active" come after the children, so an override's path can
// also reach a child that this node has just added.
std::unique_ptr<SceneObject> ObjectBuilder::Build(World& world, const Json& node, LoadContext& ctx) {
  const std::string parentKey = ctx.key;
  std::unique_ptr<SceneObject> obj = BuildNode(world, node, ctx);
  if (!obj) return nullptr;
  BuildChildren(world, node, *obj, ctx);
  FinishNode(node, *obj, ctx);
  ctx.key = parentKey;
  return obj;
}

std::unique_ptr<SceneObject> ObjectBuilder::BuildNode(World& world, const Json& node, LoadContext& ctx) {
  if (!node.is_object()) {
    log::Error(ctx.source + ": " + ctx.key + ": expected an object node {\"name\": ...}");
    return nullptr;
  }
  std::unique_ptr<SceneObject> obj;
  bool model = false;
  if (auto it = node.find("template"); it != node.end() && it->is_string()) {
    const SceneObject* proto = world.Templates().Get(it->get<std::string>());
    // A template that fails to load still yields a plain object named after the path, so the
    // node's own components and children are not lost.
    obj = proto ? Copy(world, *proto) : world.NewObject(it->get<std::string>());
    // The proto test is needed because a registered source marks its entry even when the build
    // returned null.
    model = proto && world.Templates().FromSource(it->get<std::string>());
  } else {
    obj = world.NewObject("GameObject");
  }
  std::string parentKey = ctx.key;
  ReadHeader(node, *obj, ctx);
  // ReadHeader has already turned a layer name into a number, so the object's own layer is what
  // gets spread.
  if (model && node.contains("layer")) obj->SetLayerRecursively(obj->Layer());
  // Comes after ReadHeader, which may rename the object. Under "Arms", a node named "Gun" gets the
  // key "Arms/Gun".
  ctx.key = parentKey.empty() ? obj->Name() : parentKey + "/" + obj->Name();
  ReadTransform(node, *obj, ctx);
  ReadComponents(node, *obj, ctx);
  return obj;
}

void ObjectBuilder::ReadComponents(const Json& node, SceneObject& obj, LoadContext& ctx) {
  auto it = node.find("components");
  if (it == node.end()) return;
  if (!it->is_array()) {
    log::Warning(ctx.source + ": " + ctx.key + ": components: expected a list");
    return;
  }
  for (const Json& cj : *it) {
    const Json* type = cj.is_object() && cj.contains("type") ? &cj["type"] : nullptr;
    const TypeInfo* info = type && type->is_string() ? TypeRegistry::Find(type->get<std::string>()) : nullptr;
    if (!info || !info->create) {
      log::Error(ctx.source + ": " + ctx.key + ": unknown component type " + (type ? type->dump() : "(none)"));
      continue;
    }
    std::unique_ptr<Component> c = TypeRegistry::Create(*info);
    // The component is not awake yet, so this only stores the flag and calls nothing.
    if (auto en = cj.find("enabled"); en != cj.end() && en->is_boolean()) c->SetEnabled(en->get<bool>());
    // Field values sit beside "type" in the same JSON object. A Ref field queues its own address
    // for later, so the component must stay alive and in place until the deferred references are
    // resolved.
    ReadFields(*c, *info, cj, ctx);
    obj.AddComponentUnplaced(std::move(c));
  }
}

// The result points into node and must not outlive it.
const Json* ObjectBuilder::ChildrenOf(const Json& node, const LoadContext& ctx) {
  auto it = node.find("children");
  if (it == node.end()) return nullptr;
  if (it->is_array()) return &*it;
  log::Warning(ctx.source + ": " + ctx.key + ": children: expected a list");
  return nullptr;
}

void ObjectBuilder::BuildChildren(World& world, const Json& node, SceneObject& obj, LoadContext& ctx) {
  if (const Json* children = ChildrenOf(node, ctx))
    for (const Json& childNode : *children) {
      // Entries are applied in list order, so an edit can reach a sibling added before it, but not
      // one that follows.
      if (IsEdit(childNode)) EditDescendant(world, childNode, obj, ctx);
      else if (auto child = Build(world, childNode, ctx)) AddChildTo(obj, std::move(child));
    }
}

bool ObjectBuilder::IsEdit(const Json& node) { return node.is_object() && node.contains("path"); }

// The target keeps its name, tag and layer, as ReadHeader is not called here. Listed components
// are added to those it already has.
void ObjectBuilder::EditDescendant(World& world, const Json& node, SceneObject& obj, LoadContext& ctx) {
  const Json& path = node["path"];
  SceneObject* target = path.is_string() ? obj.Find(path.get<std::string>()) : nullptr;
  if (!target) {
    log::Warning(ctx.source + ": " + ctx.key + ": children: no object at path " + path.dump() + " to edit");
    return;
  }
  const std::string parentKey = ctx.key;
  ctx.key += "/" + path.get<std::string>();
  ReadTransform(node, *target, ctx);
  ReadComponents(node, *target, ctx);
  BuildChildren(world, node, *target, ctx);
  FinishNode(node, *target, ctx);
  ctx.key = parentKey;
}

void ObjectBuilder::FinishNode(const Json& node, SceneObject& obj, LoadContext& ctx) {
  if (auto it = node.find("fields"); it != node.end() && it->is_object()) ReadOverrides(obj, *it, ctx);
  if (auto it = node.find("active"); it != node.end() && it->is_boolean()) obj.SetActiveUnplaced(it->get<bool>());
}

// Each template file has its own context, so a nested template's references are resolved against
// its own root before it is copied into the outer one.
std::unique_ptr<SceneObject> ObjectBuilder::BuildTemplate(World& world, const Json& doc, const std::string& source) {
  LoadContext ctx;
  ctx.source = source;
  std::unique_ptr<SceneObject> root = Build(world, doc, ctx);
  if (!root) return nullptr;
  // Must be set before the loop, since Resolve finds nothing without a root.
  ctx.root = root.get();
  for (auto& resolve : ctx.deferred) resolve(ctx);
  return root;
}

namespace {

std::vector<std::pair<std::string, TemplateBuilder>>& TemplateSources() {
  // Created on first use, so a registration made during static initialisation finds a live list.
  static std::vector<std::pair<std::string, TemplateBuilder>> sources;
  return sources;
}

}  // namespace

// Load tries extensions in the order they were registered, and the first with a matching file
// wins.
void RegisterTemplateSource(std::string extension, TemplateBuilder build) {
  TemplateSources().emplace_back(std::move(extension), std::move(build));
}

// Defined here because destroying the cached roots needs the complete SceneObject type, which the
// header only declares.
TemplateCache::~TemplateCache() = default;

// The cache keeps ownership, and the pointer holds until Clear or the cache's destruction. Paths
// are compared as written, so two spellings of one path are loaded separately.
const SceneObject* TemplateCache::Get(std::string_view path) {
  std::string key(path);
  if (auto it = templates_.find(key); it != templates_.end()) return it->second.root.get();
  // Missing or broken templates are remembered as null so the error shows once.
  return (templates_[key] = Load(key)).root.get();
}

// Loads nothing: a path that Get has not seen gives false, so BuildNode calls Get first.
bool TemplateCache::FromSource(std::string_view path) const {
  auto it = templates_.find(std::string(path));
  return it != templates_.end() && it->second.fromSource;
}

// JSON files take precedence over registered sources. Once a JSON file is found, a fault in it
// ends the search with a null root, and no other extension is tried.
TemplateCache::Entry TemplateCache::Load(const std::string& key) {
  Entry entry;
  size_t slash = key.rfind('/');
  // "Prefabs/Weapons/SR01" gives "SR01".
  const std::string leaf = slash == std::string::npos ? key : key.substr(slash + 1);
  if (auto file = resources::Find(key, {".json", ".prefab"})) {
    if (auto text = resources::ReadFile(*file)) {
      Json doc = ParseContentJson(*text, file->string());
      if (!doc.is_discarded()) entry.root = ObjectBuilder::BuildTemplate(world_, doc, file->string());
      // The file name is only a fallback for a JSON root without its own "name"; roots from
      // registered sources take it regardless.
      if (entry.root && !doc.contains("name")) entry.root->SetName(leaf);
    }
    return entry;
  }
  for (const auto& [extension, build] : TemplateSources()) {
    auto file = resources::Find(key, {extension});
    if (!file) continue;
    entry.root = build(world_, *file);
    entry.fromSource = true;
    if (entry.root) entry.root->SetName(leaf);
    return entry;
  }
  log::Error("template: missing \"" + key + "\"");
  return entry;
}

// Every pointer handed out by Get dangles after this. Remembered failures go too, so the next Get
// looks for the file again.
void TemplateCache::Clear() { templates_.clear(); }

}  // namespace engine
