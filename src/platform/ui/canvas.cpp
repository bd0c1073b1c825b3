#include "platform/ui/canvas.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/base/immortal.h"
#include "platform/base/log.h"
#include "platform/render/display.h"
#include "platform/render/internal/gl.h"
#include "platform/render/screen.h"
#include "platform/render/texture.h"
#include "platform/scene/search.h"
#include "platform/ui/internal/box_tree.h"
#include "platform/ui/internal/dispatch.h"
#include "platform/ui/internal/draw_list.h"
#include "platform/ui/painter.h"

namespace selvik {
namespace {

/// Listeners that keep changing the layout are left for the next frame.
constexpr int MAX_LAYOUT_ROUNDS = 8;
constexpr Rect EVERYWHERE{Vec2(-1e7f), Vec2(1e7f)};

/// Stores `value` and gives whether that was a change.
template <class T>
bool Refresh(T& stored, const T& value) {
    return std::exchange(stored, value) != value;
}

/// From clip space to the pixels of a viewport.
Mat4 ToPixels(Vec2 size) { return Compose({size / 2.f, 0}, Quat(), {size / 2.f, 1}); }

}  // namespace

struct Canvas::Cache {
    /// The revisions of the last changes within it that its elements reported.
    std::uint64_t layoutChangedAt = 0;
    std::uint64_t lookChangedAt = 0;
    /// What the last layout and the last painting depended on.
    std::tuple<std::uint64_t, Rect> laidOutFor;
    std::tuple<std::uint64_t, std::uint64_t, std::uint64_t, float> paintedFor;
    std::uint64_t layoutCount = 0;
    std::uint64_t announcedLayout = 0;
    std::uint64_t movesCheckedAt = 0;
    std::uint64_t posesCheckedAt = 0;
    std::uint64_t listenersFoundAt = 0;
    std::vector<Ref<ILayoutListener>> listeners;
    std::vector<Mat4> poses;
    Mat4 worldPose{0};
    /// Pixels to a unit of a world canvas, as the cameras last needed.
    float density = 0.25f;
    DrawList list;
    /// Where the next painting goes, to be compared with the last; empty between paintings.
    DrawList next;
};

/// Keeps the canvases laid out and painted, and draws the overlays.
class Canvas::System final : public IScreenLayer {
public:
    System() {
        Display::AddLayer(Display::Depth::Overlay, *this);
        StartPointerDispatch();
    }

    const std::vector<Canvas*>& Shown() {
        if (!Refresh(listedFor, {SceneObject::Revision(), LayoutRevision(), LookRevision()})) return shown;
        shown = FindComponents<Canvas>();
        std::erase_if(shown, [](const Canvas* canvas) {
            const SceneObject* parent = canvas->Owner().Parent();
            return !canvas->IsEnabled() || canvas->IsBeingDestroyed() ||
                   (parent && parent->GetComponentInParent<Canvas>());
        });
        std::ranges::sort(shown, {}, [](const Canvas* canvas) {
            return std::tuple(canvas->mode == CanvasMode::Overlay, canvas->sortOrder, canvas->Id());
        });
        return shown;
    }

    void Update() override {
        // By index, since a listener may change the list.
        for (std::size_t i = 0; i < Shown().size(); ++i) Shown()[i]->Update();
    }

    bool NeedsRedraw() override {
        bool hasChanged = drawn.size() != Shown().size();
        drawn.resize(Shown().size());
        for (std::size_t i = 0; Canvas * canvas : std::vector(Shown())) {
            hasChanged |= Refresh(drawn[i++], {canvas->Id(), canvas->mode, canvas->Owner().Layer()});
            hasChanged |= canvas->Repaint();
        }
        return hasChanged;
    }

    void Draw() override {
        for (const Canvas* canvas : Shown())
            if (canvas->mode == CanvasMode::Overlay) {
                // Depth means nothing on an overlay, and must not get anything cut off.
                const Mat4 flatten = glm::scale(Mat4(1), {1, 1, 0});
                canvas->cache->list.Draw(flatten * glm::inverse(ToPixels(Screen::Size())), false);
            }
    }

