// The one sprite batcher: every textured quad of a frame goes through it.
// It starts a new draw call only when the texture, shader, blend mode, clip rectangle or light changes,
// when its buffer is full, or at the end of the frame, and counts those calls. The quads of a pass are
// written into buffer memory the driver lends, where it does, or else uploaded once; either way they are
// handed over when the pass ends (or the buffer fills, or it clears, or at the first change of state
// after a caller asked for it), and drawn run by run.
// Colour bytes reach the shader exactly as stored: nothing here premultiplies them, and no quad is
// skipped for alpha 0 (some shaders read the bytes as palette indexes). Never sorts: callers draw in order.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/sprite.h"

namespace ambrel {

class RenderTarget;

enum class BlendMode : uint8_t {
  kAlpha,     // colour * alpha + background * (1 - alpha), colours not premultiplied
  kAdditive,  // colour * alpha + background
  kOpaque,    // the shader's output replaces the background, alpha included
};

using ShaderId = uint32_t;
/// Texture times vertex colour; material.x rotates the hue by that many turns.
inline constexpr ShaderId kSpriteShader = 0;
/// As the sprite shader, its colour then multiplied by the global light.
inline constexpr ShaderId kLitShader = 1;
/// Outputs the vertex colour alone: shows what bytes the shader received.
inline constexpr ShaderId kVertexColorShader = 2;

/// Texture 0 draws plain colour (a white texel), e.g. bars and boxes.
inline constexpr uint32_t kPlainTexture = 0;

/// A rectangle in pixels of the target, from its top-left corner.
struct ClipRect {
  int x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(const ClipRect&, const ClipRect&) = default;
};

struct Vertex {
  Vec2 position;
  Vec2 uv;
  Color32 color;
  Vec4 material;
};

class Batcher {
 public:
  /// Most quads in one draw call; 16-bit indices allow up to 16383.
  static constexpr int kMaxQuads = 8192;

  /// What was submitted, with the state it was drawn in; kept only by a headless batcher.
  struct Quad {
    std::array<Vertex, 4> vertices;  // bottom-left, bottom-right, top-right, top-left
    uint32_t texture;
    ShaderId shader;
    BlendMode blend;
    std::optional<ClipRect> clip;
  };

  /// Quads uploaded once into a buffer of their own and drawn again and again, one draw call per run of
  /// quads that share texture, shader, blend and clip (a frame replayed, a layer that never changes).
  class Baked;

  /// How a GL batcher hands a pass's quads to the driver: written straight into buffer memory that the
  /// driver lends, where it does, or always copied from the batcher's own (as without such a driver).
  enum class VertexUpload : uint8_t { kLentWherePossible, kCopied };

  /// A batcher that draws with the current GL context. Null, with `error` set, if a shader fails.
  static std::unique_ptr<Batcher> CreateGl(std::string& error,
                                           VertexUpload upload = VertexUpload::kLentWherePossible);
  /// A batcher that records quads and counts draw calls without GL (tests, the headless client).
  static std::unique_ptr<Batcher> CreateHeadless();
  ~Batcher();

  /// Whether it draws with GL (textures can be made), not headless.
  bool drawsWithGl() const { return gl_ != nullptr; }
  /// Whether its quads go straight into the driver's memory, without a copy.
  bool writesIntoLentMemory() const;

  /// A texture to draw into, of the batcher's kind: GL storage, or a headless stand-in. Null, with
  /// `error` set, when the driver refuses that size.
  std::unique_ptr<RenderTarget> CreateTarget(glm::ivec2 size, std::string& error) const;

  /// Adds a shader whose fragment source may read v_uv, v_color, v_material, u_texture, u_light,
  /// u_params and u_palette, and call SpriteColor().
  std::optional<ShaderId> AddShader(std::string_view fragmentSource, std::string& error);

  /// Starts a frame (or a camera's pass) onto `framebuffer` (0: the window) of `targetPixels` size.
  void Begin(const Mat4& viewProjection, glm::ivec2 targetPixels, uint32_t framebuffer = 0);
  void Clear(Color color);
  void SetShader(ShaderId shader) { SetField(&State::shader, shader); }
  void SetBlend(BlendMode blend) { SetField(&State::blend, blend); }
  void SetClip(std::optional<ClipRect> clip) { SetField(&State::clip, clip); }
  /// The colour the lit shader multiplies by.
  void SetLight(Color light) { SetField(&State::light, light); }
  /// The shared material's values, seen by shaders as u_params.
  void SetMaterialParams(Vec4 params) { SetField(&State::params, params); }
  /// Where the colour strip lies that palette-indexed quads (material w = 1) look their colours up:
  /// x the u of entry 0's texel centre, y the strip's v, z the u from one entry to the next. Set once a
  /// pass, so those quads batch with every other sprite.
  void SetPalette(Vec4 strip) { SetField(&State::palette, strip); }

