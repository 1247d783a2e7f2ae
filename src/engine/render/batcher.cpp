#include "engine/render/batcher.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cstddef>

#include <fmt/format.h>
#include <spdlog/spdlog.h>
#include <glm/gtc/type_ptr.hpp>

#include "engine/platform/window.h"

#include "engine/render/render_target.h"

namespace ambrel {

namespace {

enum Attribute : GLuint { kPosition = 0, kUv = 1, kColor = 2, kMaterial = 3 };

constexpr const char* kVertexSource = R"(
attribute vec2 a_position;
attribute vec2 a_uv;
attribute vec4 a_color;
attribute vec4 a_material;
uniform mat4 u_viewProjection;
uniform vec4 u_light;
varying vec2 v_uv;
varying vec4 v_color;
varying vec4 v_material;
varying vec3 v_light;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  v_material = a_material;
  // The lit shader's light, chosen once a vertex instead of once a pixel (material w = 2: none). The
  // four corners of a quad agree, so every pixel of it gets the value exactly.
  v_light = a_material.w > 1.5 ? vec3(1.0) : u_light.rgb;
  // z bends the quad sideways by height, a wave whose strength it is (0 leaves the quad as it is).
  vec2 p = a_position;
  p.x += a_material.z * 0.08 * sin(p.y * 9.0);
  gl_Position = u_viewProjection * vec4(p, 0.0, 1.0);
}
)";

constexpr const char* kFragmentHeader = R"(
precision highp float;
varying vec2 v_uv;
varying vec4 v_color;
varying vec4 v_material;
uniform sampler2D u_texture;
uniform vec4 u_light;
uniform vec4 u_params;
uniform vec4 u_palette;
)";

// Material x: a hue rotation about the grey axis, which keeps brightness roughly and needs no
// colour-space round trip; y: the hit blend; w = 1: the quad's colour bytes are palette indexes
// (w = 2: see the lit shader).
// An indexed texel is (255, 0, marker): the marker's upper two bits name the role (1 the first
// outfit colour, index in alpha; 2 the second, in red; 3 the skin, in green), the next two the shade
// (0 dark, 1 as is, 2 light). Other texels of such a quad are drawn as they are; a blue byte between 0
// and 128 (a costume) brightens the outfit colours a little.
constexpr const char* kSpriteColor = R"(
float Byte(float channel) { return floor(channel * 255.0 + 0.5); }
vec4 PaletteEntry(float index) {
  return texture2D(u_texture, vec2(u_palette.x + index * u_palette.z, u_palette.y));
}
vec4 IndexedColor(vec4 t) {
  if (Byte(t.r) != 255.0 || Byte(t.g) != 0.0 || t.a <= 0.0) return t;
  float marker = Byte(t.b);
  float role = floor(marker / 64.0);
  float shade = floor(mod(marker, 64.0) / 16.0);
  if (role < 1.0 || role > 3.0) return t;
  float index = role == 1.0 ? Byte(v_color.a) : role == 2.0 ? Byte(v_color.r) : Byte(v_color.g);
  vec3 c = PaletteEntry(index).rgb * (shade == 0.0 ? 0.7 : shade == 2.0 ? 1.25 : 1.0);
  if (role < 3.0 && v_color.b > 0.0 && v_color.b < 0.5) c *= 1.15;
  return vec4(min(c, vec3(1.0)), t.a);
}
vec4 SpriteColor() {
  vec4 t = texture2D(u_texture, v_uv);
  vec4 c = v_material.w > 0.5 && v_material.w < 1.5 ? IndexedColor(t) : t * v_color;
  if (v_material.x != 0.0) {
    float a = v_material.x * 6.2831853;
    vec3 w = vec3(0.57735027);
    c.rgb = c.rgb * cos(a) + cross(w, c.rgb) * sin(a) + w * dot(w, c.rgb) * (1.0 - cos(a));
  }
  // y blends towards white (a hit); 1 and above is fully white.
  c.rgb = mix(c.rgb, vec3(1.0), clamp(v_material.y, 0.0, 1.0));
  return c;
}
)";

