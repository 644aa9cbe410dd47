// The test programs' precompiled headers: the project-wide set and the test framework.
#pragma once

#include "cmake/pch/Qt.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
