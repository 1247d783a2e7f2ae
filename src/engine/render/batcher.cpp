#include "engine/render/batcher.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstddef>

#include <fmt/format.h>
#include <glm/gtc/type_ptr.hpp>

namespace ambrel {

namespace {

enum Attribute : GLuint { kPosition = 0, kUv = 1, kColor = 2, kMaterial = 3 };

constexpr const char* kVertexSource = R"(
attribute vec2 a_position;
attribute vec2 a_uv;
attribute vec4 a_color;
attribute vec4 a_material;
uniform mat4 u_viewProjection;
varying vec2 v_uv;
varying vec4 v_color;
varying vec4 v_material;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  v_material = a_material;
  gl_Position = u_viewProjection * vec4(a_position, 0.0, 1.0);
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
)";

// Rotation about the grey axis keeps brightness roughly and needs no colour-space round trip.
constexpr const char* kSpriteColor = R"(
vec4 SpriteColor() {
  vec4 c = texture2D(u_texture, v_uv) * v_color;
  if (v_material.x != 0.0) {
    float a = v_material.x * 6.2831853;
    vec3 w = vec3(0.57735027);
    c.rgb = c.rgb * cos(a) + cross(w, c.rgb) * sin(a) + w * dot(w, c.rgb) * (1.0 - cos(a));
  }
  return c;
}
)";

constexpr const char* kSpriteMain = "void main() { gl_FragColor = SpriteColor(); }\n";
constexpr const char* kLitMain =
    "void main() { vec4 c = SpriteColor(); gl_FragColor = vec4(c.rgb * u_light.rgb, c.a); }\n";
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

struct Batcher::Gl {
  std::vector<GLuint> programs;
  GLuint vertexBuffer = 0;
  GLuint indexBuffer = 0;
  GLuint white = 0;
  GLuint framebuffer = 0;

  ~Gl() {
    for (GLuint p : programs) glDeleteProgram(p);
    glDeleteBuffers(1, &vertexBuffer);
    glDeleteBuffers(1, &indexBuffer);
    glDeleteTextures(1, &white);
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
    glGenBuffers(1, &vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, kMaxQuads * 4 * sizeof(Vertex), nullptr, GL_STREAM_DRAW);
    const uint8_t texel[4] = {255, 255, 255, 255};
    glGenTextures(1, &white);
    glBindTexture(GL_TEXTURE_2D, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
  }

  void BindAttributes() {
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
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

std::unique_ptr<Batcher> Batcher::CreateGl(std::string& error) {
  std::unique_ptr<Batcher> batcher(new Batcher());
  batcher->gl_ = std::make_unique<Gl>();
  for (const char* main : {kSpriteMain, kLitMain, kVertexColorMain}) {
    if (!batcher->AddShader(std::string(kSpriteColor) + main, error)) return nullptr;
  }
  batcher->gl_->MakeBuffers();
  batcher->vertices_.reserve(kMaxQuads * 4);
  return batcher;
}

std::unique_ptr<Batcher> Batcher::CreateHeadless() {
  std::unique_ptr<Batcher> batcher(new Batcher());
  return batcher;
}

Batcher::~Batcher() = default;

std::optional<ShaderId> Batcher::AddShader(std::string_view fragmentSource, std::string& error) {
  if (!gl_) return headlessShaders_++;
  GLuint program = Link(std::string(fragmentSource), error);
  if (!program) return std::nullopt;
  gl_->programs.push_back(program);
  return static_cast<ShaderId>(gl_->programs.size() - 1);
}

void Batcher::Begin(const Mat4& viewProjection, glm::ivec2 targetPixels, uint32_t framebuffer) {
  vertices_.clear();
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
  Flush();
  state_ = next;
}

void Batcher::SetShader(ShaderId shader) {
  State next = state_;
  next.shader = shader;
  Change(next);
}

void Batcher::SetBlend(BlendMode blend) {
  State next = state_;
  next.blend = blend;
  Change(next);
}

void Batcher::SetClip(std::optional<ClipRect> clip) {
  State next = state_;
  next.clip = clip;
  Change(next);
}

void Batcher::SetLight(Color light) {
  State next = state_;
  next.light = light;
  Change(next);
}

void Batcher::SetMaterialParams(Vec4 params) {
  State next = state_;
  next.params = params;
  Change(next);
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

void Batcher::DrawQuad(uint32_t texture, const std::array<Vec2, 4>& corners, UvRect uv, Color32 color,
                       Vec4 material) {
  if (texture != state_.texture) {
    State next = state_;
    next.texture = texture;
    Change(next);
  }
  if (vertices_.size() >= kMaxQuads * 4) Flush();
  const Vec2 uvs[4] = {{uv.u0, uv.v1}, {uv.u1, uv.v1}, {uv.u1, uv.v0}, {uv.u0, uv.v0}};
  size_t first = vertices_.size();
  for (int i = 0; i < 4; ++i) vertices_.push_back({corners[i], uvs[i], color, material});
  ++quadCount_;
  if (gl_) return;
  Quad& quad = recorded_.emplace_back();
  std::copy_n(vertices_.begin() + first, 4, quad.vertices.begin());
  quad.texture = texture;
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
  if (vertices_.empty()) return;
  ++drawCalls_;
  if (gl_ && state_.shader < gl_->programs.size()) {
    GLuint program = gl_->programs[state_.shader];
    glUseProgram(program);
    glUniformMatrix4fv(glGetUniformLocation(program, "u_viewProjection"), 1, GL_FALSE,
                       glm::value_ptr(viewProjection_));
    glUniform1i(glGetUniformLocation(program, "u_texture"), 0);
    const Color& l = state_.light;
    glUniform4f(glGetUniformLocation(program, "u_light"), l.r, l.g, l.b, l.a);
    glUniform4fv(glGetUniformLocation(program, "u_params"), 1, glm::value_ptr(state_.params));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, state_.texture == kPlainTexture ? gl_->white : state_.texture);
    ApplyBlend(state_.blend);
    if (state_.clip) {
      const ClipRect& c = *state_.clip;
      glEnable(GL_SCISSOR_TEST);
      glScissor(c.x, target_.y - c.y - c.height, c.width, c.height);  // GL counts rows from the bottom
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    gl_->BindAttributes();
    glBufferData(GL_ARRAY_BUFFER, kMaxQuads * 4 * sizeof(Vertex), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, vertices_.size() * sizeof(Vertex), vertices_.data());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(vertices_.size() / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
  }
  vertices_.clear();
}

}  // namespace ambrel
