#pragma once
// PopupChooseBeats: the chooser of the Clicker game, opened from the home screen. One button
// per collection, in the table's row order; the player picks one to five, a few carry a video
// mark and are picked only after a rewarded video, and the confirm starts the game. The
// state of each button lives in the visibility of its parts "selected" and "ads"; clicks and
// the confirm act on what is shown.

#include <cstdint>

#include "framework/data/OrderedMap.h"
#include "framework/ui/BaseUI.h"

namespace engine {
class Button;
}

class PopupChooseBeats : public BeatFramework::BaseUI {
public:
    /// The button of every collection, in the collection map's order.
    BeatFramework::OrderedMap<int32_t, engine::Ref<engine::Button>> dictButtonBeats;
    /// "bt_confirm", clickable exactly while at least one collection is picked.
    engine::Button* bt_confirm = nullptr;

    /// The number of picked collections.
    int CntBeatSelected() const { return _cntBeat; }
    /// Sets the count and makes "bt_confirm" clickable exactly when it is above 0.
    void SetCntBeatSelected(int value);

    /// Finds "bt_confirm" and "containBeats" and builds the buttons, with 5 to 7 video marks.
    void GetAllComponents() override;
    /// "bt_close" and "bt_confirm".
    void SetUIEvents() override;
    /// Each show: nothing picked (the video marks stay as they are).
    void OnEnable() override;
    /// The click on the button of collection `_id`: the limit of five, the video, the pick.
    void OnClickBeat(int _id);

private:
    void BuildButtons(engine::Transform* containBeats);
    void Confirm();
    int _cntBeat = 0;
};
