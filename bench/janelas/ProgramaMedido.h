// The program as its entry starts it, over a new installation's databases made for the
// measure, set up from the example file as the README sets one up and written through to
// the disk as ws-createdb leaves them: the start-up steps of the entry, the main window
// shown at 1366 x 768 and a physician's new account, given every program as the IT person
// grants them, logged in through the login form (its forced password change answered as
// its user answers it; WS_JANELAS_ADMINISTRADOR=1 logs the master user in instead).
// Message boxes and modal forms are answered here: a box is recorded and answered with
// its default button, so that a benchmark can refuse a figure that a question stood in
// the middle of; a modal form is shown, painted, recorded and closed.
#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>

#include "platform/db/Database.h"

namespace medida {

// Starts the program once over an installation's databases, each made from its schema
// folder; `preenche` adds the main database's rows to what a new installation holds.
void IniciaProgramaMedido(const std::function<void(db::Database&)>& preenche);
void EncerraProgramaMedido();

// Boxes shown since the last call, as "kind: text".
QStringList CaixasMostradas();
// Modal forms shown since the last call, by class name.
QStringList FormulariosMostrados();
// Runs on each modal form of class `nome` after it was painted, before it closes.
void AoMostrarFormulario(const QString& nome, std::function<void(QDialog&)> acao);

// Processes what the window has queued (its paints and timers of zero delay).
void Pinta();

}  // namespace medida
