/*
 * Fills the state and city combo boxes of the postal-code searches and picks the connection they
 * read from. Both loaders hand their SQL, parameters and the company's own value to one helper,
 * which runs the query on BancoCEP with TransacaoCEP, adds a line per row and selects the match.
 */
#include "registry/xListasCEP.h"

#include <QComboBox>
#include <QSignalBlocker>

#include "data/xDados.h"
#include "platform/db/DataSet.h"

namespace {
namespace WS_UNIDADE {

QString colunaEmpresa(const char* coluna)
{
    // A closed or empty company dataset gives an empty string, which later means no preselection.
    if (!Dados || !Dados->Empresas || !Dados->Empresas->active() || Dados->Empresas->isEmpty())
        return {};
    const db::Field* f = Dados->Empresas->findField(QLatin1String(coluna));
    return f ? f->asString().trimmed() : QString();
}

void preenche(QComboBox& lista, const QStringList& linhas, const QVariantMap& parametros, const QString& coluna,
              const QString& escolhido)
{
    // Blocks the list's signals until return, covering both the refill and the final selection.
    const QSignalBlocker bloqueio(&lista);
    lista.clear();
    db::DataSet consulta(BancoCEP(), TransacaoCEP());
    consulta.sql().setLines(linhas);
    for (auto it = parametros.begin(); it != parametros.end(); ++it)
        consulta.param(it.key()).setValue(it.value());
    consulta.open();
    for (; !consulta.eof(); consulta.next())
        lista.addItem(consulta.field(coluna).asString());
    consulta.close();
    // MatchFixedString ignores case; a value not found gives -1, which leaves nothing selected.
    lista.setCurrentIndex(escolhido.isEmpty() ? -1 : lista.findText(escolhido, Qt::MatchFixedString));
}

}  // namespace WS_UNIDADE
}  // namespace

db::Database* BancoCEP()
{
    if (!Dados)
        return nullptr;
    return Dados->conexoes().CEP ? Dados->conexoes().CEP : Dados->conexoes().Fatura;
}

db::Transaction* TransacaoCEP()
{
    if (!Dados)
        return nullptr;
    // Tests CEP rather than TransCEP, so database and transaction come from the same pair.
    return Dados->conexoes().CEP ? Dados->conexoes().TransCEP : Dados->conexoes().TransFatura;
}

QString UFEmpresa()
{
    return WS_UNIDADE::colunaEmpresa("UF");
}

QString CidadeEmpresa()
{
    return WS_UNIDADE::colunaEmpresa("CIDADE");
}

void CarregaEstadosCEP(QComboBox& lista)
{
    WS_UNIDADE::preenche(lista, {"SELECT a.UFE_SG, a.UFE_NO", "FROM LOG_FAIXA_UF a", "ORDER BY a.UFE_SG"}, {},
                                 QStringLiteral("UFE_SG"), UFEmpresa());
}

void CarregaCidadesCEP(QComboBox& lista, const QString& uf)
{
    WS_UNIDADE::preenche(lista, {"SELECT a.LOC_NO FROM LOG_LOCALIDADE a", "WHERE a.UFE_SG =:UFE_SG", "ORDER BY LOC_NO"},
                                 {{QStringLiteral("UFE_SG"), uf}}, QStringLiteral("LOC_NO"), CidadeEmpresa());
}