constexpr const char* kSpriteMain = "void main() { gl_FragColor = SpriteColor(); }\n";
// Material w = 2: a quad of the lit pass that the light leaves alone (names, bars), so the world's
// figures and their labels share one shader and one draw call. The vertex stage picks the light.
constexpr const char* kLitMain =
    "varying vec3 v_light;\n"
    "void main() { vec4 c = SpriteColor(); gl_FragColor = vec4(c.rgb * v_light, c.a); }\n";
constexpr const char* kVertexColorMain = "void main() { gl_FragColor = v_color; }\n";

GLuint Compile(GLenum kind, const std::string& source, std::string& error) {
  GLuint shader = glCreateShader(kind);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return shader;
  char log[1024] = {};
  glGetShaderInfoLog(shader, sizeof log, nullptr, log);
  error = fmt::format("A shader does not compile: {}", log);
  glDeleteShader(shader);
  return 0;
}

GLuint Link(const std::string& fragmentSource, std::string& error) {
  GLuint vs = Compile(GL_VERTEX_SHADER, kVertexSource, error);
  if (!vs) return 0;
  GLuint fs = Compile(GL_FRAGMENT_SHADER, std::string(kFragmentHeader) + fragmentSource, error);
  if (!fs) {
    glDeleteShader(vs);
    return 0;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glBindAttribLocation(program, kPosition, "a_position");
  glBindAttribLocation(program, kUv, "a_uv");
  glBindAttribLocation(program, kColor, "a_color");
  glBindAttribLocation(program, kMaterial, "a_material");
  glLinkProgram(program);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok) return program;
  char log[1024] = {};
  glGetProgramInfoLog(program, sizeof log, nullptr, log);
  error = fmt::format("A shader does not link: {}", log);
  glDeleteProgram(program);
  return 0;
}

void ApplyBlend(BlendMode blend) {
  switch (blend) {
    case BlendMode::kAlpha:
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      return;
    case BlendMode::kAdditive:
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE);
      return;
    case BlendMode::kOpaque:
      glDisable(GL_BLEND);
      return;
  }
}

}  // namespace

// Vertex buffers taken in turn, so an upload rarely lands in a buffer the GPU may still be reading.
constexpr size_t kVertexBuffers = 3;

struct Program {
  GLuint id;
  GLint viewProjection, texture, light, params, palette;
};

struct Batcher::Gl {
  std::vector<Program> programs;
  std::array<GLuint, kVertexBuffers> vertexBuffers{};
  std::array<size_t, kVertexBuffers> capacities{};  // bytes
  size_t nextBuffer = 0;
  GLuint indexBuffer = 0;
  GLuint white = 0;
  GLuint framebuffer = 0;
  // A buffer's memory lent for writing, where the driver offers it.
  PFNGLMAPBUFFERRANGEEXTPROC mapRange = nullptr;
  PFNGLUNMAPBUFFEROESPROC unmap = nullptr;
  GLuint mapped = 0;  // the buffer lent now, 0 when none

  ~Gl() {
    for (const Program& p : programs) glDeleteProgram(p.id);
    glDeleteBuffers(kVertexBuffers, vertexBuffers.data());
    glDeleteBuffers(1, &indexBuffer);
    glDeleteTextures(1, &white);
  }

