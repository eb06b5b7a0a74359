/*
 * Tells the component registry how to fill each reward component from its template. Every entry
 * pairs a type name with a reader that copies named fields into members, and the dialogs first
 * read the fields they share through readDialogFields. Values that depend on the player or the
 * opener are not read here; the components get those at run time.
 */
#include "game/ui/rewards/RewardsComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/ButtonVideo.h"
#include "game/ui/DialogComponents.h"
#include "game/ui/DialogDailyReward.h"
#include "game/ui/DialogLottery.h"
#include "game/ui/rewards/Coins.h"
#include "game/ui/rewards/DailyRewardItem.h"
#include "game/ui/rewards/DialogLotteryTripple.h"
#include "game/ui/rewards/DialogShop.h"
#include "game/ui/rewards/TimeGold.h"

namespace douse {
namespace {

// Turns a path field into a sprite. When the field can't be read, out keeps what it had.
void readSprite(FieldReader& f, std::string_view field, SpritePtr& out) {
    std::string path;
    if (f.read(field, path)) out = Image::resolveSprite(path);
}

void readItemTemplates(FieldReader& f, DialogDailyReward& d) {
    std::vector<std::string> paths;
    if (!f.read("items", paths)) return;
    // The copy below does not grow d.items, so a longer list would write past its end and a
    // shorter one would leave kinds without a template. A wrong count is reported and none of the
    // paths are taken.
    if (paths.size() != d.items.size()) {
        f.fail("items", "expected " + std::to_string(d.items.size()) + " templates, one per reward kind");
        return;
    }
    std::copy(paths.begin(), paths.end(), d.items.begin());
}

}  // namespace

void registerRewardsComponents() {
    // The quoted names are what a template has to spell; renaming one here leaves that template's
    // field unread.
    ComponentRegistry::add<Coins>("Coins", [](Coins& c, FieldReader& f) {
        f.read("coinTxt", c.coinTxt);
        f.read("icon", c.icon);
        f.read("anchor", c.anchor);
        f.read("effect", c.effect);  // template path
    });
    // The fill time and the coins per step are absent because TimeGold::start takes them from the
    // remote settings.
    ComponentRegistry::add<TimeGold>("TimeGold", [](TimeGold& t, FieldReader& f) {
        f.read("time", t.time);
        f.read("value", t.value);
        f.read("claim", t.claim);
        f.read("progress", t.progress);
        f.read("gold", t.gold);
        f.read("shine", t.shine);
        f.read("particalOne", t.particalOne);    // template path
        f.read("particalFull", t.particalFull);  // template path
        f.read("particalAnchor", t.particalAnchor);
    });
    // index and value differ from step to step and are not template fields; start() uses both, so
    // they must be set before it runs.
    ComponentRegistry::add<DailyRewardItem>("DailyRewardItem", [](DailyRewardItem& i, FieldReader& f) {
        f.read("imgs", i.imgs);
        f.read("txts", i.txts);
        f.read("bg", i.bg);
        readSprite(f, "hasClaimed", i.hasClaimed);
        readSprite(f, "canClaim", i.canClaim);
        readSprite(f, "futureClaim", i.futureClaim);
        f.read("day", i.day);
        f.read("valueObj", i.valueObj);
        f.read("claimedMark", i.claimedMark);
    });
    ComponentRegistry::add<DialogDailyReward>("DialogDailyReward", [](DialogDailyReward& d, FieldReader& f) {
        readDialogFields(d, f);
        f.read("btn1", d.btn1);
        f.read("claim1", d.claim1);
        f.read("video", d.video);
        f.read("btn2", d.btn2);
        f.read("claim2", d.claim2);
        f.read("group", d.group);
        readItemTemplates(f, d);  // template paths by reward kind
    });
    ComponentRegistry::add<DialogLottery>("DialogLottery", [](DialogLottery& d, FieldReader& f) {
        readDialogFields(d, f);
        f.read("btnLater", d.btnLater);
        f.read("btnSpin", d.btnSpin);
        f.read("btnSpin1", d.btnSpin1);
        f.read("lottery", d.lottery);
        f.read("skin", d.skin);
        f.read("skinObj", d.skinObj);
        f.read("replaceObj", d.replaceObj);
        f.read("closeBtn", d.closeBtn);
        f.read("storeUrl", d.storeUrl);
    });
    // coins is left to the opener, and videoFrom keeps its default unless setVideoType changes it.
    ComponentRegistry::add<DialogLotteryTripple>("DialogLotteryTripple", [](DialogLotteryTripple& d, FieldReader& f) {
        readDialogFields(d, f);
        f.read("coinTxt", d.coinTxt);
        f.read("tripleTxt", d.tripleTxt);
        f.read("effect", d.effect);  // template path
        f.read("effectAnchor", d.effectAnchor);
        f.read("videoBtn", d.videoBtn);
        f.read("claimBtn", d.claimBtn);
    });
    // The shop adds no fields of its own, so the shared reader serves directly.
    ComponentRegistry::add<DialogShop>("DialogShop", readDialogFields);
}

}  // namespace douse
