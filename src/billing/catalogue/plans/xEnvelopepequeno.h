// The small address envelope of the health-plan registry: the envelope's sender and
// recipient blocks, with the patient lines switched off.
#pragma once

#include "registry/xEnvelope.h"

class TEnvelopepequeno : public TEnvelope {
public:
    TEnvelopepequeno();
};
