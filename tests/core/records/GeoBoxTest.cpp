#include <gtest/gtest.h>

#include <cmath>

#include "core/GeoBox.h"

namespace {

TEST(GeoBox, ContainsIncludesEdges)
{
    const GeoBox box{10.0, 50.0, 11.0, 51.0};
    EXPECT_TRUE(box.contains(10.0, 50.0));
    EXPECT_TRUE(box.contains(11.0, 51.0));
    EXPECT_TRUE(box.contains(10.5, 50.5));
    EXPECT_FALSE(box.contains(11.0000001, 50.5));
    EXPECT_FALSE(box.contains(10.5, 49.9999999));
}

TEST(GeoBox, ExpandByMetresAtLatitude60)
{
    GeoBox box{20.0, 60.0, 20.0, 60.0};
    box.expand(100 * kDegreesPerMetre);
    EXPECT_NEAR(box.latMax - 60.0, 0.0009, 0.00001);
    EXPECT_NEAR(60.0 - box.latMin, 0.0009, 0.00001);
    EXPECT_NEAR(box.lonMax - 20.0, 0.0018, 0.00001);
    EXPECT_NEAR(20.0 - box.lonMin, 0.0018, 0.00001);

    GeoBox same{1, 2, 3, 4};
    same.expand(0.0);
    same.expand(-1.0);
    EXPECT_EQ(same.lonMin, 1);
    EXPECT_EQ(same.latMax, 4);
}

struct ProjectionCase {
    const char* name;
    GeoPoint p, a, b;
    double k;
    double t, distance;
};

TEST(GeoPoint, ProjectOnSegment)
{
    const ProjectionCase cases[] = {
        {"before A", {-1, 0}, {0, 0}, {2, 0}, 1.0, 0.0, 1.0},
        {"beyond B", {3, 1}, {0, 0}, {2, 0}, 1.0, 1.0, std::sqrt(2.0)},
        {"middle", {1, 1}, {0, 0}, {2, 0}, 1.0, 0.5, 1.0},
        {"A equals B", {3, 4}, {0, 0}, {0, 0}, 1.0, 0.0, 5.0},
        {"scaled longitude", {1, 1}, {0, 0}, {4, 0}, 0.5, 0.25, 1.0},
        // At a pole k is 0: the foot point must not be NaN.
        {"k zero", {5, 1}, {0, 0}, {10, 2}, 0.0, 0.5, 0.0},
    };
    for (const auto& c : cases) {
        const auto [t, d] = c.p.projectOnSegment(c.a, c.b, c.k);
        EXPECT_NEAR(t, c.t, 1e-12) << c.name;
        EXPECT_NEAR(d, c.distance, 1e-12) << c.name;
        EXPECT_FALSE(std::isnan(d)) << c.name;
    }
}

} // namespace
