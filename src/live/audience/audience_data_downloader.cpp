/*
 * Picks the audience members listed nearest to the user and hands their nicknames and icons to a
 * callback, one after another. `Download` stores the callback and requests the list, `OnList`
 * finds the user in it and chooses the neighbours, and `DownloadIcons` fetches for them in a
 * routine. Without an event, a list or a second member, the callback is not called.
 */
#include "live/audience/audience_data_downloader.h"

#include <algorithm>

#include "core/download/texture_downloader.h"
#include "core/log/live_debug.h"
#include "core/visit/in_game_option.h"
#include "live/audience/get_audiences_use_case.h"
#include "platform/base/log.h"
#include "platform/render/texture.h"
#include "service/events/event_status.h"
#include "service/wiring/implements_factory.h"

namespace selvik {
namespace {

/// None for a failed fetch, or one that is not an icon (see `TextureDownloader::DownloadIcon`).
Task<std::shared_ptr<Texture>> FetchIcon(std::string url) {
    // A failure becomes a null icon here, so that it does not end the routine for the members that
    // follow.
    try {
        co_return co_await TextureDownloader::DownloadIcon(std::move(url));
    } catch (const std::exception&) {
        co_return nullptr;
    }
}

}  // namespace

void AudienceDataDownloader::Download(int downloadCount, Found callback) {
    cacheCallback = std::move(callback);
    const auto* option = InGameOptionObject::Option();
    // The option knows its status only by the marker interface. A cast of null gives null, so one
    // test below covers a missing visit, a missing status and one of another type.
    const auto* status = option ? dynamic_cast<const EventStatus*>(option->EventStatus.get()) : nullptr;
    if (!status || !status->Event) {
        LiveDebug::LogError("The audience list needs the visit's event");
        return;
    }
    const auto& event = *status->Event;
    const std::optional<int> scheduleId = event.HasSchedule() ? std::optional(event.EventScheduleId()) : std::nullopt;
    ImplementsFactory::Create<IGetAudiencesUseCase>()
        ->Execute({event.Id, scheduleId})
        .Retry(ATTEMPTS)
        .Subscribe([this, downloadCount](const std::vector<Audience>& audiences) { OnList(audiences, downloadCount); },
                   [](const std::exception_ptr& error) {
                       // The crowd keeps its anonymous members.
                       LiveDebug::LogError("The audience list could not be fetched: " + ErrorText(error));
                   })
        .AddTo(*this);
}

// Moves outwards from the user, above and below in turn, and goes on along one side when the other
// runs out. In a list of 10 with a count of 4, a user at 5 gets 3, 4, 6 and 7, and a user at 0
// gets 1, 2, 3 and 4.
std::vector<int> AudienceDataDownloader::AroundUser(int index, int size, int count) {
    std::vector<int> positions;
    int offset = 1;
    for (int i = 0; i < count; ++i) {
        if (i % 2 == 0) {
            if (index + offset < size) {
                positions.push_back(index + offset);
            } else {
                positions.push_back(index - offset);
                ++offset;
            }
        } else if (index - offset >= 0) {
            positions.push_back(index - offset);
            ++offset;
        } else {
            // `index + offset` went to the step before, so this takes the place after it and moves
            // past both.
            positions.push_back(index + offset + 1);
            offset += 2;
        }
    }
    // Whatever the list, never a position outside it, the fan's own, or one twice.
    std::erase_if(positions, [&](int position) { return position < 0 || position >= size || position == index; });
    // `unique` drops only equal neighbours, so the sort has to come first. It also puts the
    // members in list order.
    std::ranges::sort(positions);
    const auto [first, last] = std::ranges::unique(positions);
    positions.erase(first, last);
    return positions;
}

void AudienceDataDownloader::OnList(const std::vector<Audience>& audiences, int downloadCount) {
    // The fan alone in the list has nobody to show.
    if (audiences.size() <= 1) return;
    const int size = static_cast<int>(audiences.size());
    const auto* option = InGameOptionObject::Option();
    const int playerId = option ? option->PlayerID : 0;
    const auto own = std::ranges::find(audiences, playerId, &Audience::PlayerId);
    // A user who is not listed counts as standing just before the first entry, so the choice
    // starts at 0.
    const int index = own == audiences.end() ? -1 : static_cast<int>(own - audiences.begin());
    const int count = std::clamp(downloadCount, 0, size - 1);
    std::vector<Audience> members;
    for (const int position : AroundUser(index, size, count)) members.push_back(audiences[position]);
    StartRoutine(DownloadIcons(std::move(members)));
}

// Holds its own copy of the list, so `member` stays valid across the waits.
Routine AudienceDataDownloader::DownloadIcons(std::vector<Audience> members) {
    for (int i = 0; i < std::ssize(members); ++i) {
        const auto& member = members[i];
        // The next icon waits for this one, so that a full venue never asks for all of them at once.
        std::shared_ptr<Texture> icon;
        if (!member.IconUrl.empty()) icon = co_await FetchIcon(member.IconUrl);
        // The index counts the chosen members, not places in the full list. A member without an
        // icon is reported too, with null.
        if (cacheCallback) cacheCallback(i, member.Nickname, std::move(icon));
    }
}

}  // namespace selvik
