/*
 * Gives records their lists of children and the paths of their models. A list holds the children
 * whose key column equals the parent's own id, and the parent keeps it from the first call on. So
 * the child table must be loaded before anyone asks, or the parent remembers an empty list. The
 * bodies stand here because they need the child types complete, while the venue header only
 * declares them.
 */
#include "core/content/path_define.h"
#include "core/master/avatar_records.h"
#include "core/master/event_records.h"
#include "platform/text/unicode.h"

namespace selvik {

const RecordList<AvatarPoint>& Scene::AvatarPoints() const { return avatarPoints.Get(&AvatarPoint::sceneId, id); }
// `sceneId` belongs to the base `VenueRecord<Greeting>`; the pointer to it converts to the `int
// Greeting::*` that `Get` takes.
const RecordList<Greeting>& Scene::Greetings() const { return greetings.Get(&Greeting::sceneId, id); }
const RecordList<Live>& Scene::Lives() const { return lives.Get(&Live::sceneId, id); }
const RecordList<LiveShare::PhysicProp>& Scene::PhysicProps() const {
    return physicProps.Get(&LiveShare::PhysicProp::sceneId, id);
}
const RecordList<SceneProp>& Scene::SceneProps() const { return sceneProps.Get(&SceneProp::sceneId, id); }
const RecordList<SeatGroup>& Scene::SeatGroups() const { return seatGroups.Get(&SeatGroup::sceneId, id); }
const RecordList<Talk>& Scene::Talks() const { return talks.Get(&Talk::sceneId, id); }
const RecordList<WelcomeLive>& Scene::WelcomeLives() const { return welcomeLives.Get(&WelcomeLive::sceneId, id); }
const RecordList<Seat>& SeatGroup::Seats() const { return seats.Get(&Seat::seatGroupId, id); }
const RecordList<PromotionalVideo>& Live::PromotionalVideos() const {
    return promotionalVideos.Get(&PromotionalVideo::liveId, id);
}
const RecordList<AvatarCostume>& Avatar::AvatarCostumes() const {
    return avatarCostumes.Get(&AvatarCostume::avatarId, id);
}
const RecordList<AvatarProp>& Avatar::AvatarProps() const { return avatarProps.Get(&AvatarProp::avatarId, id); }

// Only the file name is lowered, and the folder keeps its case: "RedChair" ends the path as
// "redchair".
std::string SceneProp::ModelPath() const { return PathDefine::TemplatesSceneProps + "/" + Unicode::ToLower(fileName); }

std::string LiveShare::PhysicProp::ModelPath() const {
    return Unicode::ToLower(PathDefine::TemplatesPhysicProps + "/" + fileName);
}

std::string AvatarCostume::ModelPath() const {
    return PathDefine::TemplatesAvatarCostumes + "/" + Unicode::ToLower(fileName);
}

std::string AvatarProp::GetModelPath() const {
    return PathDefine::TemplatesAvatarProps + "/" + Unicode::ToLower(fileName);
}

}  // namespace selvik
