/*
 * Names the folders inside a title's content and joins them to the title's folder. The folder
 * names are relative, so the same constant serves each title: only the first component of the
 * finished path differs. The extension constant includes its dot, and code that compares against
 * it has to pass the dot too.
 */
#pragma once

#include <string>

/// The folders of a title's content, seen from the title's own folder.
namespace selvik::PathDefine {

// The folder names here have no slash at either end. ResourcePathRoot puts in the one after the
// title, and a caller that goes on to a file adds its own.
inline const std::string DataTSV = "Data/TSV";
inline const std::string TemplatesAvatarCostumes = "Prefabs/AvatarCostumes";
inline const std::string TemplatesAvatarFaces = "Prefabs/AvatarFaces";
inline const std::string TemplatesAvatarProps = "Prefabs/AvatarProps";
inline const std::string TemplatesSceneProps = "Prefabs/SceneProps";
inline const std::string TemplatesPhysicProps = "Prefabs/PhysicProps";
inline const std::string ScriptableObjectsCameraParams = "ScriptableObjects/CameraParams";
inline const std::string ScriptableObjectsShaderVariantCollections = "ScriptableObjects/ShaderVariantCollections";
inline const std::string ScriptableObjectsJointAvatar = "ScriptableObjects/JointAvatar";
inline const std::string ScriptableObjectsTimeline = "ScriptableObjects/Timeline";
inline const std::string ScriptableObjectsLiveUI = "ScriptableObjects/LiveUI";
inline const std::string ScriptableObjectsConnectionSettings = "ScriptableObjects/ConnectionSettings";
inline const std::string ScriptableObjectsGreetingParams = "ScriptableObjects/GreetingParams";
inline const std::string ExternalSounds = "ExternalSounds";
inline const std::string Spectrum = "Spectrum";
inline const std::string Videos = "Videos";
inline const std::string Scenes = "Scenes";
inline const std::string KeyMaterial = "GitHash";

/// Files with this extension are stored as they are, not as bundles.
inline const std::string MP4 = ".mp4";

// `title` is in its folder form.
inline std::string ResourcePathRoot(const std::string& title) { return title + "/"; }
// With "Corvi" and DataTSV this gives "Corvi/" and then "Corvi/Data/TSV". The title is used as
// given, so a lower-case one yields a different path.
inline std::string ResourcePath(const std::string& title, const std::string& subPath) {
    return ResourcePathRoot(title) + subPath;
}

}  // namespace selvik::PathDefine
