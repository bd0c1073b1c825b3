#pragma once

#include <string>

// The developer option pages of the live client, which the debug options panel shows and edits. Each is a plain object
// with one shared instance; most values live in the preference store under keys of their own, so they last until
// logout clears the store.

namespace selvik {

/// Stored values for asset access, which nothing in the app reads yet.
class SROptionAccessToken final {
public:
    static constexpr char ASSET_DOWNLOAD_CATEGORY[] = "Asset Download";
    static constexpr char ASSETS_TOKEN_KEY[] = "prefs_assets_token";
    static constexpr char OVERWRITE_BRANCH_KEY[] = "prefs_overwrite_branch";

    static SROptionAccessToken& Instance();

    std::string AssetsToken() const;
    void SetAssetsToken(const std::string& value);
    std::string OverwirteBranch() const;
    void SetOverwirteBranch(const std::string& value);
};

class SROptionOther final {
public:
    static constexpr char OTHER_CATEGORY[] = "その他";

    static SROptionOther& Instance();

    /// The switch that gates every log line of the app.
    bool OutputLog() const;
    void SetOutputLog(bool value);
};

/// What the viewing-method scene enters a room with.
class SROptionRealTimeServer final {
public:
    static constexpr char REALTIME_SERVER_CATEGORY[] = "ZRK接続";
    static constexpr char SERVER_PROTOCOL[] = "Server Connect Protocol";
    static constexpr char TALK[] = "talk";
    static constexpr char LOCAL_PLAYER_ID_KEY[] = "prefs_local_player_id";
    static constexpr char IP_NAME_KEY[] = "prefs_ip";
    static constexpr char CONTENT_CODE_KEY[] = "prefs_player_content_code";
    static constexpr int DEFAULT_LOCAL_PLAYER_ID = 1050;
    static constexpr int DEFAULT_CONTENT_CODE = 1;

    static SROptionRealTimeServer& Instance();

    /// Always empty: the local server's address is stored but never read back.
    std::string RealTimeServerAddress() const;
    void SetRealTimeServerAddress(const std::string& value);
    int LocalPlayerID() const;
    void SetLocalPlayerID(int value);
    /// The content title to download. Empty stands for the installed one.
    std::string IpName() const;
    /// The title names a folder, so anything but one plain path component is refused with false and not stored.
    bool SetIpName(const std::string& value);
    int ContentCode() const;
    void SetContentCode(int value);

    /// Goes to the viewing-method scene, and puts the panel away.
    void MoveToViewingMethodScene();
};

/// A test login, which no operation of the app signs in with.
class SROptionOsmarindLogin final {
public:
    static constexpr char CATEGORY[] = "Osmarind Login";
    static constexpr char LOGIN_ID_KEY[] = "prefs_osmarind_login_id";
    static constexpr char LOGIN_PASS_KEY[] = "prefs_osmarind_login_pass";

    static SROptionOsmarindLogin& Instance();

    /// While nothing is stored, the `testLoginId` and `testLoginPassword` settings.
    std::string OsmarindLoginId() const;
    void SetOsmarindLoginId(const std::string& value);
    std::string OsmarindLoginPass() const;
    void SetOsmarindLoginPass(const std::string& value);
};

/// Load for a one-to-one talk room, and a look at memory.
class SRPerformanceTest final {
public:
    static constexpr char PERFORMANCE_TEST_CATEGORY[] = "Performance Test";
    static constexpr char PERSONAL_TALK_STRESS_TEST[] = "個別トーク会ストレステスト";
    static constexpr char NOT_IN_TALK_ROOM[] = "個別トーク会のルームに入室してから実行してください。";
    static constexpr char DUMMY_OBJECT_TEMPLATE[] = "Prefabs/VoiceObject/GreetingVoiceChatMobileObject";

    static SRPerformanceTest& Instance();

    /// Dummy objects to ask for; it lasts for the process.
    int PersonCount = 10;

    /// Asks the service for `PersonCount` more voice objects in the send-off room, one a frame, from the talk room's
    /// own voice object, so that the requests end with it. Outside a talk room it only warns.
    void CreateDummyVoiceChatObject();
    void DumpMemory();
};

/// Puts the five pages into the debug options panel.
void RegisterDevOptionPages();

}  // namespace selvik
