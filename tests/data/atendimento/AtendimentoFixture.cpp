/*
 * Seeds the patient and professional rows, gives the plan's default columns and puts the shared
 * header data set on the attendance under test.
 */
#include "AtendimentoFixture.h"

#include "fixtures/Rows.h"

namespace atendimentotest {

void AtendimentoTest::TearDown()
{
    // These hooks are reached through a free function and not held by the fixture, so one left set
    // could leak into the next test.
    ServicosDoAtendimento().ProntuarioMedicoAberto = nullptr;
    ServicosDoAtendimento().CPSOFTALMODaConsulta = nullptr;
    ProgramaTest::TearDown();
}

QVariantMap AtendimentoTest::colunasConvenio() const
{
    return {{"AMBULATORIO", "S"}, {"EMERGENCIA", "S"}, {"LIBERADO", "N"}, {"FORMULA", 0}, {"EMPRESA", 1}};
}

void AtendimentoTest::preparaBanco()
{
    // ENDERECO and IDENTIDADE are filled because choosing a patient without them raises warning
    // dialogs.
    support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", kPaciente}, {"A_NOME", "JOANA SILVA"}, {"SEXO", "F"},
                                          {"ENDERECO", "RUA A"}, {"IDENTIDADE", "123"}, {"NASC", dia(QDate(1980, 1, 2))}});
    support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", kMedico}, {"A_NOME", "DR. PAULO"}, {"TIPOCONSELHO", "CRM"}});
}

int AtendimentoTest::atendimento(const QVariantMap& colunas)
{
    const int codigo = insereAtendimento(kPaciente, kMedico, hoje(), colunas);
    abre(codigo);
    return codigo;
}

void AtendimentoTest::abre(int codigocps)
{
    Dados->PosicionaNaChave(cps1(), codigocps);
}

}  // namespace atendimentotest