  /// A sprite placed by `transform` (local world units to world); its pivot lands on the local origin.
  void Draw(const Sprite& sprite, const glm::mat3& transform, Color32 color, Vec4 material = {},
            bool flipX = false, bool flipY = false);
  /// Corners in order bottom-left, bottom-right, top-right, top-left; `uv` v0 goes to the top edge.
  /// Inline: a frame's glyphs and tiles come through here by the thousand.
  void DrawQuad(uint32_t texture, const std::array<Vec2, 4>& corners, UvRect uv, Color32 color,
                Vec4 material = {}) {
    DrawGradientQuad(texture, corners, uv, {color, color, color, color}, material);
  }
  /// The same with a colour per corner, in the corners' order.
  void DrawGradientQuad(uint32_t texture, const std::array<Vec2, 4>& corners, UvRect uv,
                        const std::array<Color32, 4>& colors, Vec4 material = {}) {
    if (texture != state_.texture || vertexCount_ >= kMaxQuads * 4) MakeRoom(texture);
    // Made here and then stored: the buffer may be the driver's, which is only ever written.
    const Vertex quad[4] = {{corners[0], {uv.u0, uv.v1}, colors[0], material},
                            {corners[1], {uv.u1, uv.v1}, colors[1], material},
                            {corners[2], {uv.u1, uv.v0}, colors[2], material},
                            {corners[3], {uv.u0, uv.v0}, colors[3], material}};
    std::copy_n(quad, 4, &vertices_[vertexCount_]);
    vertexCount_ += 4;
    ++quadCount_;
    if (records_) Record(quad);
  }
  /// Flushes what is left of the pass.
  void End();
  /// Asks that what the pass holds be handed to the driver at the next change of state, where a call
  /// ends anyway, so that the GPU works on it while the rest of the frame is made.
  void SubmitAtNextChange() { submitAtChange_ = true; }

  /// Copies `quads` (e.g. a captured frame) into a buffer of their own, in order.
  std::unique_ptr<Baked> Bake(std::span<const Quad> quads);
  /// Draws baked quads in the current pass, with their own states, after what was drawn before.
  void Draw(const Baked& baked);

  /// The texture the current run draws from (kPlainTexture before any).
  uint32_t texture() const { return state_.texture; }

  /// Draw calls and quads since the last ResetCounters() (the frame's, when called once a frame).
  int drawCalls() const { return drawCalls_; }
  int quadCount() const { return quadCount_; }
  /// Also forgets the recorded quads, so a headless client's memory stays flat frame after frame.
  void ResetCounters();
  const std::vector<Quad>& recorded() const { return recorded_; }
  void ClearRecorded() { recorded_.clear(); }
  /// A GL batcher records too while capturing (a headless one always does).
  void SetCapturing(bool on) { records_ = on || !gl_; }

 private:
  struct State {
    uint32_t texture = kPlainTexture;
    ShaderId shader = kSpriteShader;
    BlendMode blend = BlendMode::kAlpha;
    std::optional<ClipRect> clip;
    Color light;
    Vec4 params{0, 0, 0, 0};
    Vec4 palette{0, 0, 0, 0};
    friend bool operator==(const State&, const State&) = default;
  };
  struct Gl;
  /// Quads that share one state, drawn by one call.
  struct Run {
    State state;
    size_t firstVertex;
    size_t vertexCount;
  };

  Batcher() = default;
  // Every renderer states what it needs, so setting the current value again is the common case: it
  // stays inline and costs one comparison.
  template <typename T>
  void SetField(T State::*field, const T& value) {
    if (state_.*field == value) return;
    Break();
    state_.*field = value;
  }
  void Change(const State& next);
  /// Before a quad: switches to its texture, and flushes a full buffer.
  void MakeRoom(uint32_t texture);
  /// Keeps the quad `v` (its four vertices), with the current state.
  void Record(const Vertex* v);
  /// Ends the run of the current state, if it drew anything.
  void CloseRun();
  /// Before the state changes: ends the run, and submits the pass if that was asked for.
  void Break();
  /// Uploads the quads so far and draws every run; with a submission asked for, hands them to the driver.
  void Flush();
  /// Points the next quads at memory the driver lends, when it does and none is lent yet.
  void Reserve();
  /// Sets the GL state for drawing in `state`; false when its shader is unknown.
  bool ApplyState(const State& state);

  std::unique_ptr<Gl> gl_;  // null when headless
  State state_;
  // Room for a full buffer's vertices, written in place without initialising first: where a headless
  // batcher, or a driver that lends no buffer memory, keeps the pass's quads until they are uploaded.
  std::unique_ptr<Vertex[]> ownVertices_{std::make_unique_for_overwrite<Vertex[]>(kMaxQuads * 4)};
  // Where the pass's quads go: the driver's own buffer while it lends one, saving the copy; else ours.
  Vertex* vertices_ = ownVertices_.get();
  size_t vertexCount_ = 0;
  std::vector<Run> runs_;
  size_t runStart_ = 0;  // the current state's first vertex
  std::vector<Quad> recorded_;
  Mat4 viewProjection_{1};
  glm::ivec2 target_{0, 0};
  ShaderId headlessShaders_ = kVertexColorShader + 1;
  int drawCalls_ = 0;
  int quadCount_ = 0;
  bool records_ = false;  // headless, or capturing
  bool submitAtChange_ = false;
};

class Batcher::Baked {
 public:
  ~Baked();
  Baked(const Baked&) = delete;
  Baked& operator=(const Baked&) = delete;
  int quadCount() const { return quadCount_; }

 private:
  friend class Batcher;
  struct Run {
    uint32_t texture;
    ShaderId shader;
    BlendMode blend;
    std::optional<ClipRect> clip;
    int firstQuad;
    int quads;
  };
  Baked() = default;

  std::vector<Run> runs_;
  uint32_t buffer_ = 0;  // GL buffer name; 0 when headless
  int quadCount_ = 0;
};

}  // namespace ambrel
