/*
 * Holds the table of named shaders and the global keyword set, and turns shader sources into GL
 * programs when they are first needed. Creating or registering a shader only stores text, so it
 * works without a GL context. Program() does the compiling, and again after the keyword set
 * changes, which it notices by comparing version numbers. Building also lists the uniforms a
 * material can feed, so Program() or Effective() must run before Params() and Location() are of
 * use.
 */
#include "engine/render/shader.h"

#include <mutex>
#include <set>

#include "engine/core/log.h"
#include "engine/render/detail/gl.h"
#include "engine/render/detail/shader_sources.h"

namespace engine::render {

namespace {

struct Library {
  std::mutex mutex;
  std::unordered_map<std::string, std::shared_ptr<Shader>> shaders;
  std::set<std::string, std::less<>> keywords;
  // Shaders start at version 0, so this starts at 1 and no unbuilt shader looks up to date.
  uint64_t keywordVersion = 1;

  Library() {
    using namespace sources;
    auto add = [this](const char* name, const std::string& fragment, RenderState state = {},
                      const char* vertex = kVertex) {
      shaders[name] = std::make_shared<Shader>(name, vertex, fragment, state);
    };
    add("Unlit", kUnlit);
    add("Lit", kLit);
    add("Standard", kStandard);
    add("Standard Double-Sided", kStandard, {.cullBack = false});
    // The define lands after the prelude's #version line and ahead of the shared source, so one
    // text serves both variants.
    add("Standard Cutout", std::string("#define STANDARD_CUTOUT 1\n") + kStandard,
        {.cullBack = false, .castsShadows = false});
    add("Standard Transparent", kStandard, {.blend = true, .depthWrite = false, .cullBack = false});
    add("Terrain", kTerrain);
    add("Grass", kGrass, {.cullBack = false, .castsShadows = false}, kInstancedVertex);
    add("toutie", kToutie);
    add("NightVision", kNightVision);
    add("Transparent", kUnlit, {.blend = true, .depthWrite = false, .cullBack = false});
    add("Particles", kParticles, {.blend = true, .depthWrite = false, .cullBack = false});
  }
};

Library& Lib() {
  static Library library;
  return library;
}

GLuint Compile(GLenum stage, const std::string& source, const std::string& name) {
  GLuint s = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (ok) return s;
  char info[2048] = {};
  glGetShaderInfoLog(s, sizeof info, nullptr, info);
  log::Error("render: shader \"" + name + "\" failed to compile, drawing it unlit (" + info + ")");
  glDeleteShader(s);
  return 0;
}

// GLSL wants #version before anything else, so this goes in front of each stage's source, and the
// sources must not carry a #version of their own.
std::string Prelude() {
  std::string out = "#version 330 core\n";
  for (const std::string& k : Lib().keywords) out += "#define " + k + " 1\n";
  return out;
}

}  // namespace

Shader::Shader(std::string name, std::string vertexSource, std::string fragmentSource, RenderState state)
    : name_(std::move(name)),
      vertex_(std::move(vertexSource)),
      fragment_(std::move(fragmentSource)),
      state_(state),
      fogged_(fragment_.find("ApplyFog(") != std::string::npos) {}

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
  Library& lib = Lib();
  std::lock_guard lock(lib.mutex);
  auto it = lib.shaders.find(std::string(name));
  if (it != lib.shaders.end()) return it->second;
  log::Error("render: no shader named \"" + std::string(name) + "\"");
  return nullptr;
}

std::shared_ptr<Shader> Shader::Register(std::string name, std::string vertexSource,
                                         std::string fragmentSource, RenderState state) {
  // The name is copied, not moved, because it is the table key below. Holders of a replaced shader
  // keep the old one; only later Find calls see the new.
  auto shader = std::make_shared<Shader>(name, std::move(vertexSource), std::move(fragmentSource), state);
  Library& lib = Lib();
  std::lock_guard lock(lib.mutex);
  lib.shaders[name] = shader;
  return shader;
}

void Shader::EnableKeyword(std::string_view keyword) {
  // The version moves only when the set really changes, so enabling a keyword twice costs no
  // recompiling. From version 1, a first "INSTANCING_ON" gives 2, and programs built at 1 are
  // rebuilt at their next use.
  if (Lib().keywords.emplace(keyword).second) ++Lib().keywordVersion;
}

