/*
 * Enters the drawing component, then ties the repository and the use case to their interfaces. The
 * use case names the repository's interface, not its class, as what it needs.
 */
#include "live/registry.h"

#include "live/personal_message/message_texture_creator.h"
#include "live/personal_message/personal_message.h"
#include "platform/scene/template.h"
#include "service/wiring/implements_factory.h"

namespace selvik {

void RegisterPersonalMessage() {
    ComponentRegistry::Add<MessageTextureCreator>();
    ImplementsFactory::Add<SpecialServiceRepository, ISpecialServiceRepository>();
    ImplementsFactory::Add<FetchSpecialMessageUseCase, IFetchSpecialMessageUseCase, ISpecialServiceRepository>();
}

}  // namespace selvik
