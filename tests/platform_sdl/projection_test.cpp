#include "platform/sdl/projection.h"

#include <gtest/gtest.h>

namespace nf::sdl {
namespace {

struct Case {
    int width, height;
    engine::CameraView view;
    engine::Vec2 world, pixel;
};

TEST(Projection, MapsWorldCornersToPixelsForPortraitAndWideTargets) {
    const engine::CameraView design{{0, 0}, 568, engine::Color::black()};
    const engine::CameraView moved{{100, -50}, 284, engine::Color::black()};
    const Case cases[] = {
        // The design screen: the world's corners are the picture's corners.
        {640, 1136, design, {-320, 568}, {0, 0}},
        {640, 1136, design, {320, -568}, {640, 1136}},
        {640, 1136, design, {0, 0}, {320, 568}},
        // Twice the pixels: twice the scale, same corners.
        {1280, 2272, design, {320, 568}, {1280, 0}},
        // A wide target sees more world to the sides, not less height.
        {1136, 1136, design, {-568, -568}, {0, 1136}},
        {1136, 1136, design, {320, 0}, {888, 568}},
        // A moved, closer camera.
        {640, 1136, moved, {100, -50}, {320, 568}},
        {640, 1136, moved, {100 - 160, -50 + 284}, {0, 0}},
    };
    for (const Case& c : cases) {
        const Projection p(c.view, c.width, c.height);
        const engine::Vec2 got = p.toPixels(c.world);
        EXPECT_NEAR(got.x, c.pixel.x, 1e-3) << c.width << "x" << c.height;
        EXPECT_NEAR(got.y, c.pixel.y, 1e-3) << c.width << "x" << c.height;
    }
    EXPECT_FLOAT_EQ(Projection(design, 640, 1136).halfWidth(), 320);
    EXPECT_FLOAT_EQ(Projection(design, 1136, 1136).halfWidth(), 568);
}

}  // namespace
}  // namespace nf::sdl
