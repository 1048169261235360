/*
 * Checks the road network of MapGps: how line ends merge into points, which paths come out
 * cheapest, and how positions are matched to nearby points. Tests that ask for paths add lines
 * first, then call calculateRoadShortLine to fill the path table, then query it. Path cost is the
 * sum of squared line lengths, so several short lines can beat one long line over the same ground.
 * The tests name points by index, which follows the order in which addLine first met them. A plain
 * second implementation, reference, provides the expected table for random networks.
 */
#include "app/GameManager/Map/MapGps.h"

#include "engine/platform/Random.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

// The shortest-path table built the plain way: per start, a linear scan of an open table in
// point order for the least cost, replacing an open path only when strictly cheaper.
struct Reference {
    // The key is (start, target); the value is the cost and the point indexes with both ends
    // included. A missing key means there is no path.
    std::map<std::pair<int, int>, std::pair<double, std::vector<int>>> paths;
};

// Runs Dijkstra's algorithm from each start. A target moves from open to settled once it is the
// cheapest open entry, and its path is final from then on, because squared lengths cannot be
// negative.
Reference reference(const MapGps& gps)
{
    Reference out;
    const int n = static_cast<int>(gps.getPointCount());
    for (int s = 0; s < n; ++s) {
        std::map<int, std::pair<double, std::vector<int>>> settled;
        std::map<int, std::pair<double, std::vector<int>>> open;
        int current = s;
        while (true) {
            for (const GpsLine& line : gps.getLines(current)) {
                const int next = line.getB();
                // Skipping the start drops self lines and ways back, so a pair (s, s) never enters
                // the table.
                if (next == s || settled.contains(next)) {
                    continue;
                }
                std::pair<double, std::vector<int>> candidate;
                // The start has no settled entry, and settled[current] would silently insert an
                // empty one, so its first edges are built directly.
                if (current == s) {
                    candidate = {line.getLenSqr(), {s, next}};
                } else {
                    candidate = settled[current];
                    candidate.first += line.getLenSqr();
                    candidate.second.push_back(next);
                }
                auto it = open.find(next);
                if (it == open.end() || candidate.first < it->second.first) {
                    open[next] = candidate;
                }
            }
            // Nothing open means that every point reachable from s is settled; the others simply
            // get no entry.
            if (open.empty()) {
                break;
            }
            auto best = open.begin();
            for (auto it = open.begin(); it != open.end(); ++it) {
                // The map iterates by ascending index, so the strict comparison picks the lowest
                // index among equals: with 2 and 4 both open at cost 50, point 2 is settled first.
                if (it->second.first < best->second.first) {
                    best = it;
                }
            }
            // Both reads through best must come before the erase, which invalidates the iterator.
            current = best->first;
            settled[current] = best->second;
            open.erase(best);
        }
        for (auto& [target, path] : settled) {
            out.paths[{s, target}] = path;
        }
    }
    return out;
}

std::vector<int> indexes(const GpsShortLine& line)
{
    std::vector<int> out;
    for (const GpsPoint& point : line.getPoints()) {
        out.push_back(point.getIndex());
    }
    return out;
}

TEST(MapGps, EndsWithinOnePixelMergeButTwoPixelsApartStaySeparate)
{
    MapGps gps;
    ASSERT_TRUE(gps.addLine(0, 0, 100, 0));
    ASSERT_TRUE(gps.addLine(101, 1, 100, 100));  // (101, 1) is the point (100, 0)
    ASSERT_TRUE(gps.addLine(102, 0, 200, 0));    // 2 px from (100, 0): a new point
    ASSERT_TRUE(gps.addLine(-1, -1, 0.5, 0.5));  // both ends merge into (0, 0): a self line
    // The points are 0 (0, 0), 1 (100, 0), 2 (100, 100), 3 (102, 0) and 4 (200, 0).
    ASSERT_EQ(gps.getPointCount(), 5U);
    EXPECT_EQ(gps.getPoints()[1].getX(), 100);
    EXPECT_EQ(gps.getPoints()[3].getX(), 102);
    // The merged end keeps the first point's coordinates for the line's length.
    ASSERT_NE(gps.getLine(1, 2), nullptr);
    // Measured from the unmerged (101, 1) it would be 1 + 9801 = 9802 instead of 10000.
    EXPECT_EQ(gps.getLine(1, 2)->getLenSqr(), 100.0 * 100.0);
    EXPECT_NE(gps.getLine(0, 0), nullptr);
    gps.calculateRoadShortLine();
    // The self line exists as a line but yields no path from the point to itself.
    EXPECT_FALSE(gps.getShortLine(0, 0));
    EXPECT_TRUE(gps.getShortLine(0, 2));
    EXPECT_FALSE(gps.getShortLine(0, 3));  // (102, 0) joins only (200, 0)
}

