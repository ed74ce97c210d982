// The login dialog over the main data module on a fresh database, with scripted message
// boxes, a fingerprint reader the test drives and a fixed workstation clock.
#pragma once

#include <QDateTime>
#include <memory>

#include "platform/devices/FingerprintReader.h"
#include "platform/devices/SimulatedFingerprintReader.h"
#include "platform/ui/testing/ScriptedDialogs.h"
#include "startup/forms/xSenha.h"
#include "fixtures/dados/DadosFixture.h"

namespace logintest {

struct Usuario {
    int codigo = 0;
    QString nome;
    QString senha;                 // stored as given (a hash, or a clear legacy value)
    QVariant ativo = "S";
    QVariant matricula;
    QVariant expira;
    QVariant horaInicio;
    QVariant horaFim;
    QString conselho = "CRM";      // "" : no linked professional
};

class LoginTest : public dadostest::DadosTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Inserts the user (and its professional), then reopens nothing: the dialog does.
    void usuario(const Usuario& u);
    // A new dialog, shown the way the main window shows it (its show step run), with
    // the result set to -1 so that a dialog still open can be told from a cancelled one.
    TSenha& dialogo();
    void parametro(const QString& nome, const QString& valor);
    QString senhaGravada(int codigo);
    QString ativo(int codigo);
    // The failed passwords stored in the user's row.
    int falhasGravadas(int codigo);

    ui::testing::ScriptedDialogs dialogs;
    devices::SimulatedFingerprintReader::Script leitor;
    devices::SimulatedFingerprintReader* ultimoLeitor = nullptr;
    QDateTime horaLocal{QDate(2026, 3, 10), QTime(10, 0)};
    std::unique_ptr<TSenha> senha;
    // The waits the dialogs asked for, by the failures they were given; nothing sleeps.
    QList<int> esperas;
};

// Time-of-day columns keep the 30/12/1899 form.
QDateTime hora(int h, int m = 0);

}  // namespace logintest
