/*
 * Runs the database reads the wound screens share and builds their lesion data set. Both go
 * through the global data module `Dados`: the name lookup borrows its shared query, while the
 * lesion rows get a data set of their own on its connection and transaction. That set follows the
 * record current in the caller's source, and the region name of a row is computed from its region
 * code when fields are calculated.
 */
#include "inpatient/wounds/xDadosRegistroLesao.h"

#include "data/xDados.h"
#include "inpatient/wounds/xRegioesCorpo.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"

namespace wounds {

// The patient is reached through the attendance: CODIGOCPS selects the CPS1 row, whose CODIGOPAC
// joins PACIENTE. A lookup without a row leaves its members as empty strings.
NomesRegistroLesao NomesDoRegistroLesao(const QVariant& medico, const QVariant& codigocps)
{
    NomesRegistroLesao r;
    db::DataSet& q = *Dados->Pesquisa;
    // The query is shared, so a result left open by an earlier use is closed before the SQL
    // changes.
    q.close();
    q.sql().setLines({QStringLiteral("SELECT A_MEDICOS, A_NOME FROM MEDICOS WHERE A_MEDICOS = :A_MEDICOS")});
    q.param(QStringLiteral("A_MEDICOS")).setValue(medico);
    q.open();
    if (!q.isEmpty())
        r.medico = q.field(QStringLiteral("A_NOME")).asString();
    q.close();
    q.sql().setLines({QStringLiteral("SELECT P.CODIGOPAC, P.A_NOME, P.SEXO FROM PACIENTE P"),
                      QStringLiteral("INNER JOIN CPS1 C ON (C.CODIGOPAC = P.CODIGOPAC)"),
                      QStringLiteral("WHERE C.CODIGOCPS = :CODIGOCPS")});
    q.param(QStringLiteral("CODIGOCPS")).setValue(codigocps);
    q.open();
    if (!q.isEmpty()) {
        r.paciente = q.field(QStringLiteral("A_NOME")).asString();
        r.codigopac = q.field(QStringLiteral("CODIGOPAC")).asString();
        r.sexo = q.field(QStringLiteral("SEXO")).asString();
    }
    q.close();
    return r;
}

QString TagProntuarioLesao(const QVariant& codigocps)
{
    // Without the null test a missing key would convert to 0 and give "prontuario0"; key 57 gives
    // "prontuario57".
    return QStringLiteral("prontuario") + (codigocps.isNull() ? QString() : QString::number(codigocps.toInt()));
}

void AdicionaNomeParteCorpo(db::DataSet& lesoes, int largura)
{
    lesoes.addField(QStringLiteral("NomeParteCorpo"), db::FieldType::String, largura, db::FieldKind::Calculated);
    // `largura` is captured by value because the handler runs long after this function has
    // returned.
    lesoes.onCalcFields = [largura](db::DataSet& d) {
        d.field(QStringLiteral("NomeParteCorpo"))
            .setValue(NomeParteCorpo(d.field(QStringLiteral("PARTEDOCORPO")).asString(), largura));
    };
}

std::optional<int> PerguntaIrPara()
{
    const std::optional<QString> texto = ui::Dialogs::inputQuery(QStringLiteral("Ir Para"), QStringLiteral("Codigo..."));
    if (!texto || texto->trimmed().isEmpty())
        return std::nullopt;
    bool ok = false;
    const int codigo = texto->trimmed().toInt(&ok);
    if (!ok) {
        ui::Dialogs::error(QStringLiteral("'%1' não é um valor inteiro válido").arg(texto->trimmed()));
        return std::nullopt;
    }
    if (codigo <= 0)
        return std::nullopt;
    return codigo;
}

db::DataSet* CriaLesoesCurativo(QObject* dono, db::DataSource* registro)
{
    const auto& c = Dados->conexoes();
    auto* d = new db::DataSet(c.Fatura, c.TransFatura, dono);
    d->setObjectName(QStringLiteral("Pelegrupo"));
    // PELE holds the key of the parent record, while INDICE in the ordering is the lesion row's
    // own key.
    d->sql().setLines(
        {QStringLiteral("SELECT * FROM PELEGRUPO"), QStringLiteral("WHERE PELE = :INDICE"), QStringLiteral("ORDER BY INDICE DESC")});
    d->setUpdateTable(QStringLiteral("PELEGRUPO"), QStringLiteral("INDICE"));
    d->setGeneratorField(QStringLiteral("INDICE"), QStringLiteral("GEN_PELEGRUPO"));
    d->setMasterSource(registro);
    AdicionaNomeParteCorpo(*d, LarguraNomeTela);
    return d;
}

}  // namespace wounds