TEST(MapGps, CheaperPathGoesThroughTheMiddlePoint)
{
    MapGps gps;
    ASSERT_TRUE(gps.addLine(0, 0, 10, 0));
    ASSERT_TRUE(gps.addLine(0, 0, 5, 0));
    ASSERT_TRUE(gps.addLine(5, 0, 10, 0));
    gps.calculateRoadShortLine();
    const auto path = gps.getShortLine(0, 1);
    ASSERT_TRUE(path);
    // The middle point was added last and so has index 2. The direct line costs 10 * 10 = 100, the
    // detour 25 + 25 = 50.
    EXPECT_EQ(indexes(*path), (std::vector<int>{0, 2, 1}));
    EXPECT_EQ(path->getRoadCost(), 50);
    EXPECT_EQ(gps.getRoadCost(1, 0), 50);
}

TEST(MapGps, NoPathToItselfOrToADetachedPoint)
{
    MapGps gps;
    ASSERT_TRUE(gps.addLine(0, 0, 10, 0));
    gps.calculateRoadShortLine();
    const GpsPoint a = gps.getPoints()[0];
    EXPECT_FALSE(gps.getGpsShortestLine(a, a));
    // A GpsPoint made from coordinates alone has no index and counts as detached, even when it
    // lies exactly on a network point.
    EXPECT_FALSE(gps.getGpsShortestLine(a, GpsPoint(10, 0)));
    EXPECT_FALSE(gps.getGpsShortestLine(GpsPoint(0, 0), gps.getPoints()[1]));
    EXPECT_TRUE(gps.getGpsShortestLine(a, gps.getPoints()[1]));
}

TEST(MapGps, FirstEdgeBetweenTwoPointsWins)
{
    MapGps gps;
    ASSERT_TRUE(gps.addLine(0, 0, 10, 0));
    ASSERT_TRUE(gps.addLine(10.5, 0.5, 0.5, 0));  // the same two points again, nearly
    EXPECT_EQ(gps.getPointCount(), 2U);
    EXPECT_EQ(gps.getLineCount(), 2U);
    // The raw coordinates of the second line would give 100 + 0.25, so 100 shows that they were
    // not used.
    EXPECT_EQ(gps.getLine(1, 0)->getLenSqr(), 100);
}

TEST(MapGps, NearestPointsByManhattanDistanceEarlierFirstOnTies)
{
    MapGps gps;
    ASSERT_TRUE(gps.addLine(10, 0, 0, 10));  // points 0 and 1, both 10 from the origin
    ASSERT_TRUE(gps.addLine(0, 10, 3, 3));   // point 2, 6 away
    EXPECT_EQ(gps.getShortestPoint({0, 0}).getIndex(), 2);
    EXPECT_EQ(gps.getShortestPoint({5, 5}).getIndex(), 2);
    // Points 1 and 2 are both 10 away (5 + 5 and 8 + 2), so the lower index wins; point 0 is 20
    // away.
    EXPECT_EQ(gps.getShortestPoint({-5, 5}).getIndex(), 1);
    const auto four = gps.getShortestPoints({0, 0});
    EXPECT_EQ(four[0].getIndex(), 2);
    EXPECT_EQ(four[1].getIndex(), 0);
    EXPECT_EQ(four[2].getIndex(), 1);
    // The network has three points, so the fourth place is filled with a detached one.
    EXPECT_TRUE(four[3].isDetached());
    EXPECT_EQ(four[3].getX(), 0);
    EXPECT_EQ(four[3].getY(), 0);

    // Without any points the answer is a detached point that carries the queried position.
    const MapGps empty;
    EXPECT_TRUE(empty.getShortestPoint({7, 8}).isDetached());
    EXPECT_EQ(empty.getShortestPoint({7, 8}).getPos(), engine::Vec2(7, 8));
}

TEST(MapGps, ShortestPointsKeepOnlyTheFourNearest)
{
    MapGps gps;
    for (int i = 0; i < 6; ++i) {
        // Line i creates point 2i at (100i, 0) and point 2i + 1 at (100i, 50). From (510, 0) the
        // distances of points 10, 11, 8 and 9 are 10, 60, 110 and 160; the next, point 6, is 210
        // away.
        ASSERT_TRUE(gps.addLine(100.0 * i, 0, 100.0 * i, 50));
    }
    const auto four = gps.getShortestPoints({510, 0});
    EXPECT_EQ(four[0].getIndex(), 10);
    EXPECT_EQ(four[1].getIndex(), 11);
    EXPECT_EQ(four[2].getIndex(), 8);
    EXPECT_EQ(four[3].getIndex(), 9);
}

