// Keeps the controls of a dataset still while the rules move its rows, on every path.
#pragma once

#include "platform/db/DataSet.h"

namespace conta {

class ControlesParados {
public:
    explicit ControlesParados(db::DataSet& ds) : ds_(ds) { ds_.disableControls(); }
    ~ControlesParados() { ds_.enableControls(); }
    ControlesParados(const ControlesParados&) = delete;
    ControlesParados& operator=(const ControlesParados&) = delete;

private:
    db::DataSet& ds_;
};

}  // namespace conta
