/*
 * Builds the audit frame over the account fixture's data and writes the rows its tests work on.
 * SetUp and TearDown nest the frame's life inside that of the base fixture, whose Dados the frame
 * uses. The helpers insert straight into the tables and return the new keys, which the tests pass
 * on to CarregaCPS and to their queries.
 */
#include "AuditoriaFixture.h"

#include "fixtures/Rows.h"

namespace auditoriatest {

void AuditoriaTest::SetUp()
{
    InternacaoTest::SetUp();
    quadro = std::make_unique<TfrAuditoria>(*Dados);
    // Captures the fixture, not the value, so a test can change glosaEscolhida at any time before
    // the lookup is called.
    quadro->EscolheGlosa = [this] { return glosaEscolhida; };
}

void AuditoriaTest::TearDown()
{
    // The frame works on Dados, so it goes before the base class tears its data down.
    quadro.reset();
    InternacaoTest::TearDown();
}

int AuditoriaTest::estadia(const QVariantMap& colunasPeriodo)
{
    const int codigo = internacao(junta({{"A_DATAFIM", dia(referencia().addDays(5))}}, colunasPeriodo));
    return codigo;
}

int AuditoriaTest::linhaServico(int codigocps, int servico, const QString& codigo, int quantidade, double valor,
                                const QString& cobrar, int tratamento)
{
    QVariantMap c{{"CODIGOINT", codigocps}, {"TRATAMENTO", tratamento}, {"A_DATA", dia(referencia())},
                  {"A_HORA", hora(11)}, {"CODIGOAMB", codigo}, {"CODIGOSERV", servico}, {"A_MEDICOS", contatest::kMedico},
                  {"QUANTIDADE", quantidade}, {"A_CODMOE", 1}, {"CODIGO", kUsuario}, {"VALOR", valor}};
    // A null string leaves the column out of the insert altogether; an empty but non-null one
    // would still be written.
    if (!cobrar.isNull())
        c.insert(QStringLiteral("COBRAR"), cobrar);
    return support::insertRow(db(), "INTER3", c, "INTER3NO").toInt();
}

int AuditoriaTest::linhaMatMed(int codigocps, int produtoMM, int quantidade, double valor, const QString& cobrar,
                               int tratamento)
{
    // Here COBRAR is part of every insert, with no way to leave it out as linhaServico has.
    return support::insertRow(db(), "INTER32",
                              {{"CODIGOINT", codigocps}, {"TRATAMENTO", tratamento}, {"CODIGOMM", produtoMM},
                               {"A_DATA", dia(referencia())}, {"A_HORA", hora(11)}, {"QUANTIDADE", quantidade},
                               {"VALOR", valor}, {"COBRAR", cobrar}, {"CODIGO", kUsuario}},
                              "INTER3NO")
        .toInt();
}

int AuditoriaTest::produto(int codigo, const QString& grupo)
{
    // The name is derived from the key: 7 gives "PRODUTO 7".
    support::insertRow(db(), "MATMED", {{"CODIGOMM", codigo}, {"A_NOME", "PRODUTO " + QString::number(codigo)},
                                        {"A_CODAMB", grupo}});
    return codigo;
}

}  // namespace auditoriatest