TEST(MapGps, FourPointQueryAddsTheWalkToTheCandidate)
{
    // 0 (0,0) - 1 (1,0) - 2 (21,0) - 3 (21,10). Target 3: from 0 the cost is 1 + 400 + 100,
    // from 1 it is 500. Points 1 px apart stay apart with a smaller merge distance.
    MapGps gps(0.5);
    ASSERT_TRUE(gps.addLine(0, 0, 1, 0));
    ASSERT_TRUE(gps.addLine(1, 0, 21, 0));
    ASSERT_TRUE(gps.addLine(21, 0, 21, 10));
    gps.calculateRoadShortLine();
    const auto& p = gps.getPoints();
    struct Case {
        std::vector<GpsPoint> candidates;
        engine::Vec2 own;
        int expectedStart;
    };
    // The first two cases hold the same points in swapped order, so the tie at 501 has to follow
    // the list and not the index. In the last case a single usable candidate wins however far away
    // it is.
    const std::vector<Case> cases{
        {{p[0], p[1]}, {0, 0}, 0},  // 501 + 0 against 500 + 1: the first stays on a tie
        {{p[1], p[0]}, {0, 0}, 1},
        {{p[0], p[1]}, {1, 0}, 1},  // 501 + 1 against 500 + 0
        {{GpsPoint(1, 0), p[3], p[0]}, {50, 50}, 0},  // detached and the target itself skipped
    };
    for (const Case& c : cases) {
        const auto best = gps.getGpsShortestLineBy4Point(c.candidates, p[3], c.own);
        ASSERT_TRUE(best);
        EXPECT_EQ(best->front().getIndex(), c.expectedStart);
        EXPECT_EQ(best->back().getIndex(), 3);
    }
    // With no usable candidate the result is empty.
    const std::vector<GpsPoint> useless{GpsPoint(1, 1), p[3]};
    EXPECT_FALSE(gps.getGpsShortestLineBy4Point(useless, p[3], {0, 0}));
}

TEST(MapGps, AllPairsMatchThePlainLinearScan)
{
    // Grid points with equal-cost alternatives make the tie order matter.
    engine::Random random(7);
    for (int round = 0; round < 20; ++round) {
        MapGps gps;
        const int edges = random.nextInt(5, 60);
        for (int e = 0; e < edges; ++e) {
            ASSERT_TRUE(gps.addLine(10.0 * random.nextInt(0, 5), 10.0 * random.nextInt(0, 5),
                                    10.0 * random.nextInt(0, 5), 10.0 * random.nextInt(0, 5)));
        }
        gps.calculateRoadShortLine();
        // The reference reads the lines back from gps, so this compares the path calculation and
        // not the merging of points.
        const Reference expected = reference(gps);
        const int n = static_cast<int>(gps.getPointCount());
        for (int s = 0; s < n; ++s) {
            for (int t = 0; t < n; ++t) {
                const auto it = expected.paths.find({s, t});
                const auto path = gps.getShortLine(s, t);
                // This must stop the test on a mismatch, since a path without an expected entry
                // would make the code below dereference end().
                ASSERT_EQ(path.has_value(), it != expected.paths.end()) << round << " " << s << " " << t;
                if (path) {
                    EXPECT_EQ(indexes(*path), it->second.second) << round << " " << s << " " << t;
                    // Exact comparison of doubles works here because each cost is a sum of whole
                    // multiples of 100.
                    EXPECT_EQ(path->getRoadCost(), it->second.first);
                }
            }
        }
    }
}

TEST(MapGps, RefusesMorePointsThanANetworkMayHave)
{
    MapGps gps;
    for (std::size_t i = 0; i < MapGps::kMaxPoints / 2; ++i) {
        // Each line brings two new points, so the loop uses up the whole allowance.
        ASSERT_TRUE(gps.addLine(10.0 * i, 0, 10.0 * i, 100));
    }
    EXPECT_FALSE(gps.addLine(-50, -50, -60, -60));
    EXPECT_TRUE(gps.addLine(0, 0, 10, 100));  // existing points still join
}

TEST(GpsPoint, DistancesAndAroundTests)
{
    const GpsPoint point(10, 20, 0);
    // The offset is (3, -4): 3 + 4 = 7 by the Manhattan measure used here, but a straight distance
    // of 5 in the around tests below.
    EXPECT_EQ(point.getDistiance(engine::Vec2(13, 16)), 7);
    EXPECT_TRUE(point.isAroundPoint({13, 16}, 5.01));
    EXPECT_FALSE(point.isAroundPoint({13, 16}, 5));  // strictly inside
    engine::Random random;
    // With a distance of 5, a drawn 6 counts as around the point and a drawn 5 does not.
    random.queueInt(6);
    EXPECT_TRUE(point.isRandomAroundPoint({13, 16}, 10, random));
    random.queueInt(5);
    EXPECT_FALSE(point.isRandomAroundPoint({13, 16}, 10, random));
    EXPECT_TRUE(GpsPoint(0, 0).isDetached());
}

} // namespace
