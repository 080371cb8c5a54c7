#pragma once
// Rotation and interpolation helpers in the engine's conventions, all in 32-bit floats. Their
// trigonometry is the engine's own (det_math.h), so they give the same bits everywhere: use them,
// not GLM's angleAxis, rotate, slerp, eulerAngles or its Euler-angle quaternion constructor.
//
// Axes: x right, y up, z forward (left-handed). A rotation's forward is +z, its up +y, its right
// +x. Rotations are unit quaternions applied as `q * v`. Euler angles are degrees applied about z,
// then x, then y: euler_degrees({x, y, z}) == qy * qx * qz. With these axes a positive x angle
// pitches the nose down, a positive y angle turns it right.
//
// Index: rotations and Euler angles; axes and look rotations; interpolation; stepping towards a
// goal; angles as numbers; noise; matrices.

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace sky {

// --- Rotations and Euler angles --------------------------------------------------------------

// The rotation with Euler angles `degrees` (about z first, then x, then y).
glm::quat euler_degrees(glm::vec3 degrees);

// Euler angles of `q` with every angle in [0, 360), as an editor shows them. The x angle is
// taken from [-90, 90] (so it reads in [0, 90] or [270, 360)); when x is at ±90 the y and z turns
// share one axis and the whole of it is put in y, with z = 0. Round trip:
// euler_degrees(to_euler_degrees(q)) is the same rotation as q.
glm::vec3 to_euler_degrees(glm::quat q);

// Rotation of `degrees` about `axis` (any length; a zero axis gives the identity).
glm::quat angle_axis_degrees(float degrees, glm::vec3 axis);

// Rotation of `radians` about the unit `unit_axis`, in floats: how a spinning body turns in a
// physics step.
glm::quat angle_axis_radians(float radians, glm::vec3 unit_axis);

// The shortest rotation that turns direction `from` onto direction `to` (any lengths). A zero
// vector gives the identity; opposite directions turn about +y when that is perpendicular to them.
glm::quat from_to_rotation(glm::vec3 from, glm::vec3 to);

// Angle between two rotations in degrees, [0, 180]. q and -q are the same rotation (angle 0).
float angle_degrees(glm::quat a, glm::quat b);

// --- Axes and look rotations -----------------------------------------------------------------

glm::vec3 forward(glm::quat q);  // q * +z
glm::vec3 up(glm::quat q);       // q * +y
glm::vec3 right(glm::quat q);    // q * +x

// The rotation whose forward is `forward` and whose up is as close to `up` as possible (right
// stays perpendicular to `up`: no roll). A zero `forward` gives the identity. When `forward` is
// parallel to `up` (or `up` is zero) there is no roll to keep, and the result is the shortest
// turn from +z onto `forward`: looking straight up from a level start pitches the nose up.
glm::quat look_rotation(glm::vec3 forward, glm::vec3 up = {0.0f, 1.0f, 0.0f});

// Heading of `q`: the turn about +y of its forward direction, in degrees in (-180, 180]; 0 is +z,
// 90 is +x. It is the y Euler angle (wrapped to that range). When forward is vertical the heading
// of its right axis is used, matching to_euler_degrees.
float yaw_degrees(glm::quat q);

// --- Interpolation ---------------------------------------------------------------------------
// The plain forms clamp t to [0, 1]; the _unclamped forms extrapolate. Quaternion forms take the
// shortest path (b or -b, whichever is nearer a); their result may be either sign of the answer.

float clamp01(float t);
float lerp(float a, float b, float t);
glm::vec2 lerp(glm::vec2 a, glm::vec2 b, float t);
glm::vec3 lerp(glm::vec3 a, glm::vec3 b, float t);
float lerp_unclamped(float a, float b, float t);
glm::vec3 lerp_unclamped(glm::vec3 a, glm::vec3 b, float t);

// Spherical interpolation: constant turn rate along the arc.
glm::quat slerp(glm::quat a, glm::quat b, float t);
glm::quat slerp_unclamped(glm::quat a, glm::quat b, float t);
// Component-wise interpolation, then normalised: cheaper, slightly uneven turn rate.
glm::quat nlerp(glm::quat a, glm::quat b, float t);

// --- Stepping towards a goal -----------------------------------------------------------------
// Each moves `current` straight towards `target` by at most `max_delta` and never overshoots: a
// step that would reach or pass the target returns `target` exactly. A negative `max_delta` moves
// away from the target by its size (and stays put when already on it).

float move_towards(float current, float target, float max_delta);
glm::vec2 move_towards(glm::vec2 current, glm::vec2 target, float max_delta);
glm::vec3 move_towards(glm::vec3 current, glm::vec3 target, float max_delta);

// Turns `from` towards `to` by at most `max_degrees`; returns `to` exactly once it is within
// reach. A negative `max_degrees` turns away, at most until facing the opposite way (180 degrees).
glm::quat rotate_towards(glm::quat from, glm::quat to, float max_degrees);

// Turns the direction of `current` towards that of `target` by at most `max_radians`, and moves
// its length towards the target's length by at most `max_magnitude` (both never overshoot; a
// step within reach gives `target` exactly). A homing missile steers its velocity this way.
// Opposite directions turn about +y when possible. If either vector is zero, the result is
// move_towards(current, target, max_magnitude). A negative `max_radians` turns away, at most
// until pointing opposite.
glm::vec3 rotate_towards(glm::vec3 current, glm::vec3 target, float max_radians,
                         float max_magnitude);

// --- Angles as numbers (degrees) -------------------------------------------------------------

// Shortest signed turn from angle `from` to angle `to`, in (-180, 180].
float delta_angle(float from, float to);

// move_towards for headings: takes the short way round and never overshoots. Steps are not
// wrapped into a range (from 350 towards 10 by 5: 355, 360, 365); the step that reaches the
// target returns `target` itself (10).
float move_towards_angle(float current, float target, float max_delta);

// --- Noise -----------------------------------------------------------------------------------

// Smooth 1-D gradient noise in [-1, 1]: continuous with a continuous slope, about one swing per
// unit of x, 0 at every whole x. Each `seed` value gives its own unrelated curve. The same
// arguments give the same value on every run. Where |x| >= 2^23 floats have no fraction left and
// the noise is 0.
float smooth_noise(float x, float seed);

// --- Matrices --------------------------------------------------------------------------------

// Local-to-parent matrix: scale first, then rotate, then translate.
glm::mat4 trs(glm::vec3 position, glm::quat rotation, glm::vec3 scale);

}  // namespace sky
