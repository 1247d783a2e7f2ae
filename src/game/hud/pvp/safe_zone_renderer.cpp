#include "game/hud/pvp/safe_zone_renderer.h"

#include <spdlog/spdlog.h>

#include <cmath>
#include <optional>
#include <string>

#include "engine/render/camera.h"

namespace ambrel {

// v_uv is the fragment's place in the material's units and u_params the circle; v_material.x is one
// world unit in those units, so the rim keeps its width whatever the scale. Inside the circle nothing
// is drawn, so the world shows as it is.
const char* const kSafeZoneShaderSource = R"(
void main() {
  float outside = length(v_uv - u_params.xy) - u_params.z;
  if (outside <= 0.0) discard;
  float rim = 1.0 - smoothstep(0.0, 0.25 * v_material.x, outside);
  gl_FragColor = mix(v_color, vec4(1.0, 0.92, 0.85, 0.9), rim);
}
)";

float SafeZoneRenderer::Radius() const { return INFINITY; }

void SafeZoneRenderer::Render(const RenderContext& context, const glm::mat3&) {
  // No circle set yet: the zone shows nothing.
  if (!sharedMaterial || failed_) return;
  Batcher& batcher = context.batcher;
  if (compiledFor_ != &batcher) {
    std::string error;
    const std::optional<ShaderId> made = batcher.AddShader(kSafeZoneShaderSource, error);
    if (!made) {
      spdlog::error("the safe zone is not drawn: {}", error);
      failed_ = true;
      return;
    }
    compiledFor_ = &batcher;
    shader_ = *made;
  }
  const Vec2 low = context.camera.VisibleMin(), high = context.camera.VisibleMax();
  const auto material = [this](Vec2 p) { return p * materialScale + materialOrigin; };
  const Vec2 uvLow = material(low), uvHigh = material(high);
  batcher.SetShader(shader_);
  batcher.SetBlend(BlendMode::kAlpha);
  batcher.SetMaterialParams(sharedMaterial->params);
  // The quad's v0 is its top edge.
  batcher.DrawQuad(kPlainTexture, {low, Vec2(high.x, low.y), high, Vec2(low.x, high.y)},
                   UvRect{uvLow.x, uvHigh.y, uvHigh.x, uvLow.y}, color, Vec4(materialScale, 0, 0, 0));
}

}  // namespace ambrel
