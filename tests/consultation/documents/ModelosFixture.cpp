/*
 * Prepares the records and the logged-in user that the consultation document tests start from. The
 * base set-up runs first because the inserts need its database; then come the professional, the
 * patient and an attendance on 10 March 2026 at 09:30, whose key stays in codigocps. Rights rows
 * should be inserted before the login step, which reopens the rights dataset for that user.
 */
#include "ModelosFixture.h"

#include "core/xMensagens.h"
#include "core/xPrograma.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"

namespace modelostest {

void ModelosTest::SetUp()
{
    dadostest::ProgramaTest::SetUp();
    TraduzMensagens();
    support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", kMedico}, {"A_NOME", "DRA ANA"}});
    paciente(kPaciente, "JOSE DA SILVA", QDate(1960, 5, 20), {{"MAE", "MARIA DA SILVA"}});
    codigocps = atendimento(kPaciente);
}

void ModelosTest::TearDown()
{
    dadostest::ProgramaTest::TearDown();
}

void ModelosTest::paciente(int codigo, const QString& nome, const QDate& nascimento, const QVariantMap& colunas)
{
    QVariantMap c = junta({{"CODIGOPAC", codigo}, {"A_NOME", nome}}, colunas);
    // With an invalid date NASC is left out of the insert altogether.
    if (nascimento.isValid())
        c.insert("NASC", dia(nascimento));
    support::insertRow(db(), "PACIENTE", c);
}

int ModelosTest::atendimento(int paciente, int tipo, const QVariantMap& colunas)
{
    return insereAtendimento(paciente, kMedico, QDate(2026, 3, 10),
                             junta({{"CODIGOPLA", tipo}, {"A_HORA", QDateTime(QDate(1899, 12, 30), QTime(9, 30))}},
                                   colunas));
}

void ModelosTest::direitos(int usuario, const char* incluir, const char* alterar, const char* excluir)
{
    support::insertRow(db(), "ACESSOSM", {{"OPERADOR", usuario}, {"PROGRAMA", "Boletim Médico"}, {"INCLUIR", incluir},
                                          {"ALTERAR", alterar}, {"EXCLUIR", excluir}});
}

void ModelosTest::entraCom(int usuario)
{
    if (usuario == 1)
        entraMestre();
    else if (usuario != kUsuario)
        entra(usuario, QStringLiteral("OUTRO USUARIO"));
    else
        Dados->Vendedor->locate(QStringLiteral("CODIGO"), usuario);
    db::DataSet& a = *Dados->Acesso;
    a.close();
    // The filter line is replaced while the dataset is closed, and the parameter is set only once
    // the new text names it.
    a.sql().setLine(1, "WHERE OPERADOR = :OPERADOR");
    a.param("OPERADOR").setValue(usuario);
    a.open();
}

void ModelosTest::defineParametro(const QString& chave, const QString& valor)
{
    // The two lists run in parallel, so the index of the key is also the index of its value.
    const qsizetype i = VetorConfig.indexOf(chave);
    if (i < 0)
        parametro(chave, valor);
    else
        VetorConfigVal[i] = valor;
}

}  // namespace modelostest
