/*
 * Checks the device features that do not depend on the desktop: the filter on addresses to open,
 * scheduled local notifications, and the facts read from system files. FakeDevice records what
 * gets through, and a temporary folder stands in for the root of the file system.
 */
#include <gmock/gmock.h>

#include "platform/base/clock.h"
#include "platform/base/files.h"
#include "platform/device/local_notifications.h"
#include "platform/device/system_info.h"
#include "platform/scene/frame.h"
#include "support/fake_device.h"
#include "support/frames.h"
#include "support/temp_folder.h"

namespace selvik {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;

TEST(Device, OpensOnlyWebMailAndStoreAddresses) {
    // Schemes match in any letter case, and spaces and non-ASCII letters pass. The comparison with
    // openedUrls shows that accepted addresses arrive unchanged and in order.
    const std::vector<std::string> allowed = {"http://a.example", "HTTPS://a.example/規約?a=b c",
                                              "mailto:a@b.example?body=%0A", "market://details?id=a"};
    for (const auto& url : allowed) EXPECT_TRUE(Device::Current().OpenUrl(url)) << url;
    for (const auto& url : {""s, "file:///etc/passwd"s, "/bin/sh"s, "--help"s, "javascript:a()"s, "smb://a"s,
                            " http://a"s, "http:a.desktop"s, "httpx://a"s, "http://a\nb"s, "http://a\0b"s})
        EXPECT_FALSE(Device::Current().OpenUrl(url)) << url;
    EXPECT_EQ(FakeDevice::Current().openedUrls, allowed);
}

TEST(LocalNotifications, ComeOnceByRealTimeEvenInTheBackgroundUnlessCancelled) {
    const auto& shown = FakeDevice::Current().notifications;
    const Notification first{"first", "a"}, second{"second", "b"};
    StepFrames();
    // Due at once, but cancelled before a frame could show it.
    LocalNotifications::Schedule({"cancelled"}, 0);
    LocalNotifications::CancelAll();
    // Scheduled before the first one though due later, so the order shown must follow the due
    // time.
    LocalNotifications::Schedule(second, 300);
    LocalNotifications::Schedule(first, 0);
    Frame::SetPaused(true);

    // One second short of 300. The next advance reaches it exactly, and two further frames show
    // that it comes only once.
    Clock::Advance(299);
    StepFrames();
    EXPECT_THAT(shown, ElementsAre(first));
    Clock::Advance(1);
    StepFrames(2);
    EXPECT_THAT(shown, ElementsAre(first, second));
}

TEST(SystemInfo, ReadsWhatTheMachineTellsAndOwnsUpToTheRest) {
    const TempFolder root;
    // The "model" line comes before "model name", so matching by prefix would give 85. The speed
    // is cut to whole megahertz: 2499.998 becomes 2499.
    WriteFileAtomically(root / "proc/cpuinfo", "model\t\t: 85\nmodel name\t: Fast CPU @ 3GHz\ncpu MHz\t\t: 2499.998\n");
    // 4294967296 is 2^32, too large for 32 bits; divided by 1024 it gives 4194304 megabytes.
    WriteFileAtomically(root / "proc/meminfo", "MemTotal:     4294967296 kB\n");
    WriteFileAtomically(root / "etc/os-release", "NAME=x\nPRETTY_NAME=\"Some Linux 12 (twelve)\"\n");
    const auto info = SystemInfo::Read(root.Path());
    EXPECT_EQ(info.processorType, "Fast CPU @ 3GHz");
    EXPECT_EQ(info.processorMegahertz, 2499);
    EXPECT_EQ(info.memoryMegabytes, 4194304);
    EXPECT_EQ(info.operatingSystem, "Some Linux 12 (twelve)");
    EXPECT_EQ(info.deviceModel, "unknown");

    // This file counts in kilohertz and, once present, wins over the speed in cpuinfo: 4200000
    // becomes 4200.
    WriteFileAtomically(root / "sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq", "4200000\n");
    EXPECT_EQ(SystemInfo::Read(root.Path()).processorMegahertz, 4200);
    EXPECT_GT(SystemInfo::Current().memoryMegabytes, 0);
}

}  // namespace
}  // namespace selvik
