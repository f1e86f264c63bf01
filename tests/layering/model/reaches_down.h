// A model header that reaches down to the composer: the include check refuses it.
#pragma once
#include "platform/colors.h"
#include "render/composer.h"
