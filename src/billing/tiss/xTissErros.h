// The two failures of the TISS writers: an opening that cannot write its file is an
// ordinary error the central handler reports; a later write ends the writer silently,
// carrying the system's message for whoever wants it.
#pragma once

#include "platform/db/EngineError.h"

#include <QString>
#include <stdexcept>

class ErroTISS : public std::runtime_error {
public:
    explicit ErroTISS(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromUtf8(what()); }
};

class AbortTISS : public db::Abort {
public:
    explicit AbortTISS(QString message) : message_(std::move(message)) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};
