/*
 * Builds and animates five monster skeletons that share one frame. Monster::build lays down the
 * shadow, lets the derived class add its body through buildBody, then hangs the fire point on the
 * bone that buildBody returned and adds the anchors and four hit boxes sized from the height and
 * widthFactor. Each derived class writes its own motions in animate for the styles idle, walk,
 * attack and dead, and passes any other style to fail. Bones are addressed by name, so the names
 * used in buildBody and animate must stay in step. monsterPlan creates the plan for a given name.
 */
#include "SkeletonRig.h"

namespace resgen::skeleton {
namespace {

// Monsters: a foot box, a body box, an attack box in front (art faces left) and a crash box,
// each centred on its own bone; the fire point in the mouth; anchors from the manifest.
class Monster : public Plan {
public:
    // The order matters: the shadow's slot is added before the body so it is drawn behind it, and
    // buildBody has to run before the fire bone because it supplies both the parent bone and
    // mouthAt.
    void build(Rig& r) override
    {
        r.bone("root", "", 0, 0);
        r.picture("ground", width(r) * 0.8F, r.H * 0.16F, drawGround);
        r.slot("ground", "root", json::array({r.image("ground")}));
        mouth = buildBody(r);
        // The fire point is optional; with an empty name neither the bone nor the point is made.
        // It hangs on the mouth bone, so shots follow the head through an attack.
        if (const std::string fire = r.optionalName("fire"); !fire.empty()) {
            r.bone(fire, mouth, mouthAt.first * r.H, mouthAt.second * r.H);
            r.point(fire, fire);
        }
        r.anchors();
        const float W = width(r), H = r.H;
        // The four box bones hang on the root, which no motion here keys, so the boxes stay in
        // place while the body lunges or falls.
        r.bone(r.name("foot"), "root", 0, 0);
        r.box(r.name("foot") + "_boundingBox", r.name("foot"), W * 0.32F, -H * 0.05F, H * 0.05F);
        // The box reaches 0.4H to either side of a bone at 0.45H, so it covers the heights 0.05H
        // to 0.85H.
        r.bone(r.name("body"), "root", 0, H * 0.45F);
        r.box(r.name("body") + "_boundingBox", r.name("body"), W * 0.36F, -H * 0.4F, H * 0.4F);
        // The attack box is centred on the left edge of the nominal width: 0.3H out for a biped of
        // width 0.6H, a full H out for the worm of width 2H.
        r.bone(r.name("attack"), "root", -W * 0.5F, H * 0.4F);
        r.box(r.name("attack") + "_boundingBox", r.name("attack"), W * 0.3F, -H * 0.35F, H * 0.35F);
        // The crash box has the body box's centre but is larger, running from the ground to 0.9H.
        r.bone(r.name("crash"), "root", 0, H * 0.45F);
        r.box(r.name("crash") + "_boundingBox", r.name("crash"), W * 0.42F, -H * 0.45F, H * 0.45F);
    }

protected:
    // Width of the monster in heights. It sizes the shadow and the boxes, not the body pictures,
    // so a change to the art has to be matched here by hand.
    virtual float widthFactor() const = 0;
    float width(const Rig& r) const { return r.H * widthFactor(); }
    // Adds the plan's own bones, pictures and slots; answers the bone that carries the mouth.
    virtual std::string buildBody(Rig& r) = 0;