  /// Copies `vertices` into the next buffer of the ring, growing it only when too small, and
  /// returns that buffer.
  GLuint Upload(const Vertex* vertices, size_t count) {
    const size_t at = nextBuffer;
    nextBuffer = (nextBuffer + 1) % kVertexBuffers;
    const size_t bytes = count * sizeof(Vertex);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffers[at]);
    if (bytes > capacities[at]) {
      capacities[at] = std::max(bytes, capacities[at] * 2);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacities[at]), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices);
    return vertexBuffers[at];
  }

  /// Lends the next buffer of the ring, whole and its old contents dropped; null when the driver can't.
  Vertex* MapNext() {
    if (!mapRange) return nullptr;
    const size_t at = nextBuffer;
    const size_t bytes = kMaxQuads * 4 * sizeof(Vertex);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffers[at]);
    if (capacities[at] < bytes) {
      capacities[at] = bytes;
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), nullptr, GL_DYNAMIC_DRAW);
    }
    void* memory = mapRange(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes),
                            GL_MAP_WRITE_BIT_EXT | GL_MAP_INVALIDATE_BUFFER_BIT_EXT);
    if (!memory) return nullptr;
    nextBuffer = (at + 1) % kVertexBuffers;
    mapped = vertexBuffers[at];
    return static_cast<Vertex*>(memory);
  }

  /// The buffer that holds the pass's `count` vertices at `vertices`: the lent one, handed back, or
  /// else the next of the ring with a copy. 0 when the driver lost what was written into it.
  GLuint Submit(const Vertex* vertices, size_t count) {
    if (!mapped) return Upload(vertices, count);
    const GLuint buffer = mapped;
    mapped = 0;
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    if (unmap(GL_ARRAY_BUFFER)) return buffer;
    spdlog::warn("the driver lost a pass's quads before they were drawn");
    return 0;
  }

  /// Finds the entry points that lend buffer memory, if the driver has them.
  void FindMapping() {
    const auto* list = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    const std::string_view extensions = list ? list : "";
    auto has = [extensions](std::string_view name) {
      for (size_t at = extensions.find(name); at != std::string_view::npos;
           at = extensions.find(name, at + 1)) {
        const size_t end = at + name.size();
        if ((at == 0 || extensions[at - 1] == ' ') && (end == extensions.size() || extensions[end] == ' '))
          return true;
      }
      return false;
    };
    if (!has("GL_EXT_map_buffer_range") || !has("GL_OES_mapbuffer")) return;
    mapRange = reinterpret_cast<PFNGLMAPBUFFERRANGEEXTPROC>(Window::GlFunction("glMapBufferRangeEXT"));
    unmap = reinterpret_cast<PFNGLUNMAPBUFFEROESPROC>(Window::GlFunction("glUnmapBufferOES"));
    if (!mapRange || !unmap) mapRange = nullptr, unmap = nullptr;
  }

  void MakeBuffers() {
    std::vector<uint16_t> indices;
    indices.reserve(kMaxQuads * 6);
    for (int q = 0; q < kMaxQuads; ++q) {
      uint16_t base = static_cast<uint16_t>(q * 4);
      for (int i : {0, 1, 2, 2, 3, 0}) indices.push_back(static_cast<uint16_t>(base + i));
    }
    glGenBuffers(1, &indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * 2, indices.data(), GL_STATIC_DRAW);
    glGenBuffers(kVertexBuffers, vertexBuffers.data());
    const uint8_t texel[4] = {255, 255, 255, 255};
    glGenTextures(1, &white);
    glBindTexture(GL_TEXTURE_2D, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
  }

  /// Points the attributes at `buffer`, its vertex `firstVertex` being vertex 0 of the next draw.
  void BindAttributes(GLuint buffer, size_t firstVertex) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    const size_t base = firstVertex * sizeof(Vertex);
    auto at = [base](size_t offset) { return reinterpret_cast<const void*>(base + offset); };
    glEnableVertexAttribArray(kPosition);
    glEnableVertexAttribArray(kUv);
    glEnableVertexAttribArray(kColor);
    glEnableVertexAttribArray(kMaterial);
    glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, position)));
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, uv)));
    // Normalised unsigned bytes: byte b arrives as exactly b / 255.
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), at(offsetof(Vertex, color)));
    glVertexAttribPointer(kMaterial, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, material)));
  }
};

std::unique_ptr<Batcher> Batcher::CreateGl(std::string& error, VertexUpload upload) {
  std::unique_ptr<Batcher> batcher(new Batcher());
  batcher->gl_ = std::make_unique<Gl>();
  for (const char* main : {kSpriteMain, kLitMain, kVertexColorMain}) {
    if (!batcher->AddShader(std::string(kSpriteColor) + main, error)) return nullptr;
  }
  batcher->gl_->MakeBuffers();
  if (upload == VertexUpload::kLentWherePossible) batcher->gl_->FindMapping();
  batcher->Reserve();  // and again after every flush
  return batcher;
}

