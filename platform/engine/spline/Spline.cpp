/*
 * Evaluates a smooth curve through its knots, with t advancing by length rather than by segment.
 * The constructor stores the knots, then Build samples the curve into cumulative_, a table of
 * running lengths. Position and tangent queries turn t into a distance, Locate maps that to a
 * segment and a local u, and EvaluateSegment computes the point. The table depends on knots_ and
 * closed_, so it must be rebuilt if either changes.
 */
#include "platform/engine/spline/Spline.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr int kSamples = 64;  // per segment, for the length table

float Knotspan(Vec3 a, Vec3 b) {
    // Centripetal parameterisation: the square root of the distance; coincident knots get a
    // unit span so the weights below stay finite.
    float d = std::sqrt(Vec3::Distance(a, b));
    return d < 1e-4f ? 1.f : d;
}

// Gives a at ta and b at tb, and extends the line outside that range, which EvaluateSegment relies
// on for a1 and a3. ta and tb must differ.
Vec3 Mix(Vec3 a, Vec3 b, float ta, float tb, float t) {
    float span = tb - ta;
    return a * ((tb - t) / span) + b * ((t - ta) / span);
}

}  // namespace

Spline::Spline(std::vector<Vec3> knots, bool closed) : knots_(std::move(knots)), closed_(closed) {
    Build();
}

int Spline::segmentCount() const {
    int n = static_cast<int>(knots_.size());
    if (n < 2) return 0;
    // Four knots make 4 segments when closed, the last leading back to knot 0, and 3 when open.
    return closed_ ? n : n - 1;
}

Vec3 Spline::Knot(int i) const {
    int n = static_cast<int>(knots_.size());
    // % keeps the sign in C++, hence the added n: with 4 knots, -1 gives 3 and 5 gives 1.
    if (closed_) return knots_[static_cast<size_t>(((i % n) + n) % n)];
    // Open ends continue straight: a mirrored knot beyond each end.
    if (i < 0) return knots_[0] * 2.f - knots_[1];
    if (i >= n)
        return knots_[static_cast<size_t>(n - 1)] * 2.f - knots_[static_cast<size_t>(n - 2)];
    return knots_[static_cast<size_t>(i)];
}

Vec3 Spline::EvaluateSegment(int segment, float u) const {
    if (knots_.empty()) return {};
    if (knots_.size() == 1) return knots_[0];
    Vec3 p0 = Knot(segment - 1), p1 = Knot(segment), p2 = Knot(segment + 1), p3 = Knot(segment + 2);
    // Barry-Goldman pyramid for the centripetal Catmull-Rom between p1 and p2.
    float t0 = 0.f;
    float t1 = t0 + Knotspan(p0, p1);
    float t2 = t1 + Knotspan(p1, p2);
    float t3 = t2 + Knotspan(p2, p3);
    float t = t1 + (t2 - t1) * Clamp01(u);
    Vec3 a1 = Mix(p0, p1, t0, t1, t);
    Vec3 a2 = Mix(p1, p2, t1, t2, t);
    Vec3 a3 = Mix(p2, p3, t2, t3, t);
    Vec3 b1 = Mix(a1, a2, t0, t2, t);
    Vec3 b2 = Mix(a2, a3, t1, t3, t);
    return Mix(b1, b2, t1, t2, t);
}

void Spline::Build() {
    cumulative_.clear();
    int segs = segmentCount();
    if (segs == 0) return;
    cumulative_.reserve(static_cast<size_t>(segs * kSamples + 1));
    cumulative_.push_back(0.f);
    Vec3 prev = EvaluateSegment(0, 0.f);
    // i starts at 1 because a segment's end is the next one's start. That leaves kSamples entries
    // per segment after the leading 0, the layout Locate divides by.
    for (int s = 0; s < segs; ++s)
        for (int i = 1; i <= kSamples; ++i) {
            Vec3 p = EvaluateSegment(s, static_cast<float>(i) / kSamples);
            cumulative_.push_back(cumulative_.back() + Vec3::Distance(prev, p));
            prev = p;
        }
}

float Spline::Wrap(float t) const {
    // 1.25 and -0.75 both become 0.25; 1 becomes 0, the same point on a loop.
    if (closed_) return t - std::floor(t);
    return Clamp01(t);
}

void Spline::Locate(float distance, int& segment, float& u) const {
    // Finds the last entry not above distance. The table must not be empty, so callers check
    // segmentCount() first.
    auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), distance);
    size_t i = it == cumulative_.begin() ? 0 : static_cast<size_t>(it - cumulative_.begin()) - 1;
    size_t last = cumulative_.size() - 1;
    if (i >= last) {
        segment = segmentCount() - 1;
        u = 1.f;
        return;
    }
    float span = cumulative_[i + 1] - cumulative_[i];
    float f = span > 0.f ? (distance - cumulative_[i]) / span : 0.f;
    // i = 100 with f = 0.5 is segment 1 and u = 36.5 / 64, about 0.57.
    segment = static_cast<int>(i / kSamples);
    u = (static_cast<float>(i % kSamples) + f) / kSamples;
}

Vec3 Spline::EvaluatePosition(float t) const {
    if (segmentCount() == 0) return knots_.empty() ? Vec3{} : knots_[0];
    if (length() <= 0.f) return knots_[0];
    int seg;
    float u;
    Locate(Wrap(t) * length(), seg, u);
    return EvaluateSegment(seg, u);
}

Vec3 Spline::EvaluateTangent(float t) const {
    if (segmentCount() == 0 || length() <= 0.f) return {};
    int seg;
    float u;
    Locate(Wrap(t) * length(), seg, u);
    // Central difference inside the segment (one-sided at its ends).
    const float h = 1e-3f;
    // At u = 0 this spans 0 to 0.001. The step width needs no division because d is normalised
    // below.
    float ua = std::max(0.f, u - h), ub = std::min(1.f, u + h);
    Vec3 d = EvaluateSegment(seg, ub) - EvaluateSegment(seg, ua);
    float len = d.Length();
    return len > 1e-9f ? d / len : Vec3{};
}

}  // namespace engine
