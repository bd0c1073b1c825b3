#pragma once

#include <vector>

#include "platform/scene/component.h"
#include "realtime/crowd/audience_manager.h"
#include "service/events/audience.h"

namespace selvik {

/// Gives the venue's named seats the members of the same live who are nearest the fan in the audience list, with
/// their icons, fetched one after another. Its fetches end with it.
class AudienceDataDownloader final : public Component, public IDownloader {
public:
    /// How many times the list is asked for before the crowd stays anonymous.
    static constexpr int ATTEMPTS = 3;

    void Download(int downloadCount, Found callback) override;

    /// The positions in `size` members of up to `count` others, nearest `index` first taken, in ascending order.
    /// `index` is -1 when the fan is not in the list.
    static std::vector<int> AroundUser(int index, int size, int count);

private:
    void OnList(const std::vector<Audience>& audiences, int downloadCount);
    Routine DownloadIcons(std::vector<Audience> members);

    Found cacheCallback;
};

}  // namespace selvik
