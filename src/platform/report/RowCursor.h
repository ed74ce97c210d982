// The rows a detail band walks. A dataset is walked through DataSetCursor; other
// sources (in-memory rows) implement this directly.
#pragma once

namespace report {

class RowCursor {
public:
    virtual ~RowCursor() = default;
    // Around each pass: open the source, and afterwards put it back where it stood.
    virtual void begin() {}
    virtual void end() {}
    virtual void first() = 0;
    virtual void next() = 0;
    virtual void prior() = 0;
    virtual bool eof() const = 0;
    virtual bool isEmpty() const = 0;
};

}  // namespace report
