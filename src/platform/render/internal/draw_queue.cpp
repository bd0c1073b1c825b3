/*
 * Collects what is to be drawn as pieces, then sorts and joins them into batches. `Build` clears
 * the queue and lets each renderer submit itself; the renderer calls `Admit`, whose bounds and
 * flags hold for the pieces that `Add` then records. The instances of those pieces wait in
 * `submitted` until `Merge` copies them into `instances` in the order of the batches. So `Admit`
 * comes before adding, and the instances must be filled in before `Merge` runs.
 */
#include "platform/render/internal/draw_queue.h"

#include "platform/render/meshes/shapes.h"
#include "platform/render/renderers/renderer.h"
#include "platform/render/view/camera.h"
#include "platform/scene/scene_object.h"

namespace selvik {
namespace {

using Batch = DrawQueue::Batch;

const PropertyId OUTLINE_WIDTH = PropertyIdOf("_OutlineWidth");

/// Their normals point inward.
std::array<Vec4, 6> PlanesOf(const Mat4& viewProjection, float margin) {
    // A clip coordinate is the dot product of a matrix row with the point, and glm indexes by
    // column, hence the transposition.
    const Mat4 rows = transpose(viewProjection);
    std::array<Vec4, 6> planes;
    for (int i = 0; i < 6; ++i) {
        // Inside the view, x, y and z each lie between -w and w. Index 0 gives w + x >= 0, index 1
        // gives w - x >= 0, and so on for y and z.
        planes[i] = i % 2 ? rows[3] - rows[i / 2] : rows[3] + rows[i / 2];
        // The normals are not of unit length, so the margin is scaled by theirs: with a normal of
        // length 2, a margin of 0.5 adds 1, which moves the plane outward by 0.5.
        planes[i].w += margin * length(Vec3(planes[i]));
    }
    return planes;
}

// Neighbouring pieces with equal keys become one batch, so whatever must differ between two draw
// calls has to be part of this key. It holds references into the batch.
auto MergeKey(const Batch& batch) { return std::tie(batch.surface, batch.geometry, batch.receivesShadows); }

/// Additive surfaces come after the blended ones, where their own order makes no difference and they can be merged.
auto Stage(const RenderState& state) { return std::tuple(state.IsTransparent(), state.order, state.blend); }

}  // namespace

DrawQueue::Rows DrawQueue::RowsOf(const Mat4& matrix) {
    // The fourth row of an affine matrix is 0, 0, 0, 1, so it can be left out.
    const Mat4 rows = transpose(matrix);
    return {rows[0], rows[1], rows[2]};
}

void DrawQueue::Build(const Camera& camera, float aspect, float margin) {
    Clear();
    frustum = PlanesOf(camera.Projection(aspect) * camera.WorldToView(), margin);
    eyePosition = camera.GetTransform().Position();
    eyeRotation = camera.GetTransform().Rotation();
    for (Renderer* next : Renderer::Enabled()) {
        if (!camera.Sees(next->Owner().Layer()) || next->IsBeingDestroyed()) continue;
        const std::size_t before = seenPieces.size();
        renderer = next;
        next->Submit(*this);
        // Counts a renderer once however many pieces it adds, and not at all if it only casts a
        // shadow.
        drawnRenderers += seenPieces.size() > before;
    }
    Merge(seenPieces, batches);
    // Without a visible receiver the shadow batches stay empty. Otherwise their instances follow
    // those of the visible batches in the same list.
    if (std::ranges::any_of(batches, &Batch::receivesShadows)) Merge(castingPieces, shadowBatches);
}

void DrawQueue::BuildSamples(const Materials& materials, bool isSkinned) {
    Clear();
    // One joint, for the skinned samples to refer to with their index 0.
    joints.emplace_back();
    renderer = nullptr;
    admitted = {Vec3(-1e6f), Vec3(1e6f)};
    isSeen = true;
    casts = lighting.shadowStrength > 0;
    const Geometry geometry{.mesh = Shapes::Find("Quad").get(), .firstJoint = isSkinned ? 0 : -1};
    for (const auto& material : materials) {
        if (!material) continue;
        Add(geometry, {.material = material.get()}, 1);
        // With no renderer set, `Add` leaves `receivesShadows` off. This copies the piece just
        // added with the flag on, so that a lit material gets a batch of either kind; both share
        // one submitted instance.
        if (casts && material->GetShader().isLit) seenPieces.emplace_back(seenPieces.back()).receivesShadows = true;
    }
    Merge(seenPieces, batches);
    Merge(castingPieces, shadowBatches);
}

void DrawQueue::BuildFullScreen(const Material& material, const Texture& texture) {
    Clear();
    renderer = nullptr;
    admitted = {Vec3(-1), Vec3(1)};
    isSeen = true;
    casts = false;
    const Geometry geometry{.mesh = Shapes::Find("Quad").get()};
    // Without matrices the view spans -1 to 1 on both axes, hence the scale of 2. The placement is
    // written before `Merge`, which copies the instance.
    Add(geometry, {.texture = &texture, .material = &material}, 1)[0].placement =
        RowsOf(Compose(Vec3(0), Quat(), Vec3(2, 2, 1)));
    Merge(seenPieces, batches);
}

bool DrawQueue::Admit(const Bounds& bounds) {
    const Vec3 center = bounds.Center();
    const Vec3 half = bounds.Size() / 2.f;
    // Also turns away a pose that is not a number, which would upset the sorting.
    if (!std::isfinite(dot(center, half))) return false;
    admitted = bounds;
    // Tests the corner that lies furthest along each normal, so a box is dropped only if it is
    // wholly behind one plane. With normal (1, 0, 0) and w = 5, a box centred at x = -6 with a
    // half size of 2 gives -6 + 5 + 2 = 1 and is kept.
    isSeen = std::ranges::all_of(frustum, [&](const Vec4& plane) {
        return dot(Vec3(plane), center) + plane.w + dot(abs(Vec3(plane)), half) >= 0;
    });
    // A caster outside the view is admitted too, since its shadow may fall into it.
    casts = renderer->castsShadows && lighting.shadowStrength > 0;
    return isSeen || casts;
}

bool DrawQueue::Encloses(std::span<const Vec3> points) const {
    // Uses the same planes as `Admit`, with their margin. It is true when there are no points.
    return std::ranges::all_of(points, [&](const Vec3& point) {
        return std::ranges::all_of(frustum, [&](const Vec4& plane) { return dot(Vec3(plane), point) + plane.w >= 0; });
    });
}

void DrawQueue::AddMesh(Geometry geometry, const Mat4& toWorld) {
    const auto& submeshes = geometry.mesh->Data().submeshes;
    const auto& materials = renderer->SharedMaterials();
    // A negative determinant means that the matrix mirrors, which reverses the winding of the
    // triangles. As part of the geometry it keeps mirrored and plain instances in separate
    // batches.
    geometry.isMirrored = determinant(glm::mat3(toWorld)) < 0;
    // The shorter list decides: surplus materials and surplus submeshes are passed over.
    for (int slot = 0; slot < std::ssize(materials) && slot < std::ssize(submeshes); ++slot) {
        if (!materials[slot] || submeshes[slot].indexCount == 0) continue;
        geometry.submesh = slot;
        const SurfaceSources sources{nullptr, &renderer->GetPropertyBlock(slot), &renderer->GetPropertyBlock(),
                                     materials[slot].get()};
        Add(geometry, sources, 1)[0].placement = RowsOf(toWorld);
    }
}

std::span<DrawQueue::Instance> DrawQueue::AddInstances(const Mesh& mesh, std::size_t count, const Material& fallback,
                                                       const Texture* texture) {
    const auto& materials = renderer->SharedMaterials();
    const Material* material = !materials.empty() && materials[0] ? materials[0].get() : &fallback;
    // Draws submesh 0 only. The span points into `submitted`, which the next `Add` may move, so
    // the caller has to fill it before adding more.
    return Add({&mesh}, {texture, &renderer->GetPropertyBlock(0), &renderer->GetPropertyBlock(), material}, count);
}

void DrawQueue::Clear() {
    // Comes first in every build, because `Admit` and `Add` read the shadow strength.
    lighting.Gather();
    surfaces.Clear();
    joints.clear();
    drawnRenderers = 0;
    for (auto* list : {&instances, &submitted}) list->clear();
    for (auto* list : {&batches, &shadowBatches, &seenPieces, &castingPieces}) list->clear();
}

std::span<DrawQueue::Instance> DrawQueue::Add(const Geometry& geometry, const SurfaceSources& sources,
                                              std::size_t count) {
    Instance instance;
    Batch piece{geometry, surfaces.Resolve(sources, instance.properties)};
    const Surface& surface = surfaces.At(piece.surface);
    piece.receivesShadows =
        renderer && renderer->receivesShadows && surface.shader->isLit && lighting.shadowStrength > 0;
    piece.bounds = admitted;
    // Measured from the admitted box, so all pieces added after one `Admit` are equally far away.
    piece.distance = distance(admitted.Center(), eyePosition);
    // An index into `submitted` for now; `Merge` gives the batch its own index into `instances`.
    piece.firstInstance = static_cast<std::uint32_t>(submitted.size());
    piece.instanceCount = static_cast<std::uint32_t>(count);
    // A piece can enter both lists, or just one: a caster out of view is only in the second, and a
    // transparent surface only in the first.
    if (isSeen) seenPieces.push_back(piece);
    if (casts && !surface.state.IsTransparent()) castingPieces.push_back(piece);
    submitted.insert(submitted.end(), count, instance);
    return std::span(submitted).last(count);
}

void DrawQueue::Merge(const std::vector<Batch>& pieces, std::vector<Batch>& merged) {
    const auto stateOf = [&](const Batch& batch) -> const RenderState& { return surfaces.At(batch.surface).state; };
    sorted.clear();
    // The pointers lead into `pieces`, which must not grow until the loop below is done.
    for (const Batch& piece : pieces) sorted.push_back(&piece);
    std::ranges::sort(sorted, [&](const Batch* a, const Batch* b) {
        if (const auto order = Stage(stateOf(*a)) <=> Stage(stateOf(*b)); order != 0) return order < 0;
        // Alpha blending needs the furthest first. Equal distances fall back on the address, which
        // is the order of submission.
        if (stateOf(*a).blend == Blend::Alpha) return std::tie(b->distance, a) < std::tie(a->distance, b);
        if (const auto order = MergeKey(*a) <=> MergeKey(*b); order != 0) return order < 0;
        // Within a key the nearest comes first, so the batch takes its distance from its nearest
        // piece.
        return std::tie(a->distance, a) < std::tie(b->distance, b);
    });

    for (const Batch* piece : sorted) {
        // Only neighbours are joined. Alpha pieces with keys A, B, A at distances 9, 5, 3 stay
        // three batches, as joining both A would break their order.
        if (merged.empty() || MergeKey(merged.back()) != MergeKey(*piece)) {
            Batch& batch = merged.emplace_back(*piece);
            batch.firstInstance = static_cast<std::uint32_t>(instances.size());
            batch.instanceCount = 0;
            batch.hasOutline = surfaces.Number(batch.surface, OUTLINE_WIDTH) > 0;
        }
        merged.back().instanceCount += piece->instanceCount;
        merged.back().bounds.Include(piece->bounds);
        const auto first = submitted.begin() + piece->firstInstance;
        instances.insert(instances.end(), first, first + piece->instanceCount);
    }

    // What is near goes first, so that the depth test spares the pixels behind it; what is huge is a backdrop.
    const auto opaqueEnd = std::ranges::find_if(merged, &RenderState::IsTransparent, stateOf);
    // Only the opaque batches move, as the transparent ones depend on their order. Half the
    // diagonal counts as distance for a single instance: a box with a diagonal of 100 at distance
    // 5 ranks at 55, behind one of no size at 20. Each batch keeps its `firstInstance`, so the
    // instances can stay where they are.
    std::ranges::sort(merged.begin(), opaqueEnd, {}, [&](const Batch& batch) {
        const float size = batch.instanceCount == 1 ? length(batch.bounds.Size()) : 0;
        return std::tuple(stateOf(batch).order, batch.distance + size / 2, batch.firstInstance);
    });
}

}  // namespace selvik
