// The intercurrence exam desk on a fresh main database: an outpatient attendance of a
// male patient on a plan with fee tables 5 (procedures) and 6 (taxes), a professional,
// and the desk loaded for that attendance, with scripted boxes and modal forms.
#pragma once

#include <memory>

#include "fixtures/dados/DadosFixture.h"
#include "platform/ui/testing/ScriptedDialogs.h"
#include "platform/ui/testing/ScriptedModal.h"
#include "support/exams/xCadNotaExame.h"

namespace notaexametest {

constexpr int kAtendimento = 700;
constexpr int kConvenio = 20;
constexpr int kMedico = 30;

class NotaExameTest : public dadostest::DadosTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Logs a user in (1 is the master user) and reloads the desk.
    void usuario(int codigo);
    // The plan's columns (A_NOME, TABHON, FROMCONVENIO ...), set before the desk reads them.
    void convenio(const QVariantMap& colunas);
    void atendimento(const QVariantMap& colunas);
    void paciente(const QVariantMap& colunas);
    // A catalogue row of fee table 5 unless the columns say otherwise.
    void servico(int chave, const QString& codigo, const QVariantMap& colunas = {});
    // A stored request (and reload of the desk); returns its number.
    int pedido(const QVariantMap& colunas = {});
    int item(int pedido, const QString& codigo, const QVariantMap& colunas = {});
    void recarrega();
    // A parameter row of the running program, in the cache BuscaParametro reads.
    void parametro(const QString& chave, const QString& valor);
    int itens(int pedido);
    // Types the code into a new item of the current request; false when it was refused.
    bool digita(const QString& codigo);

    std::unique_ptr<ui::testing::ScriptedDialogs> dialogs;
    std::unique_ptr<ui::testing::ScriptedModal> modal;
    std::unique_ptr<TCad_NotaExame> mesa;
};

}  // namespace notaexametest
