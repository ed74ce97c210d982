/*
 * Stores an inpatient attendance with its period and opens the shared datasets on it, so that
 * tests can work through the real item rules. The inpatient rules go on top of the base item
 * rules, together with a hook for the closed-accounts right that must be removed at tear-down. An
 * attendance has to be stored and opened before the item helpers append to it.
 */
#include "InternacaoFixture.h"

#include "fixtures/Rows.h"

namespace contatest {

void InternacaoTest::ligaRegras()
{
    ItensContaTest::ligaRegras();
    LigaRegrasInternacao(*Dados);
    // The hook reads the member at each call, so a test may change direitoContasFechadas after the
    // rules are attached.
    DireitoContasFechadas() = [this] { return direitoContasFechadas; };
}

void InternacaoTest::TearDown()
{
    // The hook holds a pointer to this fixture, so it must not outlive the test.
    DireitoContasFechadas() = {};
    ItensContaTest::TearDown();
}

int InternacaoTest::periodo(int codigocps, int tratamento, const QVariantMap& colunas)
{
    const QVariantMap c = junta({{"CODIGOINT", codigocps}, {"TRATAMENTO", tratamento}, {"CONVENIO", kConvenio},
                                 {"A_VIA", "0"}, {"A_DATA", dia(referencia())}, {"A_HORA", hora(10)},
                                 {"CODIGO", kUsuario}, {"TIPOGUIA", "1"}, {"FATURA", "1"}, {"PARCELA", tratamento},
                                 {"A_VALOR", 0.0}, {"A_VALOR1", 0.0}},
                                colunas);
    return support::insertRow(db(), "INTER2", c, "INTER2NO").toInt();
}

int InternacaoTest::internacao(const QVariantMap& colunasPeriodo, const QVariantMap& colunasAtendimento,
                               bool comPeriodo)
{
    const int codigo = insereAtendimento(kPaciente, kMedico, referencia(),
                                         junta({{"A_HORA", hora(10)}, {"CODIGOPLA", 3}, {"A_TIPO", "1"}},
                                               colunasAtendimento));
    if (comPeriodo)
        periodo(codigo, 1, colunasPeriodo);
    abreInternacao(codigo);
    return codigo;
}

void InternacaoTest::abreInternacao(int codigocps)
{
    Dados->PosicionaNaChave(cps1(), codigocps);
    // Closing and opening runs the queries again, which is how rows inserted directly in the
    // tables become visible here.
    inter2().close();
    inter2().open();
    inter3().close();
    inter3().open();
    inter32().close();
    inter32().open();
}

void InternacaoTest::novoItemInter(const QVariantMap& colunas)
{
    inter3().append();
    for (auto it = colunas.begin(); it != colunas.end(); ++it)
        if (it.key() != QLatin1String("CODIGOAMB"))
            inter3().field(it.key()).setValue(it.value());
    // Setting the code prices the item, so the columns given with it must already be in place.
    if (colunas.contains(QStringLiteral("CODIGOAMB")))
        itemInter("CODIGOAMB").setValue(colunas.value(QStringLiteral("CODIGOAMB")));
}

void InternacaoTest::lancaInter(const QString& codigo, const QVariantMap& colunas)
{
    QVariantMap c = colunas;
    c.insert(QStringLiteral("CODIGOAMB"), codigo);
    novoItemInter(c);
    inter3().post();
}

int InternacaoTest::contaItensInter(int codigocps, const QString& condicao, const QVariantMap& valores)
{
    QVariantMap v = valores;
    // The name C is taken by the attendance: a value passed under it is replaced.
    v.insert(QStringLiteral("C"), codigocps);
    return support::countRows(db(), QStringLiteral("INTER3"),
                              QStringLiteral("CODIGOINT = :C") + (condicao.isEmpty() ? QString() : QStringLiteral(" AND ") + condicao),
                              v);
}

}  // namespace contatest
