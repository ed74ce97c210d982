// The main data module with the exam, appointment and surgery rules attached, a logged
// user, one professional, plans, a patient and an attendance to work on.
#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>

#include "data/agenda/xRegrasAgenda.h"
#include "platform/ui/testing/ScriptedDialogs.h"
#include "fixtures/dados/DadosFixture.h"

namespace agendatest {

class AgendaTest : public dadostest::DadosTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A parameter row of this program as the start-up cache holds it.
    void parametro(const QString& chave, const QString& valor);
    // Rows of the fixture, committed.
    QVariant linha(const QString& tabela, const QVariantMap& colunas, const QString& retorno = {});
    qint64 paciente(const QString& nome, const QString& sexo, const QDate& nascimento);
    int procedimento(const QString& codigo, int tabela, const QVariantMap& extra = {});
    int convenio(int codigo, const QVariantMap& extra = {});
    // An attendance of the patient on the plan, dated `data`, made current in CPS1.
    qint64 atendimento(qint64 codigoPac, int convenio, const QDate& data, const QVariantMap& extra = {});
    // The rights row of the program being used, as the rights check leaves Acesso.
    void direitos(int operador, const QString& incluir, const QString& excluir);
    // Selects the professional in PesquisaMed (0: nobody selected).
    void selecionaProfissional(int medico);
    // Opens Marcacao on one professional's appointments.
    void abreAgenda(int medico);
    qint64 marcacao(const QVariantMap& colunas);
    int contaLinhas(const QString& tabela, const QString& onde = {}, const QVariantMap& params = {});
    QVariant valor(const QString& sql, const QVariantMap& params = {});

    ui::testing::ScriptedDialogs dialogs;
    // The rules attached, without the rights and the confirmation: each test states those.
    void ligaRegras();
    RegrasAgenda regras;
    static constexpr int medico = 5;
    static constexpr int usuario = 7;
};

}  // namespace agendatest
