/*
 * Keeps the last included patient's address in one global record and writes it into another
 * patient on request, and looks up postal data in the municipality tables. GuardaUltimoEndereco
 * has to run before CopiaEnderecoAnterior has anything to give. The two postal-code functions
 * don't use that memory: one fills the patient's code from the city, the other adds a code's
 * municipality to a shared table. Lookups use local datasets, so the patient's position isn't
 * disturbed.
 */
#include "registry/PacientesEndereco.h"

#include <QScopeGuard>
#include <utility>

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

// Shared by the whole program and never cleared here; each save replaces all seven texts together.
TUltimoEndereco UltimoEndereco;

namespace {
namespace WS_UNIDADE {

// Expects an open dataset that has the column, as it makes no check of its own.
QString texto(db::DataSet& ds, const char* campo)
{
    return ds.field(QLatin1String(campo)).asString();
}

}  // namespace WS_UNIDADE
}  // namespace

// Reads the current row, so it has to be called while the dataset still stands on that patient.
// Texts are kept untrimmed; the copy trims them.
void GuardaUltimoEndereco(db::DataSet& p)
{
    namespace d = WS_UNIDADE;
    UltimoEndereco = {d::texto(p, "ENDERECO"), d::texto(p, "BAIRRO"),   d::texto(p, "CEP"),    d::texto(p, "CIDADE"),
                      d::texto(p, "UF"),       d::texto(p, "TELEFONE"), d::texto(p, "CELULAR")};
}

// The dataset must already be accepting changes. Columns are overwritten even by empty texts, so a
// copy made before any address was remembered blanks them.
void CopiaEnderecoAnterior(db::DataSet& p)
{
    const TUltimoEndereco& u = UltimoEndereco;
    p.field(QStringLiteral("ENDERECO")).setValue(u.endereco.trimmed());
    p.field(QStringLiteral("BAIRRO")).setValue(u.bairro.trimmed());
    p.field(QStringLiteral("CEP")).setValue(u.cep.trimmed());
    p.field(QStringLiteral("CIDADE")).setValue(u.cidade.trimmed());
    // Trimming comes before the cut, so " PR " gives "PR" and not a blank and one letter.
    p.field(QStringLiteral("UF")).setValue(u.uf.trimmed().left(2));
    p.field(QStringLiteral("TELEFONE")).setValue(u.telefone.trimmed());
    p.field(QStringLiteral("CELULAR")).setValue(u.celular.trimmed());
}

// Acts only on a record in inclusion, and a postal code already present is never replaced.
void CEPGeralDaCidade(db::DataSet& p)
{
    namespace d = WS_UNIDADE;
    const QString cidade = d::texto(p, "CIDADE").trimmed();
    if (p.state() != db::State::Insert || !d::texto(p, "CEP").isEmpty() || cidade.isEmpty() || !Dados)
        return;
    db::DataSet municipio(Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    municipio.sql().setLines({"SELECT CEP FROM CADMUN", "WHERE MUNNOMEX = CAST(:CIDADE AS VARCHAR(200))"});
    municipio.param(QStringLiteral("CIDADE")).setValue(cidade);
    municipio.open();
    // An unknown city, or one without a general code, leaves the patient's postal code empty.
    if (municipio.isEmpty() || municipio.field(QStringLiteral("CEP")).isNull())
        return;
    const QVariant geral = municipio.field(QStringLiteral("CEP")).value();
    db::Field& cep = p.field(QStringLiteral("CEP"));
    // The field's validation rule is taken out for this single assignment and put back by the
    // guard, even if the assignment throws. Otherwise the rule would stay lost for every later
    // postal code.
    auto regra = std::exchange(cep.onValidate, {});
    const auto volta = qScopeGuard([&] { cep.onValidate = std::move(regra); });
    cep.setValue(geral);
}

void RegistraCEPSUS(const QString& cep, const QString& cidade, const QString& uf)
{
    if (!Dados || !Dados->CEPSUS)
        return;
    db::DataSet& cepSUS = *Dados->CEPSUS;
    // Closed first so that the new parameter takes effect on opening. The guard below closes it
    // again on every way out, including the early returns.
    cepSUS.close();
    cepSUS.param(QStringLiteral("CEP")).setValue(cep);
    cepSUS.open();
    const auto fecha = qScopeGuard([&] { cepSUS.close(); });
    // A row already there ends the work, which prevents a second one for the same code.
    if (!cepSUS.isEmpty())
        return;
    db::DataSet municipio(Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    municipio.sql().setLines({"SELECT M.MUNCOD, M.MUNNOMEX, U.UFSIGLA", "FROM CADMUN M",
                              "INNER JOIN CADUF U ON (U.UFCOD=M.UFCOD)",
                              "WHERE M.MUNNOMEX = CAST(:CIDADE AS VARCHAR(200)) AND U.UFSIGLA = CAST(:UF AS VARCHAR(10))"});
    municipio.param(QStringLiteral("CIDADE")).setValue(cidade);
    municipio.param(QStringLiteral("UF")).setValue(uf);
    municipio.open();
    if (municipio.isEmpty())
        return;
    // Reached only when the code is new and its city was found, so a row is never stored without a
    // municipality.
    cepSUS.append();
    cepSUS.field(QStringLiteral("CEP_CODIGO")).setValue(cep);
    cepSUS.field(QStringLiteral("CEP_MUNICIPIO")).setValue(municipio.field(QStringLiteral("MUNCOD")).value());
    cepSUS.field(QStringLiteral("CEP_UF")).setValue(uf);
    cepSUS.post();
}
