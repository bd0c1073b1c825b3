#pragma once

#include <string>
#include <vector>

#include "api/models/point_history.h"
#include "platform/scene/template.h"
#include "platform/streams/subject.h"
#include "platform/ui/label.h"
#include "platform/ui/widgets/recycling_list.h"
#include "shell/main/base_page.h"
#include "shell/settings/setting_repository.h"

namespace selvik {

/// A row of a list view with its data, and its height once a row view has been filled with it.
template <class T>
struct CellViewData {
    T CellData;
    float CellSize = 200;
};

/// One line of the coin history: when, what, and how many coins.
class CoinHistoryListItem final : public Component {
public:
    /// Also stores the row's height in `data`.
    void SetData(CellViewData<api::SelvikPointHistory>& data);

private:
    Ref<Label> dateText;
    Ref<Label> descriptionText;
    Ref<Label> valueText;
    Ref<Box> root;

    SELVIK_FIELDS(CoinHistoryListItem, Component, dateText, descriptionText, valueText, root)
};

/// The coin history as a list that asks for more when it is scrolled to its end.
class CoinHistoryPage final : public BasePage {
public:
    static constexpr double COVER_HIDE_SECONDS = 0.4;

    void Initialize();
    /// Shows every item loaded so far, and keeps the row that was last in view at the bottom edge.
    void UpdateHistoryList(const std::vector<api::SelvikPointHistory>& items);
    /// Lets the next scroll to the end ask again, once a fetch has ended whichever way.
    void EndLoadingNewCell() { isLoadingNewCell = false; }
    /// After a failed page the list must leave its end before reaching it asks again: what is left of the scroll that
    /// reached it, a fling coming to rest against the end, is not the next scroll.
    void WaitForScrollBack() { waitsForScrollBack = true; }
    Observable<> OnScrolledLastCell() const { return onScrolledLastCell; }

    RecyclingList& List() const { return *list; }

private:
    void FillRow(int index);
    void OnScrolled(float position);
    Routine HideCover();

    Ref<RecyclingList> list;
    std::shared_ptr<Template> coinHistoryItemTemplate;
    Ref<SceneObject> coverImage;
    Ref<SceneObject> defaultText;

    std::vector<CellViewData<api::SelvikPointHistory>> cellDatas;
    bool isLoadingNewCell = false;
    bool waitsForScrollBack = false;
    bool isCoverHiding = false;
    int previousLastIndex = -1;
    Subject<> onScrolledLastCell;

    SELVIK_FIELDS(CoinHistoryPage, Component, list, coinHistoryItemTemplate, coverImage, defaultText)
};

/// Loads the coin history page by page: the first when the page opens, the next at each scroll to the end.
class CoinHistoryPagePresenter final : public BasePagePresenter {
public:
    std::string ViewPath() const override { return "Page/CoinHistoryPage"; }
    PageInfo Info() const override {
        return {.Title = "COIN履歴", .IsNavigationBarEnabled = true, .IsFooterEnabled = true};
    }
    Routine Init(Ref<BasePage> page, IParam param) override;

private:
    void GetCoinHistory();
    void updateCoinHistoryList(const SelvikPointHistoryList& page);

    Ref<CoinHistoryPage> view;
    std::vector<api::SelvikPointHistory> historyList;
    std::string nextPageToken;
    const std::shared_ptr<ISettingRepository> settingRepository = std::make_shared<SettingRepository>();
    GetCoinHistorysUseCase getCoinHistorys{settingRepository};
};

}  // namespace selvik