    std::function<std::optional<Mat4>()> pointerView;

private:
    std::vector<Canvas*> shown;
    std::array<std::uint64_t, 3> listedFor{};
    std::vector<std::tuple<std::uint64_t, CanvasMode, int>> drawn;
};

void UiElement::Note(std::uint64_t& revision) const {
    ++revision;
    if (!HasOwner()) return;
    // A nested canvas is a part of the outer one, which is laid out and painted as a whole.
    for (const SceneObject* object = &Owner(); object; object = object->Parent())
        if (auto* canvas = object->GetComponent<Canvas>())
            (&revision == &layoutRevision ? canvas->cache->layoutChangedAt : canvas->cache->lookChangedAt) = revision;
}

Canvas::Canvas() : cache(std::make_unique<Cache>()) {}

Canvas::~Canvas() = default;

void Canvas::OnEnable() {
    GetBox();
    Immortal<System>();
}

Vec2 Canvas::ReferenceSize() const {
    const auto [narrow, wide] = std::minmax(referenceSize.x, referenceSize.y);
    return glm::max(Screen::IsLandscape() ? Vec2(wide, narrow) : Vec2(narrow, wide), 1.f);
}

float Canvas::Scale() const {
    const Vec2 scales = Screen::Size() / ReferenceSize();
    return std::min(scales.x, scales.y);
}

Mat4 Canvas::LocalToList() const {
    if (mode == CanvasMode::World) return Mat4(1);
    const Vec2 corner = std::get<Rect>(cache->laidOutFor).min;
    return Compose({corner - GetBox().LocalRect().min * Scale(), 0}, Quat(), Vec3(Scale()));
}

std::optional<Mat4> Canvas::LocalToScreen() const {
    if (mode == CanvasMode::Overlay) return LocalToList();
    const auto& pointerView = Immortal<System>().pointerView;
    const auto view = pointerView ? pointerView() : std::nullopt;
    if (!view) return {};
    return ToPixels(Screen::Size()) * *view * GetTransform().LocalToWorld();
}

void Canvas::LayOut() {
    Box& root = GetBox();
    // Only what changed within it: a busy interface elsewhere leaves it as it is.
    const bool isReshaped = BoxTree::Scan(root);
    const Rect area = safeArea ? Screen::SafeArea() : Rect{{0, 0}, Screen::Size()};
    const bool hasChanged = Refresh(cache->laidOutFor, {cache->layoutChangedAt, area}) || isReshaped;
    if (!hasChanged && !(Refresh(cache->movesCheckedAt, Transform::Revision()) && BoxTree::HasMoved(root))) return;
    BoxTree::LayOut(root, mode == CanvasMode::Overlay ? area.Size() / Scale() : BoxTree::SizeIn(root, ReferenceSize()));
    ++cache->layoutCount;
}

void Canvas::Update() {
    LayOut();
    for (int round = 0; round < MAX_LAYOUT_ROUNDS && Refresh(cache->announcedLayout, cache->layoutCount); ++round) {
        if (Refresh(cache->listenersFoundAt, SceneObject::Revision())) {
            cache->listeners.clear();
            for (auto* listener : Owner().GetComponentsInChildren<ILayoutListener>()) {
                const auto& component = dynamic_cast<Component&>(*listener);
                if (component.IsEnabled() && !component.IsBeingDestroyed()) cache->listeners.emplace_back(listener);
            }
        }
        for (const auto& listener : cache->listeners) Guarded("Layout", [&] { listener->OnLaidOut(); });
        LayOut();
    }
}

bool Canvas::Repaint() {
    LayOut();
    const Box& root = GetBox();
    const bool isOverlay = mode == CanvasMode::Overlay;
    const bool isElsewhere = !isOverlay && Refresh(cache->worldPose, GetTransform().LocalToWorld());
    const bool hasNewPoses =
        Refresh(cache->posesCheckedAt, Transform::Revision()) && BoxTree::UpdatePoses(root, cache->poses);
    const auto inputs = [&] {
        return std::tuple(cache->layoutCount, cache->lookChangedAt, Texture::LatestRevision(), cache->density);
    };
    if (!hasNewPoses && cache->paintedFor == inputs()) return isElsewhere;

    DrawList& list = cache->next;
    Painter painter(list, isOverlay ? Rect{{0, 0}, Screen::Size()} : EVERYWHERE, isOverlay ? 1 : cache->density,
                    isOverlay);
    painter.Transform(LocalToList());
    BoxTree::Paint(root, painter);
    list.Finish();
    cache->paintedFor = inputs();
    // Much that changes cannot be seen.
    const bool looksOther = list != cache->list;
    if (looksOther) std::swap(cache->list, list);
    // Holding on to nothing that it drew, such as a picture that has gone.
    list.Clear();
    return looksOther || isElsewhere;
}

Box* Canvas::HitTest(Vec2 onScreen) {
    LayOut();
    const auto toScreen = LocalToScreen();
    return toScreen ? BoxTree::Hit(GetBox(), *toScreen, onScreen) : nullptr;
}

std::vector<Canvas*> Canvas::Shown() {
    auto& system = Immortal<System>();
    auto shown = system.Shown();
    const auto inWorld = std::ranges::count(shown, CanvasMode::World, &Canvas::Mode);
    if (const auto view = inWorld > 1 && system.pointerView ? system.pointerView() : std::nullopt)
        std::ranges::sort(shown.begin(), shown.begin() + inWorld, {}, [&](const Canvas* canvas) {
            return std::tuple(canvas->sortOrder, -(*view * Vec4(canvas->GetTransform().Position(), 1)).w, canvas->Id());
        });
    return shown;
}

void Canvas::DrawWorld(const Mat4& view, const Mat4& projection, std::uint32_t layerMask) {
    const auto depthOf = [&](const Canvas* canvas) {
        return (projection * view * Vec4(canvas->GetTransform().Position(), 1)).w;
    };
    auto canvases = Immortal<System>().Shown();
    std::erase_if(canvases, [&](const Canvas* canvas) {
        return canvas->mode != CanvasMode::World || !(layerMask >> canvas->Owner().Layer() & 1);
    });
    std::ranges::sort(canvases, {}, [&](const Canvas* canvas) {
        return std::tuple(canvas->sortOrder, -depthOf(canvas), canvas->Id());
    });
    glm::ivec4 viewport;
    glGetIntegerv(GL_VIEWPORT, &viewport.x);
    for (Canvas* canvas : canvases) {
        // By distance rather than depth, so that turning the head does not rasterise the text anew.
        const float distance = glm::length(Vec3(view * Vec4(canvas->GetTransform().Position(), 1)));
        const bool isPerspective = projection[3].w == 0;
        const float needed = std::abs(canvas->GetTransform().Scale().y * projection[1].y) * viewport.w / 2 /
                             (isPerspective ? std::max(distance, 1e-3f) : 1);
        float& density = canvas->cache->density;
        if (needed > density || needed < density / 2)
            density = std::exp2(std::ceil(std::log2(std::clamp(needed, 0.02f, 4.f)) * 2) / 2);
        canvas->Repaint();
        canvas->cache->list.Draw(projection * view * canvas->GetTransform().LocalToWorld(), true);
    }
}

void Canvas::SetPointerView(std::function<std::optional<Mat4>()> viewProjection) {
    Immortal<System>().pointerView = std::move(viewProjection);
}

}  // namespace selvik
