/*
 * Fills in the day label and the gift once at start, and styles the step from the claim count.
 * showState can be called again later to restyle it without touching the label or the gift.
 */
#include "game/ui/rewards/DailyRewardItem.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/LocalizationManager.h"
#include "game/core/PrefManager.h"
#include "game/skins/ManStyleManager.h"

namespace douse {
namespace {

void setOpacity(Graphic* graphic, float opacity) {
    if (graphic) graphic->color.a = opacity;
}

}  // namespace

void DailyRewardItem::start() {
    if (Text* label = day.get()) label->text = LocalizationManager::Instance().getLocalizeStringFormat("Day", index + 1);
    const int claimed = PrefManager::getDailyRewardClaimCount();
    // The count serves as both arguments, so the first unclaimed step is the claimable one: with 2
    // claimed, items 0 and 1 are claimed, 2 is claimable and 3 waits.
    showState(claimed, claimed);
    GameObject* shown = valueObj.get();
    if (!shown) return;
    // An Image takes precedence and uses value as a skin key; otherwise value is the text itself.
    if (Image* picture = shown->getComponent<Image>())
        picture->sprite = ManStyleManager::instance().getSkinSprite(ManStyleManager::MAN_SHORTCUT, value);
    else if (Text* text = shown->getComponent<Text>())
        text->text = value;
}

void DailyRewardItem::showState(int claimed, int current) {
    const bool isClaimed = index < claimed;
    if (Image* back = bg.get()) back->sprite = isClaimed ? hasClaimed : index == current ? canClaim : futureClaim;
    const float opacity = isClaimed ? kClaimedOpacity : 1.0f;
    for (const Ref<Image>& img : imgs) setOpacity(img.get(), opacity);
    for (const Ref<Text>& txt : txts) setOpacity(txt.get(), opacity);
    if (GameObject* mark = claimedMark.get()) mark->setActive(isClaimed);
}

}  // namespace douse
