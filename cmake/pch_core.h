// The precompiled header of the libraries that use neither Qt GUI nor Qt Widgets.
#pragma once
#ifdef __cplusplus
#include <QtCore>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>
#endif
