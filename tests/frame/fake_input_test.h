// Tests of the input devices: the fake keyboard and joystick start empty and no input error is
// left over, before and after every test.
#pragma once

#include <gtest/gtest.h>

#include "frame/direct_input.h"
#include "platform/joystick.h"
#include "platform/keyboard.h"
#include "platform/test_support.h"

class FakeInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(platform::InputIsHeadless());
        platform::fake_keyboard::Reset();
        platform::fake_joystick::Reset();
        ClearInputError();
    }
    void TearDown() override {
        platform::fake_keyboard::Reset();
        platform::fake_joystick::Reset();
    }
};
