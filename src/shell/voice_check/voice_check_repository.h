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
    : public UseCaseOver<IIsSucceededVoiceVolumeCheckUseCase, IVoiceCheckRepository> {
public:
    using UseCaseOver::UseCaseOver;
    bool Execute(Unit) override { return repository->IsSucceededVoiceVolumeCheck(); }
};

class SetVoiceVolumeCheckResultUseCase final
    : public UseCaseOver<ISetVoiceVolumeCheckResultUseCase, IVoiceCheckRepository> {
public:
    using UseCaseOver::UseCaseOver;
    void Execute(bool value) override { repository->SetVoiceVolumeCheckResult(value); }
};

class CouldInputVoiceUseCase final : public UseCaseOver<ICouldInputVoiceUseCase, IVoiceCheckRepository> {
public:
    using UseCaseOver::UseCaseOver;
    bool Execute(Unit) override { return repository->CouldInputVoice(); }
};

class SetCouldInputVoiceResultUseCase final
    : public UseCaseOver<ISetCouldInputVoiceResultUseCase, IVoiceCheckRepository> {
public:
    using UseCaseOver::UseCaseOver;
    void Execute(bool value) override { repository->SetCouldInputVoiceResult(value); }
};

class IsEverSucceededVoiceVolumeCheckUseCase final
    : public UseCaseOver<IIsEverSucceededVoiceVolumeCheckUseCase, IVoiceCheckRepository> {
public:
    using UseCaseOver::UseCaseOver;
    bool Execute(Unit) override { return repository->IsEverSucceededVoiceVolumeCheck(); }
};

class SaveVoiceVolumeCheckResultUseCase final
    : public UseCaseOver<ISaveVoiceVolumeCheckResultUseCase, IVoiceCheckRepository> {
public:
    using UseCaseOver::UseCaseOver;
    void Execute(bool value) override { repository->SaveVoiceVolumeCheck(value); }
};

}  // namespace selvik
