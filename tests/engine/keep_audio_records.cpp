// The tests read what the game asked of the sound: the recording backend keeps its calls here
// (the game itself never reads them, so it does not keep them).
#include <gtest/gtest.h>

#include "engine/audio.h"

namespace {

class KeepAudioRecords : public ::testing::Environment {
public:
    void SetUp() override { engine::RecordingAudioBackend::keepRecords(true); }
};

const ::testing::Environment* const kKeepAudioRecords = ::testing::AddGlobalTestEnvironment(new KeepAudioRecords);

}  // namespace
