#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace douse {

class GameObject;
class SpriteRenderer;

// Shows how long a timed piece has left: a bar that drains from its full width to nothing, a
// clock hand that turns once round, and the pieces in `flash` blinking for the last `flashFor`
// seconds. It counts from its own start in scaled time (a pause stops it); with no `time` of
// its own it takes the time of the DestroyOnTime or AppearOnTime on its object or a parent, so
// a mark placed on a piece that goes or comes by itself needs no numbers. Without `flash` it
// blinks that timed piece (the one holding the timer, with the mark on it), or else only its
// own drawing: an outline that brings pieces in, the ghost of a piece that is away, a mark with
// a time of its own. It only draws.
class CountdownMark : public Component {
public:
    static constexpr float kBlinkPeriod = 0.25f;  // seconds of one on-and-off
    static constexpr float kBlinkAlpha = 0.3f;    // share of their alpha the pieces keep when off

    float time = 0.0f;       // seconds; 0: the timer of the piece it sits on
    float flashFor = 1.0f;   // seconds before the end the blinking starts
    Ref<SpriteRenderer> bar;  // drawn sliced or tiled with its pivot at the left end
    Ref<GameObject> hand;     // turned clockwise from its start angle, a whole turn in `time`
    std::vector<Ref<GameObject>> flash;  // they and their children blink
    bool removeAtEnd = false;  // the mark itself goes when the time is up

    void start() override;
    void update() override;
    // Starts the count again over `seconds` (a mark made for a piece that has just gone).
    void begin(float seconds);
    float timeLeft() const;
    // Stands in for a piece that is away: at its place, its own sprite showing the piece's.
    void ghostOf(const GameObject& piece);

private:
    void show();
    void setBlink(bool off);
    // The object, this one or a parent, whose DestroyOnTime or AppearOnTime the mark follows.
    GameObject* timedPiece() const;
    static float timerOf(const GameObject* piece);

    float elapsed_ = 0.0f;
    float barWidth_ = -1.0f;
    float handStart_ = 0.0f;
    bool blinkOff_ = false;
    std::vector<std::pair<Ref<SpriteRenderer>, float>> blinking_;  // with their own alpha
};

}  // namespace douse
