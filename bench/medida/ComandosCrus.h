// The statements a piece of work sends through the data layer, caught while it runs, and
// the same statements with the same values sent again through the bare client interfaces,
// prepared once each: the floor under that work, to measure it against in the same loop.
#pragma once

#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

#include "platform/db/StatementTrace.h"

namespace medida {

struct ComandoGravado {
    QString texto;            // empty: a commit
    std::vector<QVariant> valores;
    bool consulta = false;
    bool retendo = false;     // a commit that keeps the transaction's context
};

// Catches what the data layer sends while it lives.
class GravaComandos : public db::trace::Listener {
public:
    GravaComandos();
    ~GravaComandos() override;
    GravaComandos(const GravaComandos&) = delete;
    GravaComandos& operator=(const GravaComandos&) = delete;

    void statement(const QString& text, const std::vector<const QVariant*>& values, bool select) override;
    void commit(bool retaining) override;

    std::vector<ComandoGravado> comandos;
};

// Sends recorded statements through an attachment of its own to `banco` (the file, or
// host/port:file), as the same user the program's attachment `banco` is (the embedded
// engine's owner, or the server's user of WS_TEST_FB_USER with its WS_TEST_FB_PASSWORD),
// on a read committed transaction as the data layer's.
class ClienteCru {
public:
    ClienteCru(const QString& banco, const QString& usuario);
    ~ClienteCru();
    ClienteCru(const ClienteCru&) = delete;
    ClienteCru& operator=(const ClienteCru&) = delete;

    // Every statement run and every row of each select fetched. The values are the recorded
    // ones: work whose inserts bind a key drawn before them (rather than drawing it in the
    // insert itself) cannot be sent twice this way. A statement the engine refuses throws
    // std::runtime_error with the engine's message, the replay's work rolled back.
    void roda(const std::vector<ComandoGravado>& comandos);

    // When set, the microseconds each statement of `roda` took are added to its place
    // here (a commit's included), for a look at where the floor's own time goes.
    std::vector<double>* tempos = nullptr;

private:
    void rodaTodos(const std::vector<ComandoGravado>& comandos);
    struct Impl;
    std::unique_ptr<Impl> d;
};

// The text of recorded statements, one a line, for a look at what a piece of work sends;
// with `tempos` (as ClienteCru gathers them over `vezes` replays), each one's mean time.
QString Descreve(const std::vector<ComandoGravado>& comandos, const std::vector<double>& tempos = {}, int vezes = 1);

}  // namespace medida
