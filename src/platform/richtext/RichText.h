// The rich-text layer in one include: RTF reader and writer, plain-text helpers.
#pragma once

#include "platform/richtext/PlainText.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"
