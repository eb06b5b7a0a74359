/*
 * Keeps one elapsed time and redraws the bar, hand and blinking from it. start() settles the
 * duration and records the bar's width and the hand's angle, update() advances the count, and
 * begin() restarts it with a new duration. All of them draw through show(), which derives
 * everything from the time left, so no drawing error builds up from frame to frame.
 */
#include "game/play/mechanisms/CountdownMark.h"

#include <algorithm>
#include <cmath>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/play/mechanisms/AppearOnTime.h"
#include "game/play/mechanisms/DestroyOnTime.h"

namespace douse {

void CountdownMark::start() {
    GameObject* timed = timedPiece();
    // A time set beforehand, in the scene or by begin(), wins over the timer found on the piece.
    if (time <= 0.0f) time = timerOf(timed);
    // What blinks by default is what the count is about: the piece whose timer it follows, or
    // the mark's own drawing. Never just whatever it sits in: a mark among the level's pieces
    // would blink the whole level.
    if (flash.empty()) flash.emplace_back(timed ? timed : gameObject());
    if (auto* b = bar.get(); b && barWidth_ < 0.0f) barWidth_ = b->size.x;
    if (auto* h = hand.get()) handStart_ = h->transform().localRotation();
    show();
}

// Searches from this object upwards, so the nearest holder of a timer is the one followed.
GameObject* CountdownMark::timedPiece() const {
    for (Transform* t = &transform(); t; t = t->parent())
        if (t->gameObject().getComponent<DestroyOnTime>() || t->gameObject().getComponent<AppearOnTime>())
            return &t->gameObject();
    return nullptr;
}

// DestroyOnTime is asked first and wins when a piece carries both timers.
float CountdownMark::timerOf(const GameObject* piece) {
    if (!piece) return 0.0f;
    if (auto* d = piece->getComponent<DestroyOnTime>()) return d->time;
    if (auto* a = piece->getComponent<AppearOnTime>()) return a->time;
    return 0.0f;
}

void CountdownMark::begin(float seconds) {
    time = seconds;
    elapsed_ = 0.0f;
    show();
}

void CountdownMark::ghostOf(const GameObject& piece) {
    transform().setPosition(piece.transform().position());
    transform().setRotation(piece.transform().rotation());
    auto* ghost = gameObject()->getComponent<SpriteRenderer>();
    auto* look = piece.getComponent<SpriteRenderer>();
    if (!ghost || !look) return;
    ghost->sprite = look->sprite;
    ghost->drawMode = look->drawMode;
    ghost->size = look->size;
    ghost->flipX = look->flipX;
    ghost->flipY = look->flipY;
}

float CountdownMark::timeLeft() const { return std::max(0.0f, time - elapsed_); }

void CountdownMark::update() {
    if (time <= 0.0f) return;
    elapsed_ += Time::deltaTime();
    show();
    // Checked after show(), which has by then put back the alpha of any blinking pieces; these may
    // outlive the mark.
    if (removeAtEnd && timeLeft() <= 0.0f) GameObject::destroy(gameObject());
}

void CountdownMark::show() {
    // With time = 8 and 2 seconds left this is 0.25: the bar keeps a quarter of its width and the
    // hand stands 270 degrees clockwise of its start. A zero time gives 0 instead of a division by
    // zero.
    float left = time > 0.0f ? timeLeft() / time : 0.0f;
    // A negative width means start() has not measured the bar yet, so a begin() that comes earlier
    // leaves its size alone.
    if (auto* b = bar.get(); b && barWidth_ >= 0.0f) b->size.x = barWidth_ * left;
    if (auto* h = hand.get()) h->transform().setLocalRotation(handStart_ - 360.0f * (1.0f - left));
    bool inLastMoments = time > 0.0f && timeLeft() > 0.0f && timeLeft() <= flashFor;
    // The lower half of each period is the dim one: 0.20 seconds left is drawn normally, 0.10 is
    // dimmed. At zero the blinking ends with full alpha restored.
    bool off = inLastMoments && std::fmod(timeLeft(), kBlinkPeriod) < kBlinkPeriod * 0.5f;
    setBlink(off);
}

void CountdownMark::setBlink(bool off) {
    if (off == blinkOff_) return;
    blinkOff_ = off;
    // Alphas are recorded once, before the first dimming; reading them again from dimmed sprites
    // would make each blink fainter than the last. Sprites added to a piece later don't join in.
    if (off && blinking_.empty())
        for (auto& piece : flash)
            if (GameObject* p = piece.get())
                for (SpriteRenderer* s : p->getComponentsInChildren<SpriteRenderer>(true))
                    blinking_.emplace_back(Ref<SpriteRenderer>(s), s->color.a);
    for (auto& [sprite, alpha] : blinking_)
        if (auto* s = sprite.get()) s->color.a = off ? alpha * kBlinkAlpha : alpha;
}

}  // namespace douse
