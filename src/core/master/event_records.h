#pragma once

#include "core/master/venue_records.h"

// The master data of what is shown in a venue.

namespace selvik {

struct PromotionalVideo;

/// The base of the three kinds of content that a ticket can name.
template <class T>
struct EventRecord : VenueRecord<T> {
    /// The first with that code, or nothing.
    static RecordPtr<T> FindByContentCode(int code) { return Record<T>::FindBy(&T::contentCode, code); }

    void Read(TableRow& row) { row.Read(contentCode, this->sceneId, setListGroupCode); }
    bool HasSetListGroupCode() const { return setListGroupCode.has_value(); }

    int contentCode = 0;
    std::optional<int> setListGroupCode;
};

struct Greeting : EventRecord<Greeting> {};

struct Talk : EventRecord<Talk> {};

struct Live : EventRecord<Live> {
    const RecordList<PromotionalVideo>& PromotionalVideos() const;

private:
    ChildRecords<PromotionalVideo> promotionalVideos;
};

struct PromotionalVideo : Record<PromotionalVideo> {
    void Read(TableRow& row) { row.Read(liveId, fileName); }
    RecordPtr<selvik::Live> Live() const { return live.Get(liveId); }

    int liveId = 0;
    /// For `CoreShareAssetLoader::GetVideoURL`.
    std::string fileName;

private:
    ParentRecord<selvik::Live> live;
};

/// One entry of a set list.
struct SetList : Record<SetList> {
    void Read(TableRow& row) { row.Read(setListGroupCode, playableDataName, next); }
    bool HasNext() const { return next > 0; }

    int setListGroupCode = 0;
    /// Names its `PlayableInfo` in `PathDefine::ScriptableObjectsTimeline`.
    std::string playableDataName;
    /// The id of the entry that follows.
    int next = 0;
};

struct ExternalSounds : Record<ExternalSounds> {
    void Read(TableRow& row) { row.Read(type, fileName); }

    /// An `ExternalSoundType`.
    int type = 0;
    /// Names the clip in `PathDefine::ExternalSounds`.
    std::string fileName;
};

/// A free sample live, which plays without a room.
struct WelcomeLive : VenueRecord<WelcomeLive> {
    void Read(TableRow& row) {
        row.Read(sceneId, title, coverImageUrl, timelineFilePath, AvatarCostumeIds, AvatarPropIds);
    }

    std::string title;
    std::string coverImageUrl;
    std::string timelineFilePath;
    std::vector<int> AvatarCostumeIds;
    std::vector<int> AvatarPropIds;
};

/// A sample live as the common catalog lists it, before any title is downloaded. It shares its id with a `WelcomeLive`.
struct WelcomeLiveOutgame : Record<WelcomeLiveOutgame> {
    void Read(TableRow& row) { row.Read(ip, title, coverImageUrl); }

    /// The content title that it plays from.
    std::string ip;
    std::string title;
    std::string coverImageUrl;
    /// Not a column.
    mutable bool IsWatched = false;
};

}  // namespace selvik
