// Small lookups of the shared methods: one value by key, the patient check, a
// professional's specialty, one material, and the stock figures of a product.
#include "data/xDados.h"

#include <QRegularExpression>

#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/ui/Dialogs.h"
#include "platform/db/Identifier.h"

namespace {

// Table and column names come from the program, never from what a user typed; anything
// else than a plain identifier is a programming error and must not reach the text.
const QString& identificador(const QString& nome)
{
    // SQL cannot bind a table or column name as a parameter, so names are spliced into the text
    // and have to pass this check first.
    return db::plainIdentifier(nome, QStringLiteral("Nome de tabela ou coluna inválido: '%1'"));
}

}  // namespace

// Looks up one column of one row by key. The three names go into the text and the key value is
// bound: MostraModStatusCPS with user 7 runs SELECT A_NOME FROM USUARIOS WHERE CODIGO = :VALOR
// with "7". An empty key and a key without a row both give an empty string, so callers cannot tell
// them apart.
QString TDados::retornapesqcampo(const QString& Tabela, const QString& campo, const QString& campochave,
                                 const QString& buscarpor)
{
    if (buscarpor.isEmpty())
        return {};
    PesquisaGeral->close();
    PesquisaGeral->sql().setLines({QStringLiteral("SELECT %1 FROM %2").arg(identificador(campo), identificador(Tabela)),
                                   QStringLiteral("WHERE %1 = :VALOR").arg(identificador(campochave))});
    PesquisaGeral->param(QStringLiteral("VALOR")).setValue(buscarpor);
    PesquisaGeral->open();
    // Read before the close below, since the value belongs to the open row; if several rows match,
    // the first one wins.
    const QString valor = PesquisaGeral->isEmpty() ? QString() : PesquisaGeral->fields().front()->asString();
    PesquisaGeral->close();
    return valor;
}

bool TDados::TudoCertoPaciente(const QString& w_CodigoPac, const QString&, const QString&, const QDate&)
{
    Pesquisa->close();
    // This text stays on the shared Pesquisa after the call and replaces the name listing given to
    // it in CriaDataSetsCadastros.
    Pesquisa->sql().setLines({
        QStringLiteral("SELECT CODIGOPAC, A_NOME, CONVENIO, MATRICULA, TRABALHO, ENDERECO, IDENTIDADE, OBSERVACAO, VALIDADE"),
        QStringLiteral("FROM PACIENTE"),
        QStringLiteral("WHERE CODIGOPAC = :CODIGOPAC"),
        QStringLiteral("ORDER BY CODIGOPAC"),
    });
    bool ok = false;
    const qint64 codigo = w_CodigoPac.trimmed().toLongLong(&ok);
    // A code that is not a number is bound as null, and a comparison with null matches no row: "
    // 123 " looks for 123, while "12a" ends in the same warning as an unknown patient.
    Pesquisa->param(QStringLiteral("CODIGOPAC")).setValue(ok ? QVariant(codigo) : QVariant());
    Pesquisa->open();
    const bool existe = !Pesquisa->isEmpty();
    if (!existe)
        ui::Dialogs::warning(QStringLiteral("Paciente não Cadastrado!"));
    Pesquisa->close();
    return existe;
}

QString TDados::BuscaEspecialidade(const QString& codigo)
{
    bool ok = false;
    const qint64 medico = codigo.trimmed().toLongLong(&ok);
    // Unlike the patient check, a malformed code is an error here and not a "not found".
    if (!ok)
        throw db::DataError(QStringLiteral("'%1' não é um código de profissional válido").arg(codigo));
    const QVariant v = db::scalar(*conexoes_.Fatura, QStringLiteral("SELECT ESPECIAL FROM MEDICOS WHERE A_MEDICOS = :A_MEDICOS"),
                                  {{QStringLiteral("A_MEDICOS"), medico}}, conexoes_.TransFatura);
    // A missing professional and one without a specialty both give an empty string.
    return v.isNull() ? QString() : v.toString();
}

void TDados::MudaMatMed(int w_CodigoMM)
{
    // Closed first so that the open below runs the select again with the new code; the dataset
    // stays open on that material.
    MatMed->close();
    MatMed->param(QStringLiteral("W_CODIGOMM")).setValue(w_CodigoMM);
    MatMed->open();
}

void TDados::AAGrupoMed()
{
    // An open list is left alone, so its current row is kept.
    if (!GrupoMed->active())
        GrupoMed->open();
}

double TDados::calProdMatMedCMU(int w_produto, const QDateTime& w_DataInicio, const QDateTime& w_Datafim, int Stok)
{
    ProdutoCMU->close();
    ProdutoCMU->param(QStringLiteral("produto")).setValue(w_produto);
    ProdutoCMU->param(QStringLiteral("DataInicio")).setValue(w_DataInicio);
    ProdutoCMU->param(QStringLiteral("DataFim")).setValue(w_Datafim);
    ProdutoCMU->param(QStringLiteral("Stok")).setValue(Stok);
    ProdutoCMU->open();
    // Zero means either no row or a zero cost. The dataset stays open after the call.
    return ProdutoCMU->isEmpty() ? 0.0 : ProdutoCMU->field("CUSTO1").asFloat();
}

double TDados::produtodados(int produto, int Stok, const QString& Tipo)
{
    // The stock connection can be absent, so it is tested before use.
    if (!conexoes_.Almoxa)
        throw db::DataError(QStringLiteral("Banco de dados do estoque não configurado"));
    const QString coluna = identificador(Tipo);
    // The single arg fills both %1 marks, so the column read is also the one tested, and rows
    // where it is null are passed over.
    const QVariant v = db::scalar(*conexoes_.Almoxa,
                                  QStringLiteral("SELECT %1 FROM PRODSTOK WHERE PRODUTO = :PRODUTO AND STOK = :STOK "
                                                 "AND %1 IS NOT NULL")
                                      .arg(coluna),
                                  {{QStringLiteral("PRODUTO"), produto}, {QStringLiteral("STOK"), Stok}},
                                  conexoes_.TransAlmoxa);
    return v.isNull() ? 0.0 : v.toDouble();
}
