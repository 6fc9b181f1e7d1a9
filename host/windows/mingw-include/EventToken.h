#pragma once
// The Windows SDK's name for the header mingw-w64 spells in lower case.
#include <eventtoken.h>
