#pragma once

#include "core/singletons/clearable_singleton.h"
#include "service/wiring/use_case.h"

namespace selvik {

/// What the running voice check has heard. It is dropped at the start of every check and at logout; only whether a
/// check ever succeeded on this device is kept, in the preferences.
class VoiceVolumeCheckResultCache : public ClearableBaseSingleton<VoiceVolumeCheckResultCache> {
public:
    static constexpr char EVER_SUCCEEDED_KEY[] = "VoiceCheckEverSucceeded";

    /// A loud enough level was heard.
    bool voiceVolumeCheckResult = false;
    /// Any level was heard.
    bool voiceInputCheckResult = false;
};

class IVoiceCheckRepository {
public:
    virtual ~IVoiceCheckRepository() = default;

    virtual void SetVoiceVolumeCheckResult(bool value) = 0;
    virtual bool IsSucceededVoiceVolumeCheck() = 0;
    virtual bool IsEverSucceededVoiceVolumeCheck() = 0;
    /// Saves the preferences at once.
    virtual void SaveVoiceVolumeCheck(bool value) = 0;
    virtual void SetCouldInputVoiceResult(bool value) = 0;
    virtual bool CouldInputVoice() = 0;
};

class VoiceCheckRepository final : public IVoiceCheckRepository {
public:
    void SetVoiceVolumeCheckResult(bool value) override;
    bool IsSucceededVoiceVolumeCheck() override;
    bool IsEverSucceededVoiceVolumeCheck() override;
    void SaveVoiceVolumeCheck(bool value) override;
    void SetCouldInputVoiceResult(bool value) override;
    bool CouldInputVoice() override;
};

class IIsCheckEnoughVoiceVolumeUseCase : public IUseCase<float, bool> {};
class IIsSucceededVoiceVolumeCheckUseCase : public IUseCase<Unit, bool> {};
class ISetVoiceVolumeCheckResultUseCase : public IUseCase<bool, void> {};
class ICouldInputVoiceUseCase : public IUseCase<Unit, bool> {};
class ISetCouldInputVoiceResultUseCase : public IUseCase<bool, void> {};
class IIsEverSucceededVoiceVolumeCheckUseCase : public IUseCase<Unit, bool> {};
class ISaveVoiceVolumeCheckResultUseCase : public IUseCase<bool, void> {};

/// Whether a level, the mean of the squared samples, is a voice that a performer would hear.
class IsCheckEnoughVoiceVolumeUseCase final : public IIsCheckEnoughVoiceVolumeUseCase {
public:
    /// A level must be above it; this one itself is too quiet.
    static constexpr float ENOUGH_LEVEL = 0.003f;

    bool Execute(float level) override { return level > ENOUGH_LEVEL; }
};

class IsSucceededVoiceVolumeCheckUseCase final
    : public RepositoryCall<IIsSucceededVoiceVolumeCheckUseCase, IVoiceCheckRepository,
                            &IVoiceCheckRepository::IsSucceededVoiceVolumeCheck> {
    using RepositoryCall::RepositoryCall;
};

class SetVoiceVolumeCheckResultUseCase final
    : public RepositoryCall<ISetVoiceVolumeCheckResultUseCase, IVoiceCheckRepository,
                            &IVoiceCheckRepository::SetVoiceVolumeCheckResult> {
    using RepositoryCall::RepositoryCall;
};

class CouldInputVoiceUseCase final
    : public RepositoryCall<ICouldInputVoiceUseCase, IVoiceCheckRepository, &IVoiceCheckRepository::CouldInputVoice> {
    using RepositoryCall::RepositoryCall;
};

class SetCouldInputVoiceResultUseCase final
    : public RepositoryCall<ISetCouldInputVoiceResultUseCase, IVoiceCheckRepository,
                            &IVoiceCheckRepository::SetCouldInputVoiceResult> {
    using RepositoryCall::RepositoryCall;
};

class IsEverSucceededVoiceVolumeCheckUseCase final
    : public RepositoryCall<IIsEverSucceededVoiceVolumeCheckUseCase, IVoiceCheckRepository,
                            &IVoiceCheckRepository::IsEverSucceededVoiceVolumeCheck> {
    using RepositoryCall::RepositoryCall;
};

class SaveVoiceVolumeCheckResultUseCase final
    : public RepositoryCall<ISaveVoiceVolumeCheckResultUseCase, IVoiceCheckRepository,
                            &IVoiceCheckRepository::SaveVoiceVolumeCheck> {
    using RepositoryCall::RepositoryCall;
};

}  // namespace selvik
