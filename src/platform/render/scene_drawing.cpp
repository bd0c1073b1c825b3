/*
 * Draws what the enabled cameras see, first into their textures and then into the window. For each
 * camera a queue is built, loaded into the shared painter and painted into a framebuffer, which is
 * then copied to its destination. A camera with an output material takes a detour through an
 * offscreen picture that the material draws over the target. The painter holds one queue at a
 * time, so loading must come right before the painting that relies on it. In stereo the window
 * cameras are drawn once for each eye from the same queue.
 */
#include "platform/render/scene_drawing.h"

#include <list>

#include <glm/ext/matrix_transform.hpp>

#include "platform/input/head_pose.h"
#include "platform/render/display.h"
#include "platform/render/internal/glow.h"
#include "platform/render/internal/scene_painter.h"
#include "platform/render/renderers/renderer.h"
#include "platform/render/screen.h"
#include "platform/render/view/camera.h"
#include "platform/render/view/xr_display.h"
#include "platform/scene/frame.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"

namespace selvik {
namespace {

using glm::ivec2;

/// Where cameras draw before the picture is copied to its place: the window may have no alpha channel for the glow.
struct Target {
    explicit Target(ivec2 size) : picture(size) {}

    gl::Framebuffer picture;
    std::optional<Glow> glow;
};

/// The picture of a camera with an output material, before it goes through the material.
struct Offscreen {
    explicit Offscreen(ivec2 size) : target(size), image(std::make_shared<RenderTexture>(size.x, size.y)) {}