    // Set by build from the answer of buildBody, and used there as the parent of the fire bone.
    std::string mouth;
    std::pair<float, float> mouthAt{0, 0}; // the fire point on the mouth bone, in heights
};

// Zombies, soldiers, casters: upright on two legs, arms reaching forward.
class Biped : public Monster {
    float widthFactor() const override { return 0.6F; }
    std::string buildBody(Rig& r) override
    {
        const float H = r.H;
        r.picture("leg", H * 0.14F, H * 0.42F, [&](Canvas& c) { drawLeg(c, r.color2); });
        r.picture("body", H * 0.4F, H * 0.38F, [&](Canvas& c) { drawTorso(c, r.color, r.color2); });
        r.picture("head", H * 0.3F, H * 0.3F,
                  [&](Canvas& c) { drawHead(c, shade(r.color, 0.45F), r.color2, false, parseColor("#ec7063")); });
        r.picture("arm", H * 0.36F, H * 0.1F, [&](Canvas& c) { drawArm(c, shade(r.color, 0.3F)); });
        // The pelvis carries legs and chest, and the chest carries head and arms, so moving the
        // pelvis alone moves the whole figure.
        r.bone("pelvis", "root", 0, H * 0.4F);
        r.bone("leg_back", "pelvis", H * 0.06F, 0);
        r.bone("leg_front", "pelvis", -H * 0.05F, 0);
        // The small negative angle leans the chest forward, to the left; skull and arms hang on it
        // and lean along.
        r.bone("chest", "pelvis", 0, H * 0.02F, -0.12F);
        r.bone("skull", "chest", -H * 0.02F, H * 0.33F);
        r.bone("arm_back", "chest", H * 0.04F, H * 0.26F);
        r.bone("arm_front", "chest", -H * 0.06F, H * 0.25F);
        // The far arm is added first and the near arm last, so torso and head are drawn between
        // them. The arm is 0.36H long and centred 0.15H left of its bone, which puts the shoulder
        // 0.03H inside its right end, where it pivots.
        r.slot("arm_back", "arm_back", json::array({r.image("arm", -H * 0.15F, 0)}));
        r.slot("leg_back", "leg_back", json::array({r.image("leg", 0, -H * 0.19F)}));
        r.slot("leg_front", "leg_front", json::array({r.image("leg", 0, -H * 0.19F)}));
        r.slot("body", "chest", json::array({r.image("body", 0, H * 0.17F)}));
        r.slot("head", "skull", json::array({r.image("head", 0, H * 0.13F)}));
        r.slot("arm_front", "arm_front", json::array({r.image("arm", -H * 0.15F, 0)}));
        mouthAt = {-0.12F, 0.1F};
        return "skull";
    }
    void animate(const Rig& r, Motion& m, const std::string& style, const std::string&) override
    {
        const float H = r.H;
        if (style == "idle") {
            m.swing("chest", {{"rotation", 0.04F}, {"y", H * 0.01F, kPi / 2}});
            m.swing("arm_front", {{"rotation", 0.08F}});
            // The phase shift keeps the two arms from swaying in step.
            m.swing("arm_back", {{"rotation", 0.08F, kPi / 3}});
        } else if (style == "walk") {
            m.swing("leg_front", {{"rotation", 0.45F}});
            m.swing("leg_back", {{"rotation", 0.45F, kPi}});
            m.swing("pelvis", {{"y", H * 0.02F, kPi / 2}}, 2);
            // Half a cycle of phase moves the near arm against the near leg.
            m.swing("arm_front", {{"rotation", 0.15F, kPi}});
        } else if (style == "attack") {
            // A positive angle raises an arm that points left and a negative one lowers it: it
            // lifts until 35% of the play, strikes down by 50% and uses the second half to return.
            m.keys("arm_front", {{0.0F, {}}, {m.f * 0.35F, set({{"rotation", 0.9F}})},
                                 {m.f * 0.5F, set({{"rotation", -0.4F}})}, {m.f, {}}});
            // The chest shares the arm's key times, so the body draws back with the lift and leans
            // into the blow.
            m.keys("chest", {{0.0F, {}}, {m.f * 0.35F, set({{"x", H * 0.03F}})},
                             {m.f * 0.5F, set({{"x", -H * 0.06F}, {"rotation", -0.1F}})}, {m.f, {}}});
        } else if (style == "dead") {
            // The figure is almost flat at 60% of the play, at 1.45 radians, and settles to a
            // quarter turn by the end. The pelvis drops from 0.4H to 0.1H, so the body lies near
            // the ground, and with no closing setup key it stays there.
            m.keys("pelvis", {{0.0F, {}},
                              {m.f * 0.6F, set({{"rotation", 1.45F}, {"x", H * 0.05F}, {"y", -H * 0.28F}})},
                              {m.f, set({{"rotation", kPi / 2}, {"x", H * 0.05F}, {"y", -H * 0.3F}})}});
        } else {
            fail("the biped plan has no motion " + style);
        }
    }
};

// Beetles and worms on six legs: a shell, a head with mandibles in front.
class Bug : public Monster {
    float widthFactor() const override { return 1.3F; }
    std::string buildBody(Rig& r) override
    {
        const float H = r.H;
        r.picture("shell", H * 1.05F, H * 0.56F, [&](Canvas& c) {
            const float w = c.width(), h = c.height();
            // An ink shape with a slightly smaller coloured one on top leaves a dark outline. The
            // other bodies here are outlined the same way, so the ink has to be painted first.
            c.ellipse(w / 2, h / 2, w / 2 - 1, h / 2 - 1, ink());
            c.ellipse(w / 2, h / 2, w / 2 - 3, h / 2 - 3, r.color);
            c.ellipse(w * 0.55F, h * 0.35F, w * 0.28F, h * 0.14F, withAlpha(shade(r.color, 0.45F), 160));
            for (int i = 1; i <= 3; ++i) {
                // The three spots sit at 0.43, 0.61 and 0.79 of the width.
                c.ellipse(w * (0.25F + 0.18F * i), h * 0.62F, w * 0.05F, h * 0.08F, r.color2);
            }
        });
        r.picture("head", H * 0.4F, H * 0.36F, [&](Canvas& c) {
            const float w = c.width(), h = c.height();
            // The mandibles go down before the head, which covers their inner ends.
            c.polygon({{0, h * 0.25F}, {w * 0.35F, h * 0.4F}, {w * 0.05F, h * 0.55F}}, ink());
            c.polygon({{0, h * 0.85F}, {w * 0.35F, h * 0.6F}, {w * 0.05F, h * 0.5F}}, ink());
            c.ellipse(w * 0.6F, h / 2, w * 0.38F, h * 0.42F, ink());
            c.ellipse(w * 0.6F, h / 2, w * 0.34F, h * 0.38F, shade(r.color, -0.25F));
            drawEyes(c, w * 0.52F, h * 0.4F, h * 0.08F, parseColor("#f7dc6f"));
        });
        r.picture("legs", H * 0.5F, H * 0.3F, [&](Canvas& c) {
            const float w = c.width(), h = c.height();
            for (int i = 0; i < 3; ++i) {
                // Three legs at 0.2, 0.5 and 0.8 of the width, with feet set slightly to the left,
                // the way the bug faces. The picture is used twice, which makes the six legs.
                const float x = w * (0.2F + 0.3F * i);
                c.polygon({{x - 2, 0}, {x + 2, 0}, {x - w * 0.06F + 2, h}, {x - w * 0.06F - 2, h}}, ink());
            }
        });
        r.bone("shell", "root", 0, H * 0.34F);
        r.bone("head", "shell", -H * 0.6F, -H * 0.02F);
        r.bone("legs_front", "shell", -H * 0.2F, -H * 0.16F);
        r.bone("legs_back", "shell", H * 0.22F, -H * 0.16F);
        r.slot("legs_back", "legs_back", json::array({r.image("legs")}));
        r.slot("body", "shell", json::array({r.image("shell")}));
        r.slot("legs_front", "legs_front", json::array({r.image("legs")}));
        r.slot("head", "head", json::array({r.image("head")}));
        // The head picture is 0.4H wide and centred on its bone, so its left edge is at -0.2H and
        // the fire point lies just inside it, between the mandibles.
        mouthAt = {-0.16F, 0};
        return "head";
    }
    void animate(const Rig& r, Motion& m, const std::string& style, const std::string&) override
    {
        const float H = r.H;
        if (style == "idle") {
            m.swing("shell", {{"y", H * 0.015F}});
            m.swing("head", {{"rotation", 0.05F, kPi / 2}});
        } else if (style == "walk") {
            // Three legs share one bone and swing as a block; the far block runs half a cycle
            // behind the near one.
            m.swing("legs_front", {{"rotation", 0.25F}}, 2);
            m.swing("legs_back", {{"rotation", 0.25F, kPi}}, 2);
            m.swing("shell", {{"y", H * 0.02F, kPi / 2}}, 2);
        } else if (style == "attack") {
            // The head pulls back until 30% of the play and snaps forward by 50%, while the shell
            // shortens and then stretches at the same times.
            m.keys("head", {{0.0F, {}}, {m.f * 0.3F, set({{"x", H * 0.08F}})},
                            {m.f * 0.5F, set({{"x", -H * 0.12F}})}, {m.f, {}}});
            m.keys("shell", {{0.0F, {}}, {m.f * 0.3F, set({{"scaleX", 0.92F}})},
                             {m.f * 0.5F, set({{"scaleX", 1.06F}})}, {m.f, {}}});
        } else if (style == "dead") {
            // Half a turn puts the bug on its back, taking head and legs along as children of the
            // shell. The last two keys are equal, so the pose is held from 60% of the play on.
            m.keys("shell", {{0.0F, {}}, {m.f * 0.6F, set({{"rotation", kPi}, {"y", -H * 0.08F}})},
                             {m.f, set({{"rotation", kPi}, {"y", -H * 0.08F}})}});
        } else {
            fail("the bug plan has no motion " + style);
        }
    }
};

// Hounds and toads on four legs.
class Hound : public Monster {
    float widthFactor() const override { return 1.3F; }
    std::string buildBody(Rig& r) override
    {
        const float H = r.H;
        r.picture("torso", H * 1.1F, H * 0.4F, [&](Canvas& c) {
            const float w = c.width(), h = c.height();
            c.roundedBox(0, 0, w, h, h * 0.45F, ink(), ink());
            c.roundedBox(2, 2, w - 4, h - 4, h * 0.42F, shade(r.color, 0.1F), shade(r.color, -0.25F));
        });
        r.picture("head", H * 0.42F, H * 0.34F, [&](Canvas& c) {
            const float w = c.width(), h = c.height();
            // The ear is painted before the head, so the head hides its base.
            c.polygon({{w * 0.6F, 0}, {w * 0.85F, h * 0.35F}, {w * 0.55F, h * 0.35F}}, ink());
            c.roundedBox(0, h * 0.25F, w, h * 0.7F, h * 0.25F, ink(), ink());
            c.roundedBox(2, h * 0.25F + 2, w - 4, h * 0.7F - 4, h * 0.22F, shade(r.color, 0.15F), r.color);
            c.ellipse(w * 0.45F, h * 0.45F, h * 0.08F, h * 0.08F, parseColor("#f7dc6f"));
            c.roundedBox(w * 0.02F, h * 0.7F, w * 0.4F, h * 0.06F, 1, ink(), ink());
        });
        r.picture("legs", H * 0.3F, H * 0.36F, [&](Canvas& c) {
            const float w = c.width(), h = c.height();
            // One picture holds a pair of legs, so a single bone moves both fore legs and another
            // both hind legs.
            c.capsule(w * 0.05F, 0, w * 0.3F, h, ink());
            c.capsule(w * 0.6F, 0, w * 0.3F, h, ink());
            c.capsule(w * 0.05F + 2, 2, w * 0.3F - 4, h - 4, shade(r.color, -0.3F));
            c.capsule(w * 0.6F + 2, 2, w * 0.3F - 4, h - 4, shade(r.color, -0.3F));
        });
        r.picture("tail", H * 0.4F, H * 0.1F, [&](Canvas& c) {
            c.polygon({{0, c.height() * 0.2F}, {static_cast<float>(c.width()), c.height() * 0.5F},
                       {0, c.height() * 0.8F}},
                      ink());
        });
        r.bone("torso", "root", 0, H * 0.48F);
        r.bone("head", "torso", -H * 0.55F, H * 0.12F);
        // The tail is drawn pointing right, and the negative angle lifts its tip.
        r.bone("tail", "torso", H * 0.52F, H * 0.1F, -0.4F);
        r.bone("legs_fore", "torso", -H * 0.35F, -H * 0.1F);
        r.bone("legs_hind", "torso", H * 0.35F, -H * 0.1F);
        r.slot("tail", "tail", json::array({r.image("tail", H * 0.18F, 0)}));
        // The leg picture is 0.36H tall and centred 0.18H below its bone, so the legs swing from
        // their upper end. The torso is added after them and covers the joints.
        r.slot("legs_hind", "legs_hind", json::array({r.image("legs", 0, -H * 0.18F)}));
        r.slot("legs_fore", "legs_fore", json::array({r.image("legs", 0, -H * 0.18F)}));
        r.slot("body", "torso", json::array({r.image("torso")}));
        r.slot("head", "head", json::array({r.image("head")}));
        mouthAt = {-0.2F, -0.04F};
        return "head";
    }
    void animate(const Rig& r, Motion& m, const std::string& style, const std::string&) override
    {
        const float H = r.H;
        if (style == "idle") {
            m.swing("torso", {{"y", H * 0.012F}});
            m.swing("tail", {{"rotation", 0.3F}}, 2);
            m.swing("head", {{"rotation", 0.05F, kPi / 2}});
        } else if (style == "walk") {
            // Fore and hind legs swing half a cycle apart, twice a play.
            m.swing("legs_fore", {{"rotation", 0.4F}}, 2);
            m.swing("legs_hind", {{"rotation", 0.4F, kPi}}, 2);
            m.swing("torso", {{"rotation", 0.06F}, {"y", H * 0.03F, kPi / 2}}, 2);
        } else if (style == "attack") {
            // Crouches back and down first, then leaps forward and up by the middle of the play
            // and drops back to the setup pose.
            m.keys("torso", {{0.0F, {}}, {m.f * 0.3F, set({{"x", H * 0.05F}, {"y", -H * 0.04F}})},
                             {m.f * 0.5F, set({{"x", -H * 0.15F}, {"y", H * 0.1F}})}, {m.f, {}}});
            m.keys("head", {{0.0F, {}}, {m.f * 0.3F, set({{"rotation", 0.3F}})},
                            {m.f * 0.5F, set({{"rotation", -0.25F}})}, {m.f, {}}});
        } else if (style == "dead") {
            m.keys("torso", {{0.0F, {}}, {m.f * 0.6F, set({{"rotation", 0.25F}, {"y", -H * 0.25F}})},
                             {m.f, set({{"rotation", 0.25F}, {"y", -H * 0.25F}})}});
            // The torso sinks from 0.48H to 0.23H, too low for legs 0.36H long to hang straight,
            // so they fold away with the same timing.
            m.keys("legs_fore", {{0.0F, {}}, {m.f * 0.6F, set({{"rotation", 1.2F}})}, {m.f, set({{"rotation", 1.2F}})}});
            m.keys("legs_hind", {{0.0F, {}}, {m.f * 0.6F, set({{"rotation", 1.2F}})}, {m.f, set({{"rotation", 1.2F}})}});
        } else {
            fail("the hound plan has no motion " + style);
        }
    }
};

// Slimes: one blob that squashes and stretches.
class Slime : public Monster {
    float widthFactor() const override { return 1.0F; }
    std::string buildBody(Rig& r) override
    {
        const float H = r.H;
        r.picture("blob", H * 0.95F, H * 0.85F, [&](Canvas& c) {
            const float w = c.width(), h = c.height();
            // Both ink ellipses come before both coloured ones. Painted pair by pair, the outline
            // of the second would cut across the first and the blob would not look like one piece.
            c.ellipse(w / 2, h * 0.6F, w / 2 - 1, h * 0.4F - 1, ink());
            c.ellipse(w / 2, h * 0.42F, w * 0.36F, h * 0.4F, ink());
            c.ellipse(w / 2, h * 0.6F, w / 2 - 3, h * 0.4F - 3, r.color);
            c.ellipse(w / 2, h * 0.42F, w * 0.36F - 2, h * 0.4F - 2, r.color);
            c.ellipse(w * 0.62F, h * 0.28F, w * 0.1F, h * 0.08F, withAlpha(parseColor("#ffffff"), 150));
            drawEyes(c, w * 0.38F, h * 0.5F, h * 0.07F, parseColor("#ffffff"));
        });
        // The bone stands on the ground and the picture is raised by about half its height, so
        // scaling squashes the blob against the ground and not around its middle.
        r.bone("blob", "root", 0, 0);
        r.slot("body", "blob", json::array({r.image("blob", 0, H * 0.42F)}));
        mouthAt = {-0.25F, 0.45F};
        return "blob";
    }
    void animate(const Rig& r, Motion& m, const std::string& style, const std::string&) override
    {
        const float H = r.H;
        if (style == "idle") {
            // Opposite signs make the blob wider as it gets lower, as if its volume stayed the
            // same.
            m.swing("blob", {{"scaleX", 0.05F}, {"scaleY", -0.05F}});
        } else if (style == "walk") {
            // Two hops a play: squashed on the ground at 0, 50% and 100%, stretched in the air at
            // 25% and 75%. The first and last keys must stay equal or the loop jumps.
            m.keys("blob", {{0.0F, set({{"scaleY", 0.85F}, {"scaleX", 1.1F}})},
                            {m.f * 0.25F, set({{"y", H * 0.15F}, {"scaleY", 1.1F}, {"scaleX", 0.9F}})},
                            {m.f * 0.5F, set({{"scaleY", 0.85F}, {"scaleX", 1.1F}})},
                            {m.f * 0.75F, set({{"y", H * 0.15F}, {"scaleY", 1.1F}, {"scaleX", 0.9F}})},
                            {m.f, set({{"scaleY", 0.85F}, {"scaleX", 1.1F}})}});
        } else if (style == "attack") {
            m.keys("blob", {{0.0F, {}},
                            {m.f * 0.3F, set({{"x", H * 0.05F}, {"scaleX", 0.85F}, {"scaleY", 1.2F}})},
                            {m.f * 0.5F, set({{"x", -H * 0.12F}, {"scaleX", 1.3F}, {"scaleY", 0.8F}})},
                            {m.f, {}}});
        } else if (style == "dead") {
            // Flattens to 0.15 of its height, so a blob about 0.85H tall ends as a puddle of
            // roughly 0.13H, and keeps that pose.
            m.keys("blob", {{0.0F, {}}, {m.f * 0.6F, set({{"scaleX", 1.6F}, {"scaleY", 0.15F}})},
                            {m.f, set({{"scaleX", 1.6F}, {"scaleY", 0.15F}})}});
        } else {
            fail("the slime plan has no motion " + style);
        }
    }
};

// The sandworm boss: a chain of segments behind a head with mandibles.
class Worm : public Monster {
    // Number of body segments, counted from 1 behind the head to this value at the tail. The
    // sizes, the start of the chain and the wave are tuned for four; a higher count makes the last
    // segment smaller still.
    static constexpr int kSegments = 4;
    float widthFactor() const override { return 2.0F; }
    static std::string segment(int i) { return "segment" + std::to_string(i); }
    std::string buildBody(Rig& r) override
    {
        const float H = r.H;
        for (int i = 1; i <= kSegments; ++i) {
            // The segments shrink towards the tail: 0.50H, 0.44H, 0.38H and 0.32H.
            const float size = H * (0.56F - 0.06F * static_cast<float>(i));
            r.picture(segment(i), size * 1.1F, size, [&, i](Canvas& c) {
                const float w = c.width(), h = c.height();
                c.ellipse(w / 2, h / 2, w / 2 - 1, h / 2 - 1, ink());
                c.ellipse(w / 2, h / 2, w / 2 - 3, h / 2 - 3, shade(r.color, i % 2 == 0 ? -0.1F : 0.05F));
                c.ellipse(w * 0.5F, h * 0.3F, w * 0.3F, h * 0.1F, withAlpha(shade(r.color, 0.4F), 140));
            });
        }
        r.picture("head", H * 0.62F, H * 0.56F, [&](Canvas& c) {
            const float w = c.width(), h = c.height();
            c.polygon({{0, h * 0.15F}, {w * 0.4F, h * 0.35F}, {w * 0.1F, h * 0.5F}}, parseColor("#f5b041"));
            c.polygon({{0, h * 0.85F}, {w * 0.4F, h * 0.65F}, {w * 0.1F, h * 0.5F}}, parseColor("#f5b041"));
            c.ellipse(w * 0.6F, h / 2, w * 0.38F, h * 0.45F, ink());
            c.ellipse(w * 0.6F, h / 2, w * 0.35F, h * 0.42F, r.color2);
            drawEyes(c, w * 0.5F, h * 0.36F, h * 0.07F, parseColor("#ec7063"));
            c.polygon({{w * 0.5F, h * 0.05F}, {w * 0.6F, -h * 0.1F}, {w * 0.7F, h * 0.05F}}, parseColor("#f5b041"));
        });
        // The chain starts at the tail and is built towards the head, because a bone hangs on the
        // one behind it. Each link steps 0.36H left and 0.05H up, so segment 1 stands at -0.38H
        // and the head, one longer step on, at -0.76H.
        r.bone(segment(kSegments), "root", H * 0.7F, H * 0.22F);
        for (int i = kSegments - 1; i >= 1; --i) {
            r.bone(segment(i), segment(i + 1), -H * 0.36F, H * 0.05F);
        }
        r.bone("head", segment(1), -H * 0.38F, H * 0.14F);
        // Slots also run from tail to head, so a nearer segment overlaps the one behind it and the
        // head lies on top.
        for (int i = kSegments; i >= 1; --i) {
            r.slot(segment(i), segment(i), json::array({r.image(segment(i))}));
        }
        r.slot("head", "head", json::array({r.image("head")}));
        mouthAt = {-0.3F, 0};
        return "head";
    }
    void animate(const Rig& r, Motion& m, const std::string& style, const std::string&) override
    {
        const float H = r.H;
        if (style == "idle" || style == "walk") {
            const float amplitude = style == "idle" ? 0.06F : 0.12F;
            for (int i = 1; i <= kSegments; ++i) {
                // Each segment is a sixth of a cycle apart from its neighbour, so the bend travels
                // along the body. Rotations add up along the chain, which is why small amplitudes
                // are enough; walking only doubles them.
                m.swing(segment(i), {{"rotation", amplitude, kPi * static_cast<float>(i) / 3}});
            }
            m.swing("head", {{"rotation", amplitude}, {"y", H * 0.02F, kPi / 2}});
        } else if (style == "attack") {
            m.keys("head", {{0.0F, {}}, {m.f * 0.3F, set({{"rotation", 0.35F}, {"y", H * 0.08F}})},
                            {m.f * 0.5F, set({{"rotation", -0.35F}, {"x", -H * 0.1F}})}, {m.f, {}}});
            // Segment 1 lunges at the same 50% mark as the head. The head hangs on it, so the two
            // moves add to about 0.18H of reach.
            m.keys(segment(1), {{0.0F, {}}, {m.f * 0.5F, set({{"x", -H * 0.08F}})}, {m.f, {}}});
        } else if (style == "dead") {
            for (int i = 1; i <= kSegments; ++i) {
                // Each link bends by 0.15, and the bends add up: four segments turn the head by
                // 0.6 before its own 0.6 below. A change here therefore shows most at the head.
                m.keys(segment(i), {{0.0F, {}}, {m.f * 0.6F, set({{"rotation", 0.15F}, {"y", -H * 0.04F}})},
                                    {m.f, set({{"rotation", 0.15F}, {"y", -H * 0.04F}})}});
            }
            m.keys("head", {{0.0F, {}}, {m.f * 0.6F, set({{"rotation", 0.6F}, {"y", -H * 0.3F}})},
                            {m.f, set({{"rotation", 0.6F}, {"y", -H * 0.3F}})}});
        } else {
            fail("the worm plan has no motion " + style);
        }
    }
};

} // namespace

// Works like heroPlan: exact names, a new plan owned by the caller, and a null pointer for a name
// that is not a monster.
std::unique_ptr<Plan> monsterPlan(const std::string& name)
{
    if (name == "biped") {
        return std::make_unique<Biped>();
    }
    if (name == "bug") {
        return std::make_unique<Bug>();
    }
    if (name == "hound") {
        return std::make_unique<Hound>();
    }
    if (name == "slime") {
        return std::make_unique<Slime>();
    }
    if (name == "worm") {
        return std::make_unique<Worm>();
    }
    return nullptr;
}

} // namespace resgen::skeleton