void Shader::DisableKeyword(std::string_view keyword) {
  auto it = Lib().keywords.find(keyword);
  if (it == Lib().keywords.end()) return;
  Lib().keywords.erase(it);
  ++Lib().keywordVersion;
}

bool Shader::IsKeywordEnabled(std::string_view keyword) { return Lib().keywords.contains(keyword); }

// Program() is called first so that a failure shows now rather than in the middle of drawing. The
// fallback is not checked in turn: if "Unlit" failed as well, its Program() is 0.
const Shader& Shader::Effective() const {
  if (!failed_) {
    Program();
    if (!failed_) return *this;
  }
  static const std::shared_ptr<Shader> unlit = Find("Unlit");
  return unlit.get() == this ? *this : *unlit;
}

unsigned Shader::Program() const {
  if (failed_) return 0;
  if (program_.Live() && keywordVersion_ == Lib().keywordVersion) return program_.id;
  // A missing context is not a failure: failed_ stays false and a later call tries again. A failed
  // build, by contrast, is final, even if the keywords change.
  if (!gl::HasContext()) return 0;
  if (program_.Live()) glDeleteProgram(program_.id);
  program_ = {};
  // Locations and params belong to the old program and may differ in the new one.
  locations_.clear();
  params_.clear();
  keywordVersion_ = Lib().keywordVersion;
  if (!Build()) failed_ = true;
  return program_.id;
}

bool Shader::Build() const {
  const std::string prelude = Prelude();
  // Both stages are compiled before either is checked, so errors in both reach the log in one go.
  GLuint vs = Compile(GL_VERTEX_SHADER, prelude + vertex_, name_);
  GLuint fs = Compile(GL_FRAGMENT_SHADER, prelude + fragment_, name_);
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return false;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Attached shaders are only marked for deletion here; GL frees them along with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char info[2048] = {};
    glGetProgramInfoLog(program, sizeof info, nullptr, info);
    log::Error("render: shader \"" + name_ + "\" failed to link, drawing it unlit (" + info + ")");
    glDeleteProgram(program);
    return false;
  }
  // Set before ReadParams, which works on program_.
  program_ = {program, gl::Generation()};
  ReadParams();
  return true;
}

void Shader::ReadParams() const {
  GLint count = 0;
  glGetProgramiv(program_.id, GL_ACTIVE_UNIFORMS, &count);
  // Programs build lazily, in the middle of a pass: the one in use is put back afterwards.
  GLint previous = 0;
  glGetIntegerv(GL_CURRENT_PROGRAM, &previous);
  glUseProgram(program_.id);
  int unit = 0;
  for (GLint i = 0; i < count; ++i) {
    char name[128] = {};
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(program_.id, i, sizeof name, nullptr, &size, &type, name);
    // Uniforms without the leading underscore are not the material's to set and are left out of
    // the list.
    if (name[0] != '_') continue;
    Param p;
    p.name = name;
    p.type = type;
    p.location = glGetUniformLocation(program_.id, name);
    if (type == GL_SAMPLER_2D) {
      // Samplers get units in the order GL lists them: a texture, a colour and a second texture
      // give units 0 and 1. The unit is stored in the program, so setting it once is enough, but
      // glUniform1i needs that program in use.
      p.unit = unit++;
      glUniform1i(p.location, p.unit);
    } else if (type == GL_FLOAT || type == GL_FLOAT_VEC4) {
      // Right after linking, this reads the initial value written in the GLSL source, or zero; one
      // or four floats fit defaults.
      glGetUniformfv(program_.id, p.location, p.defaults);
    } else {
      continue;
    }
    params_.push_back(p);
  }
  glUseProgram(static_cast<GLuint>(previous));
}

int Shader::Location(const std::string& uniform) const {
  auto it = locations_.find(uniform);
  if (it != locations_.end()) return it->second;
  int location = program_.Live() ? glGetUniformLocation(program_.id, uniform.c_str()) : -1;
  // A -1 is remembered too, so an absent uniform is looked up once per build.
  locations_[uniform] = location;
  return location;
}

const std::vector<Shader::Param>& Shader::Params() const { return params_; }

}  // namespace engine::render