    Target target;
    std::shared_ptr<RenderTexture> image;
};

// A camera and what it draws. The queue is reused from frame to frame, while the camera pointer is
// set anew by each preparation.
struct Shot {
    const Camera* camera = nullptr;
    DrawQueue queue;
};

int EyeCount() { return XrDisplay::Current().IsStereo() ? 2 : 1; }

// In stereo the eyes share the screen side by side, so each has half of its width.
Vec2 EyeArea() { return Screen::Size() / Vec2(EyeCount(), 1); }

float AspectOf(const Camera& camera) {
    const Vec2 size = camera.targetTexture ? camera.targetTexture->Size() : EyeArea();
    return size.x / size.y;
}

bool IsStereo(const Camera& camera) { return camera.RendersToEyes() && EyeCount() == 2; }

/// Whether its own alpha is kept, for a texture or a material to use.
bool KeepsAlpha(const Camera& camera) { return camera.targetTexture || camera.outputMaterial; }

// The glow is gathered in the target's alpha channel, so a camera has either a glow or an alpha of
// its own, not both.
const PostProcessVolume* GlowFor(const Camera& camera) {
    const PostProcessVolume* volume = PostProcessVolume::Newest();
    const bool glows = volume && volume->glowIntensity > 0 && camera.Sees(volume->Owner().Layer());
    // A texture needs its alpha channel for itself.
    return glows && !KeepsAlpha(camera) ? volume : nullptr;
}

void FollowHead() {
    for (const Camera* camera : Camera::Enabled()) {
        if (!IsStereo(*camera)) continue;
        HeadPose::EnableSensors();
        camera->GetTransform().SetLocalRotation(HeadPose::Rotation());
    }
}

// Takes world positions to the main camera's clip space. Without a main camera there is no view to
// point through.
std::optional<Mat4> PointerView() {
    const Camera* camera = Camera::Main();
    if (!camera) return {};
    return camera->Projection(Screen::Size().x / Screen::Size().y) * camera->WorldToView();
}

// The scissor test and the depth mask also limit glClear, so both are reset first; a mask left off
// by earlier drawing would keep the old depths.
void Wipe(const Camera& camera, bool isFirst, bool keepsGlow) {
    const bool wipesColor = camera.clear == CameraClear::Color;
    const Color color = wipesColor ? camera.background : Color::Clear();
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    // Alpha starts at 0 where it gathers the glow, at the camera's own value where a texture or
    // material uses it, and otherwise opaque.
    glClearColor(color.r, color.g, color.b, keepsGlow ? 0 : KeepsAlpha(camera) ? color.a : 1);
    const bool keepsColor = !wipesColor && !isFirst;
    // A later camera that does not wipe keeps the colours beneath it, but still needs fresh alpha
    // and depth. The first one wipes regardless, as the target holds the last frame.
    if (keepsColor) glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

class SceneLayer final : public IScreenLayer {
public:
    SceneLayer() {
        Display::AddLayer(Display::Depth::Scene, *this);
        Frame::On(Frame::Phase::Messages, FollowHead);
        Canvas::SetPointerView(PointerView);
    }

    /// A texture is drawn whether or not the window is, since its camera may be gone by the time it is looked at.
    void Update() override {
        if (!gl::HasContext()) return;
        const auto textureShots = Prepare(true);
        for (const Shot& shot : textureShots) DrawIntoTexture(shot);
        // Targets are kept by size while some camera draws into a texture, and released together
        // once none does.
        if (textureShots.empty()) textureTargets.clear();
        if (std::ranges::none_of(Camera::Enabled(),
                                 [](const Camera* camera) { return camera->outputMaterial != nullptr; }))
            offscreens.clear();
    }

    /// An empty scene, such as a menu's, is drawn only when its cameras change.
    bool NeedsRedraw() override {
        // Each call replaces the remembered state, so a second call in the same frame would no
        // longer see the change. Swapping keeps the storage of both lists.
        std::swap(looks, lastLooks);
        looks.clear();
        const bool hasRenderers = !Renderer::Enabled().empty();
        for (const Camera* camera : Cameras(false))
            looks.emplace_back(camera->Projection(AspectOf(*camera)) * camera->WorldToView(), camera->background,
                               camera->cullingMask, camera->outputMaterial.get(), hasRenderers);
        // Whether there are renderers is part of the comparison, so the frame after the last one
        // vanishes is still drawn and clears it away.
        return looks != lastLooks || (hasRenderers && !looks.empty());
    }

    void Draw() override {
        const auto windowShots = Prepare(false);
        if (windowShots.empty()) return windowTarget.reset();
        const float scale = EyeCount() == 2 ? std::clamp(XrDisplay::Current().eyeTextureScale, 0.1f, 2.f) : 1;
        // At least one pixel each way, even for a minimised window or a tiny scale.
        const ivec2 size = max(ivec2(EyeArea() * scale), 1);
        if (!windowTarget || windowTarget->picture.Size() != size) windowTarget.emplace(size);

        const ivec2 screen = Screen::Size();
        for (int eye = 0; eye < EyeCount(); ++eye) {
            for (const Shot& shot : windowShots) {
                // Drawing through an output material leaves its quad in the painter, in place of the queue.
                const bool isMasked = shot.camera->outputMaterial != nullptr;
                // A single camera without an output material leaves its queue in the painter, so
                // the second eye need not load it again.
                if (eye == 0 || windowShots.size() > 1 || isMasked) Immortal<ScenePainter>().Load(shot.queue);
                const float shift = IsStereo(*shot.camera) ? (eye == 0 ? -0.5f : 0.5f) * XrDisplay::EYE_DISTANCE : 0;
                // One target serves both eyes in turn, so the first camera must wipe it again for
                // the second eye.
                DrawToOutput(shot, *windowTarget, shift, &shot == windowShots.data());
            }
            Display::BindScreen();
            // Multiplying before dividing lets the halves meet: a width of 1001 gives 0 to 500 and
            // 500 to 1001.
            windowTarget->picture.CopyTo({screen.x * eye / EyeCount(), 0},
                                         {screen.x * (eye + 1) / EyeCount(), screen.y});
        }
    }

    // The result points into the shared list of shots and holds until the next call, which
    // overwrites it. The list grows but does not shrink, so that its queues can be used again.
    std::span<const Shot> Prepare(bool intoTextures) {
        Cameras(intoTextures);
        if (shots.size() < cameras.size()) shots.resize(cameras.size());
        for (std::size_t i = 0; const Camera* camera : cameras) {
            shots[i].camera = camera;
            // Half the distance between the eyes goes along because this one queue serves both of
            // them.
            shots[i++].queue.Build(*camera, AspectOf(*camera), IsStereo(*camera) ? XrDisplay::EYE_DISTANCE / 2 : 0);
        }
        return std::span(shots).first(cameras.size());
    }

private:
    /// In the order in which they draw.
    const std::vector<const Camera*>& Cameras(bool intoTextures) {
        cameras.clear();
        for (const Camera* camera : Camera::Enabled())
            if (!camera->IsBeingDestroyed() && (camera->targetTexture != nullptr) == intoTextures)
                cameras.push_back(camera);
        // The id settles equal depths, so that their order does not change between frames.
        std::ranges::sort(cameras, {}, [](const Camera* camera) { return std::pair(camera->depth, camera->Id()); });
        // One that wipes the window hides all before it.
        while (!intoTextures && cameras.size() > 1 &&
               std::ranges::count(cameras.begin() + 1, cameras.end(), CameraClear::Color, &Camera::clear) > 0)
            cameras.erase(cameras.begin());
        // If the second of three cameras wipes the colour, the first is dropped and two remain.
        // Cameras with textures all stay, since each starts its picture afresh.
        return cameras;
    }

    static void DrawShot(const Shot& shot, Target& target, float eyeShift, bool isFirst) {
        const Camera& camera = *shot.camera;
        const PostProcessVolume* volume = GlowFor(camera);
        if (volume && !target.glow) target.glow.emplace(target.picture.Size());
        // Moving the eye to the right moves the world to the left in view space. The shift stands
        // before the view matrix and so follows the camera's own right, not the world's.
        const Mat4 view = glm::translate(Mat4(1), RIGHT * -eyeShift) * camera.WorldToView();
        const Mat4 projection = camera.Projection(AspectOf(camera));
        target.picture.Bind();
        Wipe(camera, isFirst, volume);
        Immortal<ScenePainter>().Paint(shot.queue, view, projection, target.picture.Size().y, volume);
        // Applied before the world canvases are drawn, so that they lie over the glow and do not
        // feed it.
        if (volume) target.glow->Apply(target.picture, volume->glowTint * volume->glowIntensity);
        Canvas::DrawWorld(view, projection, camera.cullingMask);
        glDisable(GL_SCISSOR_TEST);
    }

    /// The painter must hold the shot's queue.
    void DrawToOutput(const Shot& shot, Target& output, float eyeShift, bool isFirst) {
        const Material* material = shot.camera->outputMaterial.get();
        if (!material) return DrawShot(shot, output, eyeShift, isFirst);
        const ivec2 size = output.picture.Size();
        // Cameras with output pictures of equal size share one offscreen picture. Each is finished
        // with it before the next begins.
        auto offscreen =
            std::ranges::find(offscreens, size, [](const Offscreen& kept) { return kept.target.picture.Size(); });
        if (offscreen == offscreens.end()) offscreen = offscreens.emplace(offscreen, size);
        // Counts as first whatever its place among the cameras, because the offscreen picture
        // holds none of the output's earlier drawing.
        DrawShot(shot, offscreen->target, eyeShift, true);
        CopyInto(offscreen->target.picture, *offscreen->image);

        fullScreen.BuildFullScreen(*material, *offscreen->image);
        auto& painter = Immortal<ScenePainter>();
        painter.Load(fullScreen);
        output.picture.Bind();
        // The quad lies over all that came before; a camera that comes first wipes what the last frame left.
        glDisable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        glClearColor(0, 0, 0, 1);
        glClear(GL_DEPTH_BUFFER_BIT | (isFirst ? GL_COLOR_BUFFER_BIT : 0));
        // Identity matrices, as the quad needs no camera. The glow is off because the offscreen
        // pass is already complete.
        painter.Paint(fullScreen, Mat4(1), Mat4(1), size.y, false);
    }

    void DrawIntoTexture(const Shot& shot) {
        RenderTexture& texture = *shot.camera->targetTexture;
        const ivec2 size = texture.Size();
        auto target = std::ranges::find(textureTargets, size, [](const Target& kept) { return kept.picture.Size(); });
        if (target == textureTargets.end()) target = textureTargets.emplace(target, size);
        Immortal<ScenePainter>().Load(shot.queue);
        DrawToOutput(shot, *target, 0, true);
        CopyInto(target->picture, texture);
    }

    void CopyInto(const gl::Framebuffer& picture, RenderTexture& texture) {
        const ivec2 size = texture.Size();
        // Created at the first copy, since the layer may exist before there is a graphics context.
        if (!textureFramebuffer) glGenFramebuffers(1, &textureFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, textureFramebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.Bind(0, {}), 0);
        // A texture's first row is its top.
        picture.CopyTo({0, size.y}, {size.x, 0});
        // Detached again, since a framebuffer would otherwise hold on to the storage of a texture
        // that is deleted later.
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
        texture.NoteNewPicture();
    }

    std::vector<const Camera*> cameras;
    std::vector<Shot> shots;
    std::optional<Target> windowTarget;
    std::list<Target> textureTargets;
    std::list<Offscreen> offscreens;
    DrawQueue fullScreen;
    GLuint textureFramebuffer = 0;
    // What the window's cameras looked like in this check and the one before. The material
    // pointers are compared but not followed, so they may outlive their materials.
    std::vector<std::tuple<Mat4, Color, std::int32_t, const Material*, bool>> looks, lastLooks;
};

void Count(const DrawQueue& queue, std::span<const DrawQueue::Batch> batches, int eyes, DrawCounts& counts) {
    for (const auto& batch : batches) {
        // An outline costs a second pass, though not among the shadow batches, which the
        // comparison of the data pointers tells apart. With two eyes, an outlined batch of 10
        // instances with 36 indices counts 4 draw calls and 480 triangles.
        const int passes = eyes * (batch.hasOutline && batches.data() == queue.batches.data() ? 2 : 1);
        const Submesh& run = batch.geometry.mesh->Data().submeshes[batch.geometry.submesh];
        counts.drawCalls += passes;
        counts.triangles += passes * static_cast<int>(run.indexCount / 3 * batch.instanceCount);
    }
}

}  // namespace

// The layer's constructor hooks it into the display, the frame and the canvases, so creating it is
// all that is needed.
void SceneDrawing::Start() { Immortal<SceneLayer>(); }

// Builds the queues as drawing would, but paints nothing. Shadow batches count once however many
// eyes there are, and a renderer that two cameras draw counts twice.
DrawCounts SceneDrawing::Prepare() {
    DrawCounts counts;
    for (const bool intoTextures : {true, false}) {
        for (const auto& [camera, queue] : Immortal<SceneLayer>().Prepare(intoTextures)) {
            Count(queue, queue.shadowBatches, 1, counts);
            Count(queue, queue.batches, intoTextures ? 1 : EyeCount(), counts);
            counts.renderers += queue.drawnRenderers;
        }
    }
    return counts;
}

int SceneDrawing::CompiledShaderCount() { return SceneProgram::CompiledCount(); }

void ShaderVariantCollection::WarmUp() const {
    if (!gl::HasContext()) return;
    // Drivers finish compiling only when something is drawn, so each material is, with the lamps and without.
    auto& painter = Immortal<ScenePainter>();
    // A small framebuffer that takes the sample draws, so that none of them reaches the screen.
    const gl::Framebuffer scrap(ivec2(4));
    DrawQueue queue;
    // Skinned and rigid materials are sampled apart, each with its own kind of geometry.
    for (const bool isSkinned : {false, true}) {
        queue.BuildSamples(isSkinned ? skinnedMaterials : materials, isSkinned);
        painter.Load(queue);
        scrap.Bind();
        for (int round = 0; round < 2; ++round) {
            painter.Paint(queue, Mat4(1), Mat4(1), 1, PostProcessVolume::Newest());
            // Leaves the second round without lamps; the queue is built anew for the other kind of
            // material.
            queue.lighting.lamps.clear();
        }
    }
}

}  // namespace selvik
