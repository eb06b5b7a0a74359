/*
 * Runs the man's fuse and its two endings. The first accepted tap moves him from Waiting to
 * Burning and starts a tween that reports the burnt seconds to GameController and moves the lead.
 * GameController calls onWin for a win or a skip, while explode is called by the finished tween or
 * by ManHead's broken joint and reports the failure back to GameController. Both endings stop the
 * tween, so a settled fuse cannot burn on.
 */
#include "game/play/Man.h"

#include <algorithm>

#include "engine/physics/Collider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "game/core/SoundManager.h"
#include "game/play/CurrentLevelStatus.h"
#include "game/play/FailDetector.h"
#include "game/play/GameController.h"
#include "game/play/ManBodyItem.h"
#include "game/play/ManHead.h"
#include "game/play/TimeLimit.h"
#include "game/play/Water.h"

namespace douse {

void Man::start() {
    if (lead) leadOrgPos = lead->transform().localPosition();
    if (head) headRb = Ref<Rigidbody2D>(head->getComponent<Rigidbody2D>());
}

void Man::startCountdown() {
    if (hasStartCountdown) return;
    // Doused (a skip) or blown up before any tap: a later tap must not light a fuse that
    // would blow him up, or up again.
    if (state_ != State::Waiting) return;
    hasStartCountdown = true;
    state_ = State::Burning;
    auto* limit = GameObject::findObjectOfType<TimeLimit>();
    float total = limit ? limit->total() : 0.0f;
    controller = Ref<GameController>(GameObject::findObjectOfType<GameController>());
    // The value runs linearly from 0 to total over total seconds, so x is simply the seconds
    // burnt: with a limit of 40, x is 10 after ten seconds.
    tweener = Tweens::to(0.0f, total, total, [this, total](float x) { burn(x, total); })
                  .setEase(Ease::Linear)
                  .setTarget(gameObject())
                  .onComplete([this] { explode(); });
}

void Man::burn(float burnt, float total) {
    if (auto* c = controller.get()) c->updateTime(burnt);
    if (!lead) return;
    // 30 of 40 seconds gives 0.75. A total of zero counts as fully burnt, which also avoids
    // dividing by zero.
    float fraction = total > 0 ? std::clamp(burnt / total, 0.0f, 1.0f) : 1.0f;
    // Without a leadEnd the lead stays at its original place, since start and end are then the
    // same point.
    Vec2 end = leadEnd ? leadEnd->transform().localPosition() : leadOrgPos;
    lead->transform().setLocalPosition(leadOrgPos + (end - leadOrgPos) * fraction);
}

void Man::onWin() {
    logCurrentLevelStatus("success");
    state_ = State::Doused;
    if (lead) lead->setActive(false);
    if (head && !smokeWaterParticle.empty())
        Templates::instantiate(smokeWaterParticle, head->transform().position(), 0.0f);
    // If the tween went on, its completion would call explode on a man who has already been
    // doused.
    tweener.kill(false);
    prevendHingeJointBreak();
}

// Raises the break force on the root's direct children, because ManHead answers a broken joint
// with explode whatever the state; a figure still swinging after the win could otherwise lose its
// neck.
void Man::prevendHingeJointBreak() {
    for (auto& child : transform().children())
        if (auto* hinge = child->getComponent<HingeJoint2D>()) hinge->setBreakForce(kWinBreakForce);
}

void Man::explode() {
    logCurrentLevelStatus("fail");
    state_ = State::Exploded;
    if (lead) lead->setActive(false);
    // Needed when a broken neck ends the level in mid-burn: the tween would otherwise finish later
    // and explode him a second time.
    tweener.kill(false);
    SoundManager::Instance()->playSound(Sound::boom);
    if (link && !boomParticlePrefab.empty())
        Templates::instantiate(boomParticlePrefab, link->transform().position(), 0.0f);
    explodeBody();
    if (auto* water = GameObject::findObjectOfType<Water>()) water->onFail();
    // Sets the head's failed flag, so rain that reaches it after the explosion no longer wins the
    // level.
    if (auto* manHead = GameObject::findObjectOfType<ManHead>()) manHead->onFail();
    // A neck broken before the first tap happens before the countdown looked the controller
    // up; the failure must still reach it.
    if (!controller) controller = Ref<GameController>(GameObject::findObjectOfType<GameController>());
    if (auto* c = controller.get()) c->onFail();
}

void Man::explodeBody() {
    Vec2 anchor = explodeAnchor ? explodeAnchor->transform().position() : transform().position();
    // Copy: nothing is re-parented here, but keep the walk independent of the child list.
    auto children = transform().children();
    for (auto& child : children) {
        // The hinge is released before the push, so the parts can fly apart instead of pulling on
        // one another.
        if (auto* hinge = child->getComponent<HingeJoint2D>()) hinge->setEnabled(false);
        if (auto* rb = child->getComponent<Rigidbody2D>()) {
            ManBodyItem::removeMaterial(*child);
            // The push points away from the anchor and grows with distance: a part 0.5 m away gets
            // 750 N, one exactly on the anchor gets none.
            Vec2 push = (child->transform().position() - anchor) * kExplodeForce;
            rb->addForceAtPosition(push, anchor, ForceMode2D::Force);
        }
    }
}

// A man without a head body counts as off screen here and as not moving in isMoving.
bool Man::isInScreen() const {
    auto* rb = headRb.get();
    return rb && FailDetector::isInScreen(rb->position());
}

bool Man::isMoving() const {
    auto* rb = headRb.get();
    return rb && FailDetector::isMoving(*rb);
}

}  // namespace douse
