#pragma once
// The sound services the application uses: the device holder and the music and effect loaders.
#include "sound/bgm_loader.h"
#include "sound/direct_sound.h"
#include "sound/se_loader.h"