std::unique_ptr<Batcher> Batcher::CreateHeadless() {
  std::unique_ptr<Batcher> batcher(new Batcher());
  batcher->records_ = true;
  return batcher;
}

Batcher::~Batcher() = default;

bool Batcher::writesIntoLentMemory() const { return gl_ && gl_->mapRange; }

std::unique_ptr<RenderTarget> Batcher::CreateTarget(glm::ivec2 size, std::string& error) const {
  if (!gl_) return RenderTarget::CreateHeadless(size.x, size.y);
  return RenderTarget::Create(size.x, size.y, error);
}

std::optional<ShaderId> Batcher::AddShader(std::string_view fragmentSource, std::string& error) {
  if (!gl_) return headlessShaders_++;
  GLuint program = Link(std::string(fragmentSource), error);
  if (!program) return std::nullopt;
  auto at = [program](const char* name) { return glGetUniformLocation(program, name); };
  gl_->programs.push_back(
      {program, at("u_viewProjection"), at("u_texture"), at("u_light"), at("u_params"), at("u_palette")});
  return static_cast<ShaderId>(gl_->programs.size() - 1);
}

void Batcher::Begin(const Mat4& viewProjection, glm::ivec2 targetPixels, uint32_t framebuffer) {
  vertexCount_ = 0;
  runs_.clear();
  runStart_ = 0;
  viewProjection_ = viewProjection;
  target_ = targetPixels;
  if (!gl_) return;
  gl_->framebuffer = framebuffer;
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, targetPixels.x, targetPixels.y);
}

void Batcher::Clear(Color color) {
  if (!gl_) return;
  Flush();
  glDisable(GL_SCISSOR_TEST);
  glClearColor(color.r, color.g, color.b, color.a);
  glClear(GL_COLOR_BUFFER_BIT);
}

void Batcher::Change(const State& next) {
  if (next == state_) return;
  Break();
  state_ = next;
}

void Batcher::Break() {
  CloseRun();
  if (submitAtChange_ && !runs_.empty()) Flush();
}

void Batcher::CloseRun() {
  if (vertexCount_ == runStart_) return;
  runs_.push_back({state_, runStart_, vertexCount_ - runStart_});
  runStart_ = vertexCount_;
}

void Batcher::Draw(const Sprite& sprite, const glm::mat3& transform, Color32 color, Vec4 material, bool flipX,
                   bool flipY) {
  Vec2 size = sprite.WorldSize();
  Vec2 low = -sprite.pivot * size;
  Vec2 high = low + size;
  if (flipX) std::swap(low.x, high.x);
  if (flipY) std::swap(low.y, high.y);
  auto place = [&](float x, float y) { return Vec2(transform * Vec3(x, y, 1)); };
  DrawQuad(sprite.texture,
           {place(low.x, low.y), place(high.x, low.y), place(high.x, high.y), place(low.x, high.y)},
           sprite.uv, color, material);
}

void Batcher::MakeRoom(uint32_t texture) {
  if (texture != state_.texture) {
    State next = state_;
    next.texture = texture;
    Change(next);
  }
  if (vertexCount_ >= kMaxQuads * 4) Flush();
}

void Batcher::Record(const Vertex* v) {
  Quad& quad = recorded_.emplace_back();
  std::copy_n(v, 4, quad.vertices.begin());
  quad.texture = state_.texture;
  quad.shader = state_.shader;
  quad.blend = state_.blend;
  quad.clip = state_.clip;
}

void Batcher::End() { Flush(); }

void Batcher::ResetCounters() {
  drawCalls_ = 0;
  quadCount_ = 0;
  recorded_.clear();
}

