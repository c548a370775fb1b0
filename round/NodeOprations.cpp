/*
 * Carries out the daub of a card cell, right or wrong, along with its item icon and missed mark.
 * DoNodeSelectRight is the main path: it sets the cell's state and then calls the look, reward,
 * animation and sound methods as its flags ask. Rewards are booked at once in DoNodeSelectReward,
 * whereas the collect animation only shows them and sends its messages at the end of its sequence.
 * The look is read from selectState, so the state has to be set first.
 */
#include "round/NodeOprations.h"

#include "data/config/KXConst.h"
#include "data/player/KXDataManager.h"
#include "data/player/KXOther.h"
#include "data/player/KXPlayerDataManager.h"
#include "framework/MessageManger.h"
#include "framework/ProjectCommonFunction.h"
#include "framework/ProjectConstValue.h"
#include "framework/ProjectMessage.h"
#include "framework/TipUIManagerCtrl.h"
#include "framework/Util.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Tweens.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "round/BingoGridNode.h"
#include "round/BingoPanelCtrl.h"
#include "round/GameMainPrefabsCtrl.h"
#include "round/KXCommonFunction.h"
#include "round/RoundHooks.h"
#include "toolkit/AnimationExtent.h"
#include "toolkit/SoundType.h"

#include <algorithm>
#include <string>

