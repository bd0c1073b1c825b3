/*
 * Holds the scene names in one place, so that controllers return a shared constant from SceneName
 * instead of repeating the string.
 */
#pragma once

namespace selvik::MobileSceneDefine::Name {

constexpr char Splash[] = "Splash";
constexpr char UserMain[] = "UserMain";
constexpr char UserLogin[] = "UserLogin";
constexpr char RegistrySelect[] = "RegistrySelect";
constexpr char AccountCreate[] = "AccountCreate";
constexpr char PasswordReset[] = "PasswordReset";
constexpr char StreamingScene[] = "StreamingScene";
constexpr char Agreement[] = "Agreement";

}  // namespace selvik::MobileSceneDefine::Name
