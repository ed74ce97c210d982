// The test programs' precompiled header: the shared one with the test frameworks.
#pragma once
#include "pch.h"
#ifdef __cplusplus
#include <QTest>
#include <gtest/gtest.h>
#endif
