// The client library's status, raising EngineError on every failure it reports.
// Internal to the data layer: only its sources include the client headers.
#pragma once

#include <firebird/Interface.h>

#include "platform/db/EngineError.h"

namespace db::fb {

// The status wrapper every call of the client interfaces takes: a failure becomes an
// EngineError with the vector's first code, the SQL code and the engine's text.
class StatusWrapper : public Firebird::BaseStatusWrapper<StatusWrapper> {
public:
    explicit StatusWrapper(Firebird::IStatus* status) : BaseStatusWrapper(status) {}
    static void checkException(StatusWrapper* status);
};

// A fresh status for one sequence of calls, disposed at scope end.
class Status {
public:
    Status();
    ~Status();
    Status(const Status&) = delete;
    Status& operator=(const Status&) = delete;
    StatusWrapper* operator&() { return &wrapper_; }
    StatusWrapper* get() { return &wrapper_; }

private:
    Firebird::IStatus* status_;
    StatusWrapper wrapper_;
};

EngineError engineErrorFrom(const intptr_t* vector);

Firebird::IMaster* master();

}  // namespace db::fb
