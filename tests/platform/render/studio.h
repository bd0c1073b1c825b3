/*
 * Gives render tests a small scene to draw in and ways to judge the picture. Studio spawns a
 * camera and drives frames through its Driver; Show adds a mesh, At reads the pixel under a world
 * position, and Share and Looks turn colours into something to assert on.
 */
#pragma once

#include <fmt/format.h>

#include "platform/render/renderers/mesh_renderer.h"
#include "platform/render/scene_drawing.h"
#include "platform/render/screen.h"
#include "platform/render/view/camera.h"
#include "support/concert.h"
#include "support/driver.h"

namespace selvik {

constexpr Color RED{1, 0, 0};
constexpr Color GREEN{0, 1, 0};
constexpr Color BLUE{0, 0, 1};

inline float Brightness(Color color) { return (color.r + color.g + color.b) / 3; }

inline testing::AssertionResult Looks(Color seen, Color expected, float tolerance = 0.04f) {
    // The channel that is furthest off decides, and alpha is not compared. The default tolerance
    // is about 10 steps of 255.
    const Vec3 difference = abs(ToVector(seen - expected));
    if (std::max({difference.r, difference.g, difference.b}) <= tolerance) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "it is " << seen.r << ", " << seen.g << ", " << seen.b;
}

/// A square window whose camera stands five metres before the origin and sees two metres each way from it.
class Studio : public testing::Test {
protected:
    static constexpr int SIDE = 256;

    // The driver and the camera are member initialisers, so both exist before this body resizes
    // the screen.
    Studio() { Screen::Resize({SIDE, SIDE}); }

    /// `renderer` and `object` are further fields of each.
    static MeshRenderer& Show(const std::string& shape, const std::string& material, const std::string& object = "",
                              const std::string& renderer = "") {
        // Doubled braces come out as single ones. Empty extras leave a trailing comma, which YAML
        // allows in a flow mapping. Note that `renderer` is filled in before `object`, against the
        // order of the parameters.
        return *SpawnYaml(fmt::format("{{MeshRenderer: {{mesh: Shapes/{}, materials: [{{{}}}], {}}}, {}}}", shape,
                                      material, renderer, object))
                    .GetComponent<MeshRenderer>();
    }
    Color At(Vec3 world) const { return driver.ColorAt(camera.WorldToScreenPoint(world)); }
    Color At(float x, float y) const { return At({x, y, 0}); }
    /// The share of the picture for which `matches` holds.
    float Share(const std::function<bool(Color)>& matches) const {
        const Pixels picture = driver.Capture();
        int count = 0;
        for (int i = 0; i < picture.width * picture.height; ++i)
            count += matches(picture.At(i % picture.width, i / picture.width));
        return static_cast<float>(count) / static_cast<float>(picture.width * picture.height);
    }

    /// Red and green above blue and white.
    static std::shared_ptr<Texture> Quarters() {
        // The pixel at x = 20, y = 5 gets channel 1, green. Channel 3, the last quarter, is
        // skipped and stays white.
        auto pixels = Pixels::Filled(32, 32, Color::White());
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                if (const int channel = x / 16 + y / 16 * 2; channel < 3)
                    for (int c = 0; c < 3; ++c) pixels.Row(y)[x * 4 + c] = c == channel ? 255 : 0;
        return std::make_shared<Texture>(std::move(pixels));
    }

    Driver driver{std::string("render/") + testing::UnitTest::GetInstance()->current_test_info()->name()};
    // Two metres at a distance of five give 2 * atan(2 / 5) = 43.6028 degrees, so at z = 0 a metre
    // covers 64 pixels.
    Camera& camera =
        *SpawnYaml("{tag: MainCamera, position: [0, 0, -5], Camera: {fieldOfView: 43.6028}}").GetComponent<Camera>();
};

}  // namespace selvik
