// What the data layer sends to the engine, for a benchmark or a diagnosis that replays or
// counts it: each statement run (its text as prepared, "?" for each parameter, and the
// values bound to them) and each commit. With no listener, each point costs one load of
// a pointer.
#pragma once

#include <QString>
#include <QVariant>
#include <vector>

namespace db::trace {

class Listener {
public:
    virtual ~Listener() = default;
    virtual void statement(const QString& text, const std::vector<const QVariant*>& values, bool select) = 0;
    // retaining: the transaction goes on with the same context after the commit.
    virtual void commit(bool retaining) = 0;
};

// One listener for the process, or none (null); the caller keeps it alive while set.
void setListener(Listener* listener);
Listener* listener();

}  // namespace db::trace
