// How our ad network draws its ads: plain shapes and a few lines of text over everything else.
#include <cmath>
#include <string>

#include "engine/render/RenderSystem.h"
#include "engine/sdk/AdNetwork.h"
#include "engine/sdk/AdNetworkPainter.h"

namespace douse {
namespace {

// Orders within the ad layer: the full-screen ad comes after the banner and so covers it.
constexpr int kBannerOrder = 0;
constexpr int kFullScreenOrder = 1;

// Rounds up, so 2.1 seconds left reads 3 and 0 appears only when the time has run out. Overdue
// times are held at 0.
std::string secondsLeft(double seconds) { return std::to_string(int(std::ceil(std::max(0.0, seconds)))); }

}  // namespace

void AdNetwork::addDrawItems(DrawList& list, const FrameView& view) {
    // A snapshot, so drawing never holds the lock the callback thread may want.
    std::optional<AdKind> kind;
    std::string unit, bannerUnit;
    double up = 0;
    bool closable = false, earned = false, banner = false;
    AdNetworkSettings s;
    {
        std::lock_guard lock(mutex_);
        // Read directly, because settings() would lock the same mutex again.
        s = settings_;
        if (showing_) {
            kind = showing_->kind;
            unit = showing_->unitId;
            up = clock_ - shownAt_;
            // Taken under the same lock as the time, so the countdown and the close button cannot
            // disagree within a frame.
            closable = canCloseLocked();
            earned = rewardEarned_;
        }
        for (const auto& slot : slots_)
            if (slot->kind == AdKind::Banner && slot->bannerWanted && slot->state == AdSlot::State::Loaded) {
                // There is one strip however many banners are wanted; the loop runs on, so the one
                // created last names it.
                banner = true;
                bannerUnit = slot->unitId;
            }
    }
    // Leaves before text_.beginFrame(), so that call and endFrame() stay paired.
    if (!kind && !banner) return;

    RenderSystem* render = RenderSystem::instance();
    text_.beginFrame();
    // Without a render system the backend is null: shapes are still added, but label() skips its
    // text.
    AdNetworkPainter p{list, text_, render ? &render->backend() : nullptr, AdNetwork::kDrawLayer};
    const PixelRect g = view.gameRect;
    // Sizes below are in units of a game 1080 wide. At 540 wide sc is 0.5, and a 150-unit title
    // becomes 75 pixels.
    const float sc = g.w / 1080.0f;
    const float cx = g.x + g.w / 2.0f;

    if (banner) {
        p.order = kBannerOrder;
        Rect r = bannerRect(view.safeArea, g);
        p.rect(r.x, r.y, r.w, r.h, AdNetworkPainter::hex(0xFDFEFE), AdNetworkPainter::hex(0xE5E8E8));
        p.rect(r.x, r.y, r.w, 3 * sc, AdNetworkPainter::hex(0x909497));
        p.rect(r.x + 24 * sc, r.y + r.h / 2 - 28 * sc, 76 * sc, 56 * sc, AdNetworkPainter::hex(0xF4D03F));
        // The yellow mark starts at 24 and is 76 wide, so its centre, where the text goes, is at
        // 24 + 38 = 62.
        p.label("Ad", r.x + 62 * sc, r.y + r.h / 2, 36 * sc, AdNetworkPainter::hex(0x1C2833));
        p.label("Test Banner", cx, r.y + r.h * 0.42f, 54 * sc, AdNetworkPainter::hex(0x1B4F72));
        p.label(bannerUnit, cx, r.y + r.h * 0.78f, 26 * sc, AdNetworkPainter::hex(0x7F8C8D));
    }

    if (kind) {
        p.order = kFullScreenOrder;
        // Covers the whole output, including any margins outside the game rect, which the rewarded
        // video's bars do not reach.
        p.rect(0, 0, float(view.outputWidth), float(view.outputHeight), AdNetworkPainter::hex(0x000000));
        if (*kind == AdKind::Interstitial) {
            // The page fills the whole screen, as a phone's interstitial does; its content keeps to the game rect.
            p.rect(0, 0, float(view.outputWidth), float(view.outputHeight), AdNetworkPainter::hex(0x2E86C1),
                   AdNetworkPainter::hex(0x154360));
            p.label("TEST AD", cx, g.y + g.h * 0.22f, 150 * sc, AdNetworkPainter::hex(0xFFFFFF));
            p.label("Interstitial", cx, g.y + g.h * 0.30f, 64 * sc, AdNetworkPainter::hex(0xD6EAF8));
            p.rect(g.x + 120 * sc, g.y + g.h * 0.38f, g.w - 240 * sc, g.h * 0.34f, AdNetworkPainter::hex(0xFDFEFE), AdNetworkPainter::hex(0xD6EAF8));
            p.circle(cx, g.y + g.h * 0.50f, 150 * sc, AdNetworkPainter::hex(0xF4D03F));
            p.label("Douse test ads", cx, g.y + g.h * 0.65f, 64 * sc, AdNetworkPainter::hex(0x1B4F72));
            p.label(unit, cx, g.y + g.h * 0.92f, 34 * sc, AdNetworkPainter::hex(0xAED6F1));
            if (closable) {
                Rect r = closeButtonRect(g);
                p.closeButton(r.x, r.y, r.w);
            }
            else {
                Rect r = closeButtonRect(g);
                // Centred 60 units left of the button's centre, because the text is wider than the
                // button and would come too near the edge. The countdown never reads 0 here, as
                // the button replaces it by then.
                p.label("Close in " + secondsLeft(s.interstitialCloseDelaySeconds - up), r.x + r.w / 2 - 60 * sc,
                        r.y + r.h / 2, 44 * sc, AdNetworkPainter::hex(0xFFFFFF));
            }
        } else {
            // The "video": colour bars sliding by, as a test pattern does.
            const float top = g.y + g.h * 0.28f, h = g.h * 0.36f;
            const uint32_t bars[] = {0xE74C3C, 0xF39C12, 0xF4D03F, 0x2ECC71, 0x1ABC9C, 0x3498DB, 0x8E44AD};
            const float barW = g.w / 7.0f;
            const float travel = float(up) * 180 * sc;
            // Splits the distance into whole bars passed and a remainder. At 1080 wide a bar is
            // about 154.3, so after one second travel is 180, first is 1 and offset is about 25.7.
            const int first = int(travel / barW);
            const float offset = std::fmod(travel, barW);
            // Seven bars fill the width, and the eighth fills the gap on the right as the first
            // slides out on the left. Both are cut to the game rect, and a bar with no width left
            // is skipped.
            for (int i = 0; i < 8; ++i) {
                float x0 = std::max(g.x + i * barW - offset, float(g.x));
                float x1 = std::min(g.x + (i + 1) * barW - offset, float(g.x + g.w));
                if (x1 > x0) p.rect(x0, top, x1 - x0, h, AdNetworkPainter::hex(bars[(i + first) % 7]));
            }
            p.label("TEST VIDEO", cx, g.y + g.h * 0.18f, 130 * sc, AdNetworkPainter::hex(0xFFFFFF));
            const double left = s.rewardedDurationSeconds - up;
            // Follows the network's own flag rather than the time left, so the text changes only
            // when the reward has really been earned.
            p.label(earned ? "Reward earned" : "Reward in " + secondsLeft(left) + " s", cx, g.y + g.h * 0.72f, 72 * sc,
                    earned ? AdNetworkPainter::hex(0xF4D03F) : AdNetworkPainter::hex(0xFFFFFF));
            // A duration of zero or less counts as complete, which also avoids dividing by zero.
            // 15 of 30 seconds fills half the bar.
            const float frac = s.rewardedDurationSeconds > 0 ? float(std::min(1.0, up / s.rewardedDurationSeconds)) : 1;
            p.rect(g.x + 120 * sc, g.y + g.h * 0.78f, g.w - 240 * sc, 24 * sc, AdNetworkPainter::hex(0x424949));
            p.rect(g.x + 120 * sc, g.y + g.h * 0.78f, (g.w - 240 * sc) * frac, 24 * sc, AdNetworkPainter::hex(0xF4D03F));
            p.label(unit, cx, g.y + g.h * 0.92f, 34 * sc, AdNetworkPainter::hex(0x99A3A4));
            Rect r = closeButtonRect(g);
            // Drawn without checking closable, since a rewarded video can be skipped from its
            // first moment.
            p.closeButton(r.x, r.y, r.w);
        }
    }
    text_.endFrame();
}

}  // namespace douse
