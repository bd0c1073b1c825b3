/*
 * Checks how the start-up document becomes a server status, and how a document that is broken or
 * late becomes a failure. Maintenance is weighed before the required version, and absent members
 * count as no obstacle.
 */
#include <gmock/gmock.h>

#include "service/status/system_repository.h"
#include "support/service_test.h"
#include "support/stream_record.h"

namespace selvik {
namespace {

using ServerStatusThread = ServiceTest;

auto Status() { return SystemRepository().GetServerStatus(); }

TEST_F(ServerStatusThread, MaintenanceComesBeforeTheVersionAndMissingMembersBlockNothing) {
    using enum ServerStatus;
    // Versions compare number by number: 1.10.0 asks for an update although as text it would sort
    // before 1.3.0, and a required version equal to the app's own does not.
    const std::pair<const char*, ServerStatus> rows[] = {
        {"1.3.1", NeedAppUpdate}, {"1.10.0", NeedAppUpdate}, {"1.3.0", Normal}, {"1.2.9", Normal}, {"1.3", Normal}};
    for (const auto& [required, status] : rows) {
        server.RequireVersion(required);
        EXPECT_EQ(Await(Status().SubscribeOnWorker()).GetServerStatus(), status) << required;
    }

    server.RequireVersion("9.0.0");
    server.SetMaintenance("点検中");
    EXPECT_EQ(Await(Status()).GetServerStatus(), UnderMaintenance);

    // The second document demands 9.0.0 for ios only, which must not block this client.
    for (const char* document : {"{}", R"({"maintenance": null, "version_check": {"ios": {"version": "9.0.0"}}})"}) {
        server.Malform("/startup", "", document);
        EXPECT_EQ(Await(Status()).GetServerStatus(), Normal) << document;
    }
}

TEST_F(ServerStatusThread, ADocumentThatIsNotThereInTenSecondsIsAFailedFetch) {
    server.Fail("/startup", 503);
    EXPECT_FALSE(FailureOf(Status()).HasMessageForUser());
    for (const char* document : {"<html>", "", "[]"}) {
        server.Malform("/startup", "", document);
        EXPECT_EQ(FailureOf(Status()).HttpStatusCode, -1) << document;
    }

    server.Stall("/startup");
    const StreamRecord fetch(Status());
    // 9.9 s is still inside the limit; the next 0.2 s make 10.1 s and cross it.
    StepSeconds(9.9);
    EXPECT_FALSE(fetch.hasEnded);
    StepSeconds(0.2);
    EXPECT_THAT(fetch.text, testing::StartsWith("error: Service error"));
}

}  // namespace
}  // namespace selvik