namespace bingo {
namespace {

using plat::anim::Ease;
using plat::anim::Tweens;

// Used both as the end of a collected icon's rise and as the start of a new icon's drop.
constexpr plat::Vector3 kIconRisen{0.0F, NodeOprations::kIconRiseHeight, 0.0F};
constexpr plat::Vector3 kEffectScale{0.8F, 0.8F, 1.0F};
constexpr float kMarkHidden = 0.0F;
constexpr std::string_view kIconChild = "Icon";

// Used for the booked reward and for the text shown, so the two agree as long as the bet stays the
// same in between. A base of 2 with a bet of 5 books 10 and shows "+10XP".
int DaubExperience() {
    return KXDataManager::clickNumberExp() * KXOther::i()->lastRounderBetTimes;
}

bool HasEffect(ItemType type) {
    return std::ranges::find(NodeOprations::haveEffectTypes, type) != NodeOprations::haveEffectTypes.end();
}

bool FliesToBank(ItemType type) {
    return type == ItemType::CoinTool || type == ItemType::DiamondTool;
}

// Gives a null reference when the icon, its "Icon" child or the image component is absent; callers
// test for that and go on without the colour tweens.
plat::Ref<plat::ui::Image> IconImage(const plat::Ref<plat::Node>& icon) {
    const plat::Ref<plat::Node> image = icon ? icon->Find(kIconChild) : plat::Ref<plat::Node>();
    return image ? image->GetComponent<plat::ui::Image>() : plat::Ref<plat::ui::Image>();
}

// Scales the node through the steps, each in stepSeconds.
void AppendPop(plat::anim::Sequence& sequence, const plat::Ref<plat::Node>& node,
               std::initializer_list<float> steps, float stepSeconds) {
    for (const float scale : steps) {
        sequence.Append(Tweens::Scale(node, scale, stepSeconds));
    }
}

void ShowFlyExperience(const NodeOprations::NodePtr& node) {
    // A cell without an object still gets its text, at the position stored in the node.
    const plat::Vector3 from = node->nodeObj() ? node->nodeObj()->position() : node->pos;
    TipUIManagerCtrl::instance().ShowFlyText(from, "+" + std::to_string(DaubExperience()) + "XP");
}

// The collected icon's way off the cell: to the HUD's bank box for coins and diamonds (while the HUD has
// one), else a rise and a fade.
void AppendIconLeave(plat::anim::Sequence& sequence, const NodeOprations::NodePtr& node,
                     const plat::Ref<plat::Node>& icon, const plat::Ref<plat::ui::Image>& image) {
    HudHooks& hud = RoundHooks::hud();
    const plat::Ref<plat::Node> hudObject =
        FliesToBank(node->itemType) ? hud.instance() : plat::Ref<plat::Node>();
    const plat::Ref<plat::Node> box = hudObject ? hud.topbarBoxTran() : plat::Ref<plat::Node>();
    if (box) {
        const plat::Ref<plat::Node> cellObject = node->nodeObj();
        // Done as a step of the sequence, not while building it, so the icon stays in its cell for
        // the grow and settle steps before it moves under the HUD.
        sequence.AppendCallback([icon, hudObject] { icon->SetParent(hudObject, true); });
        sequence.Append(Tweens::Move(icon, box->position(), NodeOprations::kIconLeaveSeconds));
        // The icon goes back under its cell because the closing step in ShowNodeSelectAnimation
        // sets its local position to zero, which means the cell's origin only with the cell as
        // parent.
        sequence.AppendCallback([icon, box, cellObject] {
            AnimationExtent::OrderPlay(box->GetComponent<plat::anim::Animation>());
            icon->SetActive(false);
            if (cellObject) {
                icon->SetParent(cellObject, true);
            }
        });
        return;
    }
    sequence.Append(
        Tweens::LocalMove(icon, kIconRisen, NodeOprations::kIconLeaveSeconds)->SetEase(Ease::OutCubic));
    if (image) {
        sequence.Append(
            Tweens::Color(image, ProjectConstValue::transparency, NodeOprations::kIconFadeSeconds));
    } else {
        // Takes the place of the fade, so an icon without an image still waits before the closing
        // steps. Its whole run is 0.3 + 0.2 + 0.5 + 0.5 + 0.1 = 1.6 seconds.
        sequence.AppendInterval(NodeOprations::kIconFadeSeconds);
    }
}

} // namespace

void NodeOprations::InitNode(const NodePtr& /*node*/) {}

void NodeOprations::DoNodeSelectRight(const NodePtr& node, int type, bool isShowAction, bool isReward,
                                      bool isAnimaton) {
    if (!node) {
        return;
    }
    MessageManger::SendMessage(ProjectMessage::OnSelectRightNumber, DaubedCell{node, type});
    // Must come before ShowSelectAction, which would otherwise still draw the cell as undaubed.
    node->selectState = NodeSelectState::SelectedRight;
    if (isShowAction) {
        ShowSelectAction(node, true);
    }
    // Reward and animation are independent: with isReward off and isAnimaton on, the experience
    // text rises though nothing is booked.
    if (isReward) {
        DoNodeSelectReward(node);
    }
    if (isAnimaton) {
        ShowNodeSelectAnimation(node);
    }
    // The sound follows isShowAction, not isAnimaton.
    if (isShowAction) {
        PlayNodeSelelctSound(node);
    }
}

void NodeOprations::DoNodeSelectError(const NodePtr& node, bool /*isShowAction*/, bool /*isAnimaton*/) {
    if (!node) {
        return;
    }
    if (const plat::Ref<plat::Node> cell = node->nodeObj()) {
        // Tweens already on the cell are killed first, since the shake drives the same scale as
        // the daub's pop. The last step is 1.0, so the cell ends at its normal size.
        Tweens::Kill(cell);
        const auto shake = Tweens::CreateSequence();
        AppendPop(*shake, cell, {1.1F, 0.9F, 1.0F}, kPopStepSeconds);
        shake->SetLink(cell);
    }
    KXCommonFunction::PlaySound(SoundType::daub_wrong);
}

void NodeOprations::ShowSelectAction(const NodePtr& node, bool animation) {
    if (!node) {
        return;
    }
    // Any state other than UnSelected gets the daubed look, SelectedError and WaitSelect included.
    const bool daubed = node->selectState != NodeSelectState::UnSelected;
    if (node->numberText) {
        // The parsed colour is used without a test, so textHexColor has to stay a valid hex
        // colour.
        node->numberText->SetColor(daubed ? plat::Color::white() : *plat::Color::FromHex(textHexColor));
        node->numberText->SetOutline(daubed);
    }
    if (node->seleced) {
        node->seleced->SetActive(daubed);
    }
    if (!daubed) {
        return;
    }
    node->ShowNumberTip(false, false);
    const plat::Ref<plat::Node> cell = node->nodeObj();
    if (!animation || !cell || !node->seleced) {
        return;
    }
    const plat::Ref<plat::Node> mark = node->seleced;
    // The mark is already active, so it is scaled to 0 here to stay unseen during the cell's three
    // pop steps. It starts to grow after 0.3 seconds and is full at 0.8.
    mark->SetLocalScale(kMarkHidden);
    const auto pop = Tweens::CreateSequence();
    AppendPop(*pop, cell, {0.9F, 1.1F, 1.0F}, kPopStepSeconds);
    pop->Append(Tweens::Scale(mark, 1.0F, kMarkGrowSeconds)->SetEase(Ease::OutBack));
    pop->SetLink(cell);
}

void NodeOprations::DoNodeSelectReward(const NodePtr& node) {
    if (!node) {
        return;
    }
    // Experience is booked for a cell without an item too; the item steps come after the None
    // test.
    KXDataManager::AddNowRounderReward(ItemType::Xp, DaubExperience());
    const ItemType item = node->itemType;
    if (item == ItemType::None) {
        return;
    }
    KXDataManager::AddNowRounderReward(item, 1);
    if (item == ItemType::BingoTool) {
        if (const plat::Ref<BingoPanelCtrl> card = node->panel()) {
            card->SetPanelSate(PanelSate::BingoRight);
        }
    } else if (FliesToBank(item)) {
        // The bank growth comes on top of the one unit booked above: a CoinTool adds 1 CoinTool to
        // the round's rewards and 100 to the bank under the type ExchangeToolType gives.
        KXPlayerDataManager::ChangeBreakEggSave(KXCommonFunction::ExchangeToolType(item),
                                                item == ItemType::CoinTool ? kCoinToolBank : kDiamondToolBank,
                                                true);
    }
}

void NodeOprations::ShowNodeSelectAnimation(const NodePtr& node) {
    if (!node) {
        return;
    }
    const ItemType item = node->itemType;
    const plat::Ref<plat::Node> icon = node->typeIcon;
    const plat::Ref<plat::Node> cell = node->nodeObj();
    // An item whose icon or cell object is absent also takes this way out, so the tool tip and the
    // bus messages at the end of the sequence are not sent for it.
    if (item == ItemType::None || !icon || !cell) {
        ShowFlyExperience(node);
        return;
    }
    const plat::Ref<plat::ui::Image> image = IconImage(icon);
    icon->SetAsLastSibling();
    const auto sequence = Tweens::CreateSequence();
    sequence->Append(Tweens::Scale(icon, 1.2F, kIconGrowSeconds));
    sequence->Append(Tweens::Scale(icon, 1.0F, kIconSettleSeconds));
    if (image) {
        sequence->Join(Tweens::Color(image, plat::Color::white(), kIconGrowSeconds + kIconSettleSeconds));
    }
    // The callback takes no time of its own, so the effect rises while the icon leaves the cell.
    if (HasEffect(item)) {
        sequence->AppendCallback([node] { ShowEffect(node); });
    }
    AppendIconLeave(*sequence, node, icon, image);
    sequence->AppendInterval(kIconPauseSeconds);
    // Puts the icon back to its resting place, hidden, after either way of leaving.
    sequence->AppendCallback([icon] {
        icon->SetLocalPosition(plat::Vector3::zero());
        icon->SetActive(false);
    });
    // The lambda holds the node, so the cell's data stays alive until the sequence lets go of it.
    // The item is the one read at the start, even if the node's itemType changes meanwhile.
    sequence->AppendCallback([node, item] {
        if (item == ItemType::DoubleAllWin || item == ItemType::DoubleXp) {
            RoundHooks::hud().ShowUseToolsTip(item);
        } else if (item == ItemType::BingoTool) {
            MessageManger::SendMessage(ProjectMessage::OnPanelStateChange, node->panel());
        } else if (item == ItemType::RapidyPower) {
            MessageManger::SendMessage(ProjectMessage::OnPlayerUseToolsWork, ItemType::RapidyPower);
        }
        ShowFlyExperience(node);
    });
    sequence->SetLink(cell);
}

void NodeOprations::ShowEffect(const NodePtr& node, const Callback& callback) {
    const plat::Ref<plat::Node> cell = node ? node->nodeObj() : plat::Ref<plat::Node>();
    const plat::Ref<plat::Node> effect =
        cell ? KXCommonFunction::LoadToolsAniPrefab(node->itemType) : plat::Ref<plat::Node>();
    // A null node, a cell without an object and an item without a prefab all end here. When an
    // effect does play, the callback is not called.
    if (!effect) {
        if (callback) {
            callback();
        }
        return;
    }
    effect->SetParent(cell, false);
    effect->SetLocalPosition(plat::Vector3::zero());
    effect->SetLocalScale(kEffectScale);
    effect->SetActive(true);
    const auto rise = Tweens::CreateSequence();
    rise->Append(Tweens::LocalMoveY(effect, kIconRiseHeight, kEffectRiseSeconds));
    // The rise ends at 0.5 seconds and the effect is destroyed at 1.0, so it stands at the top for
    // half a second.
    rise->InsertCallback(kEffectLifeSeconds, [effect] { plat::World::Instance().Destroy(effect); });
    // Linked to the effect itself, which is a child of the cell and goes when the cell is
    // destroyed.
    rise->SetLink(effect);
}

void NodeOprations::PlayNodeSelelctSound(const NodePtr& node) {
    if (!node) {
        return;
    }
    switch (node->itemType) {
    case ItemType::None:
        KXCommonFunction::PlaySound(SoundType::daub);
        break;
    case ItemType::Box:
        KXCommonFunction::PlaySound(SoundType::daub_chest);
        break;
    case ItemType::CoinTool:
        KXCommonFunction::PlaySound(SoundType::daub_coin);
        break;
    default:
        KXCommonFunction::PlaySound(SoundType::daub_powerup);
        break;
    }
}

void NodeOprations::DoCreateItemTypeIcon(const NodePtr& node) {
    if (!node || !node->nodeObj()) {
        return;
    }
    // Tested before the template holder, so an item without a picture is passed over silently,
    // while a missing template leaves a warning in the log.
    const plat::Ref<plat::Sprite> sprite = KXCommonFunction::LoadSpriteByType(node->itemType);
    if (!sprite) {
        return;
    }
    const plat::Ref<GameMainPrefabsCtrl> holder = GameMainPrefabsCtrl::instance();
    if (!holder || !holder->typeIconPrefab()) {
        Util::LogWarning("NodeOprations.DoCreateItemTypeIcon: the round screen has no item icon template");
        return;
    }
    const plat::Ref<plat::Node> cell = node->nodeObj();
    // The icon starts under the temporary parent at the cell's position and joins the cell only
    // once its drop is over.
    const plat::Ref<plat::Node> icon = ProjectCommonFunction::CreateObj(
        holder->typeIconPrefab(), holder->tempObjParent(), cell->position(), true);
    node->typeIcon = icon;
    const plat::Ref<plat::ui::Image> image = IconImage(icon);
    // With no image to drop or tint, the icon goes straight into the cell.
    if (!image) {
        icon->SetParent(cell, true);
        icon->SetSiblingIndex(1);
        return;
    }
    image->SetSprite(sprite);
    image->SetNativeSize();
    const plat::Ref<plat::Node> imageNode = image->node();
    // Only the inner image is raised, by 100; the icon itself stays on the cell's position. After
    // a wait of 0.5 seconds and a drop of 0.5 the image is back at zero, and the icon can change
    // parent.
    imageNode->SetLocalPosition(kIconRisen);
    const auto drop = Tweens::CreateSequence();
    drop->AppendInterval(kNewIconWaitSeconds);
    drop->Append(Tweens::LocalMove(imageNode, plat::Vector3::zero(), kNewIconDropSeconds));
    drop->Join(Tweens::Color(image, KXConst::iconUnActiveColor, kNewIconDropSeconds));
    drop->AppendCallback([icon, cell] {
        icon->SetParent(cell, true);
        // The same child index as in the branch without an image, so the icon's place among the
        // cell's children does not depend on the way it came.
        icon->SetSiblingIndex(1);
    });
    drop->SetLink(icon);
}

void NodeOprations::ShowMissd(const NodePtr& node, bool isShow) {
    if (!node) {
        return;
    }
    // Showing goes through the node's own method, while hiding just switches the mark off, and
    // only if there is one.
    if (isShow) {
        node->ShowMissed(true);
    } else if (node->missedIcon) {
        node->missedIcon->SetActive(false);
    }
}

void NodeOprations::ShowMissd(std::span<const NodePtr> nodes, bool isShow) {
    for (const NodePtr& node : nodes) {
        // Null entries in the list are skipped by the single-cell version.
        ShowMissd(node, isShow);
    }
}

} // namespace bingo
