/*
 * Pins down the conventions and edge cases of the math functions, mostly with tables of inputs and
 * expected results. Rotations are compared by the angle between them and vectors by distance,
 * while plain equality is used where a function must return an exact value, such as its own end
 * point. euler_degrees and angle_degrees build many of the inputs and judge many of the results,
 * so a fault in either shows up in tests far from their own; look at the earliest failures first.
 * The tests share nothing but constants and small helpers, so they can run in any order.
 */
#include "engine/math/math.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

namespace sky {
namespace {

const glm::vec3 kX(1, 0, 0), kY(0, 1, 0), kZ(0, 0, 1);
// The glm constructor takes w first, so this is the rotation by nothing.
const glm::quat kIdentity(1, 0, 0, 0);

// Two quaternions are the same rotation when they agree up to sign.
bool same_rotation(glm::quat a, glm::quat b, float tolerance_degrees = 0.01f) {
  // angle_degrees gives 0 for q and -q, which a test below checks, so the sign needs no handling
  // here.
  return angle_degrees(a, b) <= tolerance_degrees;
}

// The tolerance is an absolute distance, not relative to length; tests with long vectors have to
// pass a larger one.
bool near(glm::vec3 a, glm::vec3 b, float eps = 1e-5f) {
  return glm::length(a - b) <= eps;
}

// Text for failure messages only.
std::string str(glm::vec3 v) {
  return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

// --- Euler angles ----------------------------------------------------------------------------

TEST(EulerDegrees, AppliesZThenXThenY) {
  // Pitch 90 then yaw 90 (z, x, y order) points the nose straight down; the other order, yaw
  // first, would leave it along +x.
  const glm::quat q = euler_degrees({90, 90, 0});
  EXPECT_TRUE(near(forward(q), -kY)) << str(forward(q));
  // A quaternion product applies its right factor first, so this is the pitch followed by the yaw
  // about the world's y axis.
  EXPECT_TRUE(same_rotation(q, angle_axis_degrees(90, kY) * angle_axis_degrees(90, kX)));
  // Roll 90 then yaw 90: the roll happens about the ship's own forward before it turns to +x, so
  // up ends along +z; rolling after the yaw (about world z) would give up = -x.
  const glm::quat r = euler_degrees({0, 90, 90});
  EXPECT_TRUE(near(forward(r), kX)) << str(forward(r));
  // Step by step: roll 90 takes up from +y to -x, then yaw 90 takes -x to +z.
  EXPECT_TRUE(near(up(r), kZ)) << str(up(r));
}

// One angle at a time, so the signs are checked apart from the order in which the angles apply.
TEST(EulerDegrees, PositiveAnglesPitchDownTurnRightRollLeft) {
  EXPECT_TRUE(near(forward(euler_degrees({0, 90, 0})), kX));
  EXPECT_TRUE(near(forward(euler_degrees({90, 0, 0})), -kY));
  EXPECT_TRUE(near(up(euler_degrees({0, 0, 90})), -kX));
}

TEST(ToEulerDegrees, ReadsBackAnglesInZeroTo360) {
  struct Case {
    glm::vec3 in, out;
  };
  // Angles outside the range come back wrapped: -30 as 330, -100 as 260, 720 as 0.
  const std::vector<Case> cases = {
      {{30, 45, 60}, {30, 45, 60}},  {{-30, -100, -10}, {330, 260, 350}},
      {{0, 360, 720}, {0, 0, 0}},    {{80, 190, 170}, {80, 190, 170}},
      {{100, 0, 0}, {80, 180, 180}},  // past straight down: read as flipped heading and roll
      {{0, 0, 0}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    const glm::vec3 e = to_euler_degrees(euler_degrees(c.in));
    for (int i = 0; i < 3; ++i) {
      // 359.99.. and 0 are the same angle: compare on the circle.
      EXPECT_NEAR(delta_angle(e[i], c.out[i]), 0.0f, 1e-3f) << str(c.in) << " -> " << str(e);
      // The range needs its own check, because the comparison on the circle above would also
      // accept -0.0005 or 360.
      EXPECT_GE(e[i], 0.0f) << str(c.in) << " -> " << str(e);
      EXPECT_LT(e[i], 360.0f) << str(c.in) << " -> " << str(e);
    }
  }
}

TEST(ToEulerDegrees, RoundTripsEveryRotationIncludingGimbalLock) {
  // Ten pitches, four headings and three rolls make 120 rotations, with pitches exactly at the
  // lock, just short of it and past it.
  std::vector<glm::vec3> angles;
  for (float x : {-270.0f, -90.0f, -89.99f, -45.0f, 0.0f, 12.5f, 89.99f, 90.0f, 135.0f, 270.0f})
    for (float y : {0.0f, 40.0f, -170.0f, 180.0f})
      for (float z : {0.0f, 10.0f, -120.0f}) angles.push_back({x, y, z});
  for (glm::vec3 a : angles) {
    const glm::quat q = euler_degrees(a);
    const glm::vec3 e = to_euler_degrees(q);
    // Compares the rotations and not the angles, since several triples name the same rotation: a
    // pitch of 135 reads back as 45 with heading and roll flipped.
    EXPECT_TRUE(same_rotation(euler_degrees(e), q)) << str(a) << " read as " << str(e);
  }
  // At the lock the whole turn is reported as heading.
  const glm::vec3 locked = to_euler_degrees(euler_degrees({90, 40, 0}));
  EXPECT_NEAR(locked.x, 90.0f, 1e-3f);
  EXPECT_NEAR(locked.y, 40.0f, 1e-3f);
  // With the nose straight down, heading and roll turn about the same line and cannot be told
  // apart. Roll is read as 0 so that the answer is unique.
  EXPECT_NEAR(locked.z, 0.0f, 1e-3f);
}

TEST(AngleAxisDegrees, MatchesEulerAndIgnoresAxisLength) {
  EXPECT_TRUE(same_rotation(angle_axis_degrees(90, {0, 5, 0}), euler_degrees({0, 90, 0})));
  EXPECT_TRUE(same_rotation(angle_axis_degrees(-30, kX), euler_degrees({-30, 0, 0})));
  // A zero axis has no direction and cannot be normalized; the result is exactly the identity, not
  // NaN.
  EXPECT_EQ(angle_axis_degrees(45, glm::vec3(0)), kIdentity);
}

TEST(AngleDegrees, MeasuresTheTurnBetweenRotations) {
  EXPECT_NEAR(angle_degrees(kIdentity, euler_degrees({0, 90, 0})), 90.0f, 1e-4f);
  // 10 and 350 are 20 apart across zero, not 340.
  EXPECT_NEAR(angle_degrees(euler_degrees({0, 10, 0}), euler_degrees({0, 350, 0})), 20.0f, 1e-3f);
  // Guards small angles. The dot product of these two differs from 1 by about 1e-7, close to the
  // smallest step a float can show there, so an angle taken from its arc cosine would miss this
  // tolerance.
  EXPECT_NEAR(angle_degrees(kIdentity, euler_degrees({0, 0.05f, 0})), 0.05f, 1e-4f);
  const glm::quat q = euler_degrees({10, 20, 30});
  EXPECT_NEAR(angle_degrees(q, -q), 0.0f, 1e-4f);
  EXPECT_NEAR(angle_degrees(kIdentity, euler_degrees({0, 180, 0})), 180.0f, 1e-3f);
}

TEST(FromToRotation, TurnsOneDirectionOntoAnother) {
  // Three pairs are exact opposites, where the cross product is zero and gives no axis to turn
  // about. For kY onto -kY the +y axis will not do either, as turning about it leaves kY in place.
  const std::vector<std::pair<glm::vec3, glm::vec3>> cases = {
      {kZ, kX}, {kZ * 3.0f, glm::vec3(1, 2, 3)}, {kX, -kX}, {kZ, -kZ}, {kY, -kY}, {kX, kX}};
  for (const auto& [from, to] : cases) {
    const glm::quat q = from_to_rotation(from, to);
    // Both sides are normalized because only the direction is turned; one of the inputs has length
    // 3.
    EXPECT_TRUE(near(q * glm::normalize(from), glm::normalize(to)))
        << str(from) << " -> " << str(to) << " gives " << str(q * glm::normalize(from));
  }
  EXPECT_EQ(from_to_rotation(glm::vec3(0), kX), kIdentity);
  // Turning around turns about +y, staying level.
  EXPECT_TRUE(near(up(from_to_rotation(kZ, -kZ)), kY));
}

// --- Look rotation and heading ---------------------------------------------------------------

TEST(LookRotation, ForwardZAndZeroGiveIdentity) {
  EXPECT_TRUE(same_rotation(look_rotation(kZ), kIdentity, 1e-4f));
  EXPECT_TRUE(same_rotation(look_rotation(kZ * 7.0f), kIdentity, 1e-4f));
  EXPECT_EQ(look_rotation(glm::vec3(0)), kIdentity);
}

TEST(LookRotation, FacesTheDirectionAndStaysUpright) {
  // Includes a direction almost straight down, which still has a slight lean towards +x to take
  // its heading from.
  const std::vector<glm::vec3> directions = {
      kX, -kX, -kZ, {1, 1, 1}, {-3, -2, 0.5f}, {0.001f, -1, 0}, {0, 2, -9}};
  for (glm::vec3 d : directions) {
    const glm::quat q = look_rotation(d);
    EXPECT_TRUE(near(forward(q), glm::normalize(d))) << str(d) << " faces " << str(forward(q));
    // A level right vector means no roll, but it is just as level upside down, so the next check
    // on up is needed too.
    EXPECT_NEAR(right(q).y, 0.0f, 1e-5f) << str(d) << ": rolled";
    EXPECT_GT(up(q).y, 0.0f) << str(d) << ": upside down";
    EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
  }
  EXPECT_TRUE(same_rotation(look_rotation(kX), euler_degrees({0, 90, 0})));
  EXPECT_TRUE(same_rotation(look_rotation(-kZ), euler_degrees({0, 180, 0})));
}

TEST(LookRotation, KeepsAnyGivenUp) {
  const glm::vec3 up_hint(1, 0, 0);
  const glm::quat q = look_rotation({0, 0, 1}, up_hint);
  EXPECT_TRUE(near(forward(q), kZ));
  EXPECT_TRUE(near(up(q), up_hint)) << str(up(q));
  // This up is not at right angles to the direction, so it cannot be met exactly. What must hold
  // is that right is perpendicular to it and that up leans to its side.
  const glm::quat r = look_rotation({0, 1, 1}, {0, 0, -1});
  EXPECT_TRUE(near(forward(r), glm::normalize(glm::vec3(0, 1, 1))));
  EXPECT_NEAR(glm::dot(right(r), glm::vec3(0, 0, -1)), 0.0f, 1e-5f);
  EXPECT_GT(glm::dot(up(r), glm::vec3(0, 0, -1)), 0.0f);
}

// A direction along or against up, or a zero up, makes the usual cross product vanish. The result
// must still be a unit rotation that faces the direction, even though up no longer decides the
// roll.
TEST(LookRotation, ForwardAlongUpGivesAValidPitch) {
  struct Case {
    glm::vec3 forward, up;
  };
  for (const Case& c :
       std::vector<Case>{{kY, kY}, {-kY * 5.0f, kY}, {kX, kX}, {-kZ, kZ}, {kZ, glm::vec3(0)}}) {
    const glm::quat q = look_rotation(c.forward, c.up);
    EXPECT_FALSE(std::isnan(q.x) || std::isnan(q.y) || std::isnan(q.z) || std::isnan(q.w))
        << str(c.forward);
    EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f) << str(c.forward);
    EXPECT_TRUE(near(forward(q), glm::normalize(c.forward))) << str(c.forward);
  }
  // Straight up from a level start is a pitch of -90 with no heading change.
  EXPECT_TRUE(same_rotation(look_rotation(kY), euler_degrees({-90, 0, 0})));
}

TEST(YawDegrees, ReadsTheHeadingInMinus180To180) {
  struct Case {
    glm::quat rotation;
    float yaw;
  };
  // The heading depends on where forward points on the ground: (1, -3, 1) has equal x and z and
  // gives 45 whatever its height.
  const std::vector<Case> cases = {
      {kIdentity, 0},
      {euler_degrees({0, 90, 0}), 90},
      {euler_degrees({0, 270, 0}), -90},
      {euler_degrees({0, 180, 0}), 180},  // never -180
      {euler_degrees({0, -180, 0}), 180},
      {euler_degrees({30, 45, 20}), 45},  // pitch and roll do not change the heading
      {look_rotation({-1, 0, -1}), -135},
      {look_rotation({1, -3, 1}), 45},
      {euler_degrees({90, 40, 0}), 40},  // nose straight down: heading of the wings
  };
  for (const Case& c : cases) {
    const float yaw = yaw_degrees(c.rotation);
    EXPECT_NEAR(yaw, c.yaw, 1e-3f) << "expected " << c.yaw;
    // The range is open at -180 and closed at 180, so a half turn has a single value.
    EXPECT_GT(yaw, -180.0f);
    EXPECT_LE(yaw, 180.0f);
  }
}

// --- Interpolation ---------------------------------------------------------------------------

TEST(Slerp, HitsEndsAndHalvesTheTurn) {
  const glm::quat a = euler_degrees({0, 10, 0});
  const glm::quat b = euler_degrees({0, 130, 0});
  // Exact equality: at the ends the input itself must come back, without rounding.
  EXPECT_EQ(slerp(a, b, 0), a);
  EXPECT_EQ(slerp(a, b, 1), b);
  EXPECT_EQ(slerp(a, b, -2), a);  // clamped
  EXPECT_EQ(slerp(a, b, 5), b);
  EXPECT_TRUE(same_rotation(slerp(a, b, 0.5f), euler_degrees({0, 70, 0})));
  // A quarter of the 120 degree turn is 30. A normalized straight blend would not turn at an even
  // rate.
  EXPECT_NEAR(angle_degrees(a, slerp(a, b, 0.25f)), 30.0f, 1e-3f);  // constant rate
  // Unclamped, 1.5 goes on past the target: 10 + 1.5 * 120 = 190.
  EXPECT_TRUE(same_rotation(slerp_unclamped(a, b, 1.5f), euler_degrees({0, 190, 0})));
}

TEST(Slerp, TakesTheShortWayWhicheverSignTheTargetHas) {
  const glm::quat a = euler_degrees({0, 10, 0});
  const glm::quat b = euler_degrees({0, 130, 0});
  // -b is the same rotation as b. Blending towards it without flipping its sign would go the long
  // way and be at heading -110 halfway instead of 70.
  EXPECT_TRUE(same_rotation(slerp(a, -b, 0.5f), euler_degrees({0, 70, 0})));
  EXPECT_TRUE(same_rotation(nlerp(a, -b, 0.5f), euler_degrees({0, 70, 0})));
  // From 350 to 10 the short way passes 0, not 180.
  EXPECT_TRUE(
      same_rotation(slerp(euler_degrees({0, 350, 0}), euler_degrees({0, 10, 0}), 0.5f), kIdentity));
  // Nearly equal rotations take the straight path without dividing by zero.
  const glm::quat c = euler_degrees({0, 0.001f, 0});
  EXPECT_NEAR(glm::length(slerp(kIdentity, c, 0.5f)), 1.0f, 1e-6f);
}

TEST(Nlerp, IsUnitLengthAndClamped) {
  const glm::quat a = euler_degrees({0, 0, 0});
  const glm::quat b = euler_degrees({0, 90, 40});
  // A straight blend between two unit quaternions is shorter than 1 on the way, so the result has
  // to be scaled back to unit length.
  for (float t : {0.1f, 0.5f, 0.9f}) EXPECT_NEAR(glm::length(nlerp(a, b, t)), 1.0f, 1e-6f);
  EXPECT_EQ(nlerp(a, b, -1), a);
  EXPECT_EQ(nlerp(a, b, 2), b);
  EXPECT_TRUE(same_rotation(nlerp(a, b, 0.5f), slerp(a, b, 0.5f)));  // symmetric at the middle
}

TEST(Lerp, ClampsAndLandsExactlyOnTheEnd) {
  EXPECT_EQ(lerp(2.0f, 6.0f, 0.25f), 3.0f);
  EXPECT_EQ(lerp(2.0f, 6.0f, -1.0f), 2.0f);
  EXPECT_EQ(lerp(1.1f, 3.3f, 1.0f), 3.3f);  // where a + (b - a) would miss b by a bit
  EXPECT_EQ(lerp(1.1f, 3.3f, 3.0f), 3.3f);
  EXPECT_EQ(lerp_unclamped(2.0f, 6.0f, 1.5f), 8.0f);
  EXPECT_EQ(lerp(glm::vec3(0), glm::vec3(4, 8, -4), 0.5f), glm::vec3(2, 4, -2));
  // The exact landing must hold for each component of a vector as well.
  EXPECT_EQ(lerp(glm::vec3(1.1f), glm::vec3(3.3f), 1.0f), glm::vec3(3.3f));
  EXPECT_EQ(lerp(glm::vec2(1), glm::vec2(3), 0.5f), glm::vec2(2));
  EXPECT_EQ(clamp01(-0.5f), 0.0f);
  EXPECT_EQ(clamp01(1.5f), 1.0f);
}

// --- Stepping towards a goal -----------------------------------------------------------------

TEST(MoveTowards, StepsByAtMostMaxDeltaAndLandsExactly) {
  struct Case {
    float current, target, max_delta, expected;
  };
  // A negative step moves away from the target, so 0 towards 10 by -3 gives -3. When current and
  // target are equal there is no direction to move away in, and 4 stays 4.
  const std::vector<Case> cases = {
      {0, 10, 3, 3},      {10, 0, 3, 7},
      {0, 0.7f, 5, 0.7f},                   // within reach: the target
      {0, 10, -3, -3},    {10, 0, -3, 13},  // negative: away
      {4, 4, -3, 4},      {0.1f, 0.3f, 0.2f, 0.3f},
  };
  for (const Case& c : cases)
    EXPECT_EQ(move_towards(c.current, c.target, c.max_delta), c.expected)
        << c.current << " -> " << c.target << " by " << c.max_delta;
}

TEST(MoveTowards, VectorNeverOvershootsOverManySteps) {
  const glm::vec3 target(3.3f, -1.1f, 7.7f);
  glm::vec3 p(-2.0f, 4.0f, 0.5f);
  float last = glm::length(target - p);
  int steps = 0;
  // The loop ends only on exact equality, so the cap of 100 stops it from hanging should the last
  // step miss the target.
  while (p != target && steps < 100) {
    p = move_towards(p, target, 0.37f);
    const float d = glm::length(target - p);
    EXPECT_LT(d, last);
    // Each step covers 0.37, except the last, which covers only what is left.
    EXPECT_NEAR(last - d, std::min(0.37f, last), 1e-4f);
    last = d;
    ++steps;
  }
  EXPECT_EQ(p, target);
  // The distance is about 10.29, and 10.29 / 0.37 is about 27.8, so 27 full steps and a short one
  // make 28.
  EXPECT_EQ(steps,
            static_cast<int>(std::ceil(glm::length(target - glm::vec3(-2, 4, 0.5f)) / 0.37f)));
  EXPECT_EQ(move_towards(glm::vec3(0), glm::vec3(0, 0, 5), -1.0f), glm::vec3(0, 0, -1));
  // The vector (3, 4) has length 5, so a step of 2.5 goes half way.
  EXPECT_EQ(move_towards(glm::vec2(0), glm::vec2(3, 4), 2.5f), glm::vec2(1.5f, 2.0f));
  EXPECT_EQ(move_towards(glm::vec2(0), glm::vec2(3, 4), 5.0f), glm::vec2(3, 4));
}

TEST(RotateTowards, LimitsTheTurnAndReachesTheTarget) {
  const glm::quat from = euler_degrees({0, 0, 0});
  const glm::quat to = euler_degrees({0, 90, 0});
  const glm::quat step = rotate_towards(from, to, 30);
  EXPECT_NEAR(angle_degrees(from, step), 30.0f, 1e-3f);
  EXPECT_NEAR(angle_degrees(step, to), 60.0f, 1e-3f);
  // A limit equal to the whole turn already returns the target itself, not a rotation close to it.
  EXPECT_EQ(rotate_towards(from, to, 90), to);
  EXPECT_EQ(rotate_towards(from, to, 500), to);
  // Even with no turn allowed, the result takes the target's sign. Loops such as the one below
  // compare components, and would not end if q stopped at the negative of its goal.
  EXPECT_EQ(rotate_towards(to, -to, 0), -to);  // same rotation: already there
  // A homing turn of 7 degrees per step takes whole steps of 7 and then lands on the goal.
  glm::quat q = from;
  const glm::quat goal = euler_degrees({-40, 80, 0});
  const float total = angle_degrees(q, goal);
  int steps = 0;
  while (q != goal && steps < 100) {
    const glm::quat next = rotate_towards(q, goal, 7);
    // The extra 0.001 leaves room for rounding in the measured angle.
    EXPECT_LE(angle_degrees(q, next), 7.001f);
    q = next;
    ++steps;
  }
  // The whole turn is about 87.9 degrees, so twelve steps of 7 and a shorter one make 13.
  EXPECT_EQ(steps, static_cast<int>(std::ceil(total / 7)));
}

TEST(RotateTowards, NegativeTurnsAwayUpToOpposite) {
  const glm::quat from = euler_degrees({0, 20, 0});
  const glm::quat to = euler_degrees({0, 60, 0});
  // The headings are 40 apart. Turning 10 away goes from 20 to 10, which is 50 from the target.
  EXPECT_NEAR(angle_degrees(rotate_towards(from, to, -10), to), 50.0f, 1e-3f);
  // Turning away stops at the opposite rotation; going on past it would bring the target nearer
  // again.
  EXPECT_NEAR(angle_degrees(rotate_towards(from, to, -400), to), 180.0f, 1e-3f);
}

TEST(RotateTowardsVector, TurnsAndScalesWithinLimits) {
  const float quarter = glm::radians(90.0f);
  // Direction and length have separate limits: half of the quarter turn gives 45 degrees, and the
  // length goes from 2 to 2.5 on its way to 3.
  const glm::vec3 v = rotate_towards(glm::vec3(0, 0, 2), glm::vec3(3, 0, 0), quarter / 2, 0.5f);
  EXPECT_TRUE(near(v, glm::vec3(1, 0, 1) * (2.5f / std::sqrt(2.0f)))) << str(v);
  EXPECT_EQ(rotate_towards(glm::vec3(0, 0, 2), glm::vec3(3, 0, 0), quarter, 1.0f),
            glm::vec3(3, 0, 0));
  // Within the turn but not the length: along the target, length stepped.
  EXPECT_TRUE(near(rotate_towards(glm::vec3(0, 0, 2), glm::vec3(0, 0, 9), 0.1f, 1.0f), {0, 0, 3}));
  // Straight behind: turns level about +y, no NaN.
  const glm::vec3 back = rotate_towards(kZ, -kZ, quarter, 0.0f);
  // Either side is accepted, but the turn has to stay level. The length limit is 0, so the vector
  // keeps length 1.
  EXPECT_TRUE(near(back, kX) || near(back, -kX)) << str(back);
  // From zero only the length can change.
  EXPECT_TRUE(near(rotate_towards(glm::vec3(0), glm::vec3(0, 0, 4), 0.1f, 1.0f), {0, 0, 1}));
}

// --- Angles as numbers -----------------------------------------------------------------------

TEST(DeltaAngle, GivesTheShortSignedTurnInMinus180To180) {
  struct Case {
    float from, to, expected;
  };
  // Results lie above -180 and up to 180, so a half turn is 180 in both directions. 350 to 10 is
  // 20, not -340, and 0 to 181 is shorter the other way, -179.
  const std::vector<Case> cases = {{10, 30, 20},   {350, 10, 20},  {10, 350, -20}, {0, 180, 180},
                                   {180, 0, 180},  {0, -180, 180}, {720, 45, 45},  {0, 540, 180},
                                   {-90, 90, 180}, {0, 181, -179}};
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(delta_angle(c.from, c.to), c.expected) << c.from << " -> " << c.to;
}

TEST(MoveTowardsAngle, TakesTheShortWayRound) {
  EXPECT_FLOAT_EQ(move_towards_angle(350, 10, 5), 355);
  // The result continues from the current angle and is not wrapped, so it is 360 and not 0.
  EXPECT_FLOAT_EQ(move_towards_angle(355, 10, 5), 360);
  // 365 is the same as 5, so 10 is within reach. Then the target is returned as it was given, 10
  // and not 370.
  EXPECT_FLOAT_EQ(move_towards_angle(365, 10, 5), 10);
  EXPECT_FLOAT_EQ(move_towards_angle(10, 350, 5), 5);
  EXPECT_FLOAT_EQ(move_towards_angle(0, 90, 100), 90);
}

// --- Noise and matrices ----------------------------------------------------------------------

TEST(SmoothNoise, IsBoundedSmoothAndSeeded) {
  float lowest = 0, highest = 0, differs = 0;
  // Samples x from -20 to just under 20 in steps of 0.01, which crosses whole numbers on both
  // sides of zero.
  for (int i = 0; i < 4000; ++i) {
    const float x = i * 0.01f - 20.0f;
    const float n = smooth_noise(x, 3.0f);
    EXPECT_GE(n, -1.0f);
    EXPECT_LE(n, 1.0f);
    // The slope stays within a few units per unit of x: no jumps at whole numbers.
    EXPECT_LT(std::abs(smooth_noise(x + 1e-3f, 3.0f) - n), 5e-3f) << x;
    lowest = std::min(lowest, n);
    highest = std::max(highest, n);
    // Keeps the largest gap between the two seeds, since the curves may meet at single points.
    differs = std::max(differs, std::abs(n - smooth_noise(x, 4.0f)));
  }
  EXPECT_LT(lowest, -0.4f);  // swings well both ways
  EXPECT_GT(highest, 0.4f);
  EXPECT_GT(differs, 0.4f);  // another seed, another curve
  // No kink at whole numbers either, where a camera shake would twitch: the slope just left and
  // just right of each agrees.
  const float h = 1e-3f;
  for (int k = -10; k <= 10; ++k) {
    const float x = static_cast<float>(k);
    // One-sided slopes that share the value at x. A jump or a kink there makes them disagree.
    const float left = (smooth_noise(x, 3.0f) - smooth_noise(x - h, 3.0f)) / h;
    const float right = (smooth_noise(x + h, 3.0f) - smooth_noise(x, 3.0f)) / h;
    EXPECT_NEAR(left, right, 0.05f) << "at " << k;
  }
  // The curve passes through 0 at whole numbers. The next line is such a case too: floats near 1e9
  // are 64 apart, so they have no fraction.
  EXPECT_EQ(smooth_noise(5.0f, 3.0f), 0.0f);
  EXPECT_EQ(smooth_noise(1e9f, 3.0f), 0.0f);
  // NaN must not spread into whatever the noise is added to.
  EXPECT_EQ(smooth_noise(NAN, 3.0f), 0.0f);
}

TEST(Trs, ScalesThenRotatesThenMoves) {
  // The scale differs per axis on purpose. With an equal scale, scaling before or after the
  // rotation would give the same result and the order would go unchecked.
  const glm::vec3 pos(1, 2, 3), scale(2, 3, 4);
  const glm::quat rot = euler_degrees({20, 70, -30});
  const glm::mat4 m = trs(pos, rot, scale);
  for (glm::vec3 p : {glm::vec3(1, 0, 0), glm::vec3(0.5f, -2, 7)}) {
    // The fourth component 1 makes the matrix's translation apply to the point.
    const glm::vec3 got(m * glm::vec4(p, 1));
    // The tolerance is wider than the default because scaling takes the second point to a length
    // of about 29, where rounding errors are larger.
    EXPECT_TRUE(near(got, pos + rot * (scale * p), 1e-4f)) << str(got);
  }
}

}  // namespace
}  // namespace sky