void Batcher::Flush() {
  CloseRun();
  drawCalls_ += static_cast<int>(runs_.size());
  if (gl_ && !runs_.empty()) {
    const GLuint buffer = gl_->Submit(vertices_, vertexCount_);  // one buffer for the whole pass
    for (const Run& run : runs_) {
      if (!buffer || !ApplyState(run.state)) continue;
      gl_->BindAttributes(buffer, run.firstVertex);
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.vertexCount / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
    }
    if (submitAtChange_) glFlush();
  }
  submitAtChange_ = false;
  vertexCount_ = 0;
  runs_.clear();
  runStart_ = 0;
  if (gl_) Reserve();
}

void Batcher::Reserve() {
  if (gl_->mapped) return;
  Vertex* lent = gl_->MapNext();
  vertices_ = lent ? lent : ownVertices_.get();
}

bool Batcher::ApplyState(const State& state) {
  if (state.shader >= gl_->programs.size()) return false;
  // Under a white light the lit shader multiplies every colour by exactly one: the plain sprite
  // shader draws the same pixels for less.
  const Color& l = state.light;
  const bool white = l.r == 1 && l.g == 1 && l.b == 1;
  const Program& program = gl_->programs[state.shader == kLitShader && white ? kSpriteShader : state.shader];
  glUseProgram(program.id);
  glUniformMatrix4fv(program.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection_));
  glUniform1i(program.texture, 0);
  glUniform4f(program.light, l.r, l.g, l.b, l.a);
  glUniform4fv(program.params, 1, glm::value_ptr(state.params));
  glUniform4fv(program.palette, 1, glm::value_ptr(state.palette));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, state.texture == kPlainTexture ? gl_->white : state.texture);
  ApplyBlend(state.blend);
  if (state.clip) {
    const ClipRect& c = *state.clip;
    glEnable(GL_SCISSOR_TEST);
    glScissor(c.x, target_.y - c.y - c.height, c.width, c.height);  // GL counts rows from the bottom
  } else {
    glDisable(GL_SCISSOR_TEST);
  }
  return true;
}

Batcher::Baked::~Baked() {
  if (buffer_) glDeleteBuffers(1, &buffer_);
}

std::unique_ptr<Batcher::Baked> Batcher::Bake(std::span<const Quad> quads) {
  std::unique_ptr<Baked> baked(new Baked());
  baked->quadCount_ = static_cast<int>(quads.size());
  std::vector<Vertex> vertices;
  vertices.reserve(quads.size() * 4);
  for (size_t i = 0; i < quads.size(); ++i) {
    const Quad& q = quads[i];
    vertices.insert(vertices.end(), q.vertices.begin(), q.vertices.end());
    auto* last = baked->runs_.empty() ? nullptr : &baked->runs_.back();
    // One index buffer serves every run, so a run holds at most kMaxQuads.
    if (last && last->texture == q.texture && last->shader == q.shader && last->blend == q.blend &&
        last->clip == q.clip && last->quads < kMaxQuads) {
      ++last->quads;
      continue;
    }
    baked->runs_.push_back({q.texture, q.shader, q.blend, q.clip, static_cast<int>(i), 1});
  }
  if (!gl_) return baked;
  glGenBuffers(1, &baked->buffer_);
  glBindBuffer(GL_ARRAY_BUFFER, baked->buffer_);
  glBufferData(GL_ARRAY_BUFFER, vertices.size() * sizeof(Vertex), vertices.data(), GL_STATIC_DRAW);
  return baked;
}

void Batcher::Draw(const Baked& baked) {
  Flush();
  for (const Baked::Run& run : baked.runs_) {
    ++drawCalls_;
    quadCount_ += run.quads;
    state_.texture = run.texture;
    state_.shader = run.shader;
    state_.blend = run.blend;
    state_.clip = run.clip;
    if (!gl_ || !ApplyState(state_)) continue;
    gl_->BindAttributes(baked.buffer_, static_cast<size_t>(run.firstQuad) * 4);
    glDrawElements(GL_TRIANGLES, run.quads * 6, GL_UNSIGNED_SHORT, nullptr);
  }
}

}  // namespace ambrel
