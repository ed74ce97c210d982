#include "CadastrosFixture.h"

#include "data/cadastros/xRegrasCadastros.h"
#include "data/cadastros/xServicosCadastro.h"
#include "fixtures/Rows.h"

namespace cadastrostest {

// The services outlive the test object; left filled, they would carry this fixture's phonetic
// function into the next test.
void CadastrosTest::TearDown()
{
    ProgramaTest::TearDown();
    ServicosDeCadastro() = {};
}

void CadastrosTest::preparaBanco()
{
    // A key anyone can recognise, so the tests see it is the registries' that is stored.
    ServicosDeCadastro() = {.geraFonetica = [](const QString& nome) { return QStringLiteral("fon:") + nome.toLower(); },
                            .buscaEndereco = {}};
}

void CadastrosTest::ligaRegras()
{
    LigaRegrasCadastros(*Dados);
}

int CadastrosTest::paciente(const QVariantMap& colunas)
{
    const QVariantMap c = junta({{"A_NOME", "JOANA SILVA"}, {"ENDERECO", "RUA A"}, {"NASC", dia(QDate(1980, 5, 17))},
                                 {"SEGURADO", "JOANA SILVA"}, {"GAVETA", 1}, {"GAVETA1", 1}, {"MAE", "ANA SILVA"},
                                 {"SEXO", "F"}, {"CIDADE", "SALVADOR"}, {"UF", "BA"}, {"CONVENIO", kConvenio},
                                 {"ATIVO", "S"}, {"CODIGO", 1}, {"A_CODIGO1", 1}},
                                colunas);
    return support::insertRow(db(), "PACIENTE", c, "CODIGOPAC").toInt();
}

int CadastrosTest::atendimento(const QVariantMap& colunas)
{
    QVariantMap c = junta({{"CONVENIO", kConvenio}, {"CODIGOPLA", 3}, {"CODIGO", kUsuario}, {"A_CODIGO1", kUsuario}},
                          colunas);
    // A caller that names its patient gets no extra PACIENTE row.
    if (!c.contains("CODIGOPAC"))
        c.insert("CODIGOPAC", paciente());
    const int codigo = support::insertRow(db(), "CPS1", c, "CODIGOCPS").toInt();
    // The insert bypassed the dataset, so CPS1 has to be moved to the new key.
    Dados->PosicionaNaChave(*Dados->CPS1, codigo);
    return codigo;
}

}  // namespace cadastrostest
