// Life of the rules object and the steps several handlers share.
#include "billing/pricing/xRegrasItensConta.h"

#include <QPointer>
#include <memory>

#include "billing/pricing/xApelidoProc.h"
#include "billing/pricing/xPosicionaConvenio.h"
#include "billing/pricing/xRegrasMatMedConta.h"
#include "billing/pricing/xTabelaPreco.h"
#include "billing/pricing/xTotalConta.h"
#include "data/xDados.h"
#include "data/xTabelaPrecoRegistro.h"
#include "data/xTotaisDaConta.h"
#include "platform/db/EngineError.h"
#include "core/xParametros.h"

namespace {
// Creates one rules object per data module and connects it to the item datasets.
// LigaRegrasItensConta fills the shared fee-table hooks, builds the object as a child of the
// module and attaches its handlers to CPS2 and CPS3, so an edit or a post reaches the rules
// without the caller naming them. RegrasItensConta later finds that object by name among the
// module's children. The remaining methods are steps the handlers share.
const char* const kNomeObjeto = "RegrasItensConta";
}

// The data module is the QObject parent and so deletes this object; d stays valid because the
// rules die with their owner.
TRegrasItensConta::TRegrasItensConta(TDados& dados)
    : QObject(&dados), d(dados), sql_(*dados.conexoes().Fatura, dados.conexoes().TransFatura)
{
    setObjectName(QString::fromLatin1(kNomeObjeto));
}

TRegrasItensConta::~TRegrasItensConta() = default;

TRegrasItensConta* RegrasItensConta(TDados& dados)
{
    // Asked several times for every item priced: the rules found last answer while they
    // live and belong to the same data module, without a walk of its children by name.
    static QPointer<TRegrasItensConta> achadas;
    // QPointer turns null when the object is destroyed, and the parent test keeps the rules of one
    // data module from answering for another.
    if (achadas && achadas->parent() == &dados)
        return achadas.data();
    TRegrasItensConta* r =
        dados.findChild<TRegrasItensConta*>(QString::fromLatin1(kNomeObjeto), Qt::FindDirectChildrenOnly);
    // A miss is not cached, so a call made before the rules are installed does not hide them
    // afterwards.
    if (r)
        achadas = r;
    return r;
}

void LigaRegrasItensConta(TDados& dados)
{
    // The hooks are set before the early return below, so a repeated call renews them without
    // attaching the dataset handlers twice.
    RegrasDeTabelaPreco() = {
        .buscarTabela = [](TDados& t) { ::BuscarTabela(t); },
        .checaTipoTabelaConv = [](TDados& t, int convenio) { return ::checaTipoTabelaConv(t, convenio); },
        .calculaTotalCPS =
            [](TDados& t) {
                // The sum is skipped while companions are being posted; with no rules object
                // installed it runs as usual.
                const TRegrasItensConta* r = RegrasItensConta(t);
                if (!r || !r->lancandoCompanheiros())
                    conta::CalculaTotalCPS(t);
            },
        .apelidoProc = [](TDados& t, const QString& codigo) { return conta::ApelidoProc(t, codigo); },
        .apelidoProcTUSS = &conta::ApelidoProcTUSS,
        .apelidosDeUmaImpressao =
            [] {
                // Each request gets its own ApelidosDoPlano, kept alive by the returned function
                // and shared by its copies.
                auto apelidos = std::make_shared<conta::ApelidosDoPlano>();
                return [apelidos](TDados& t, const QString& codigo) { return apelidos->ApelidoProc(t, codigo); };
            },
    };
    LigaRegrasMatMedConta(dados);
    // Without this exit a second call would chain every handler again and run each rule twice per
    // event.
    if (RegrasItensConta(dados))
        return;
    auto* r = new TRegrasItensConta(dados);

    db::DataSet& cps2 = *dados.CPS2;
    const auto evento = [r](void (TRegrasItensConta::*h)(db::DataSet&)) {
        return [r, h](db::DataSet& ds) { (r->*h)(ds); };
    };
    TDados::Encadeia(cps2.beforeInsert, evento(&TRegrasItensConta::CPS2BeforeEdit));
    TDados::Encadeia(cps2.beforeEdit, evento(&TRegrasItensConta::CPS2BeforeEdit));
    TDados::Encadeia(cps2.afterInsert, evento(&TRegrasItensConta::CPS2AfterInsert));
    TDados::Encadeia(cps2.afterEdit, evento(&TRegrasItensConta::CPS2AfterEdit));
    TDados::Encadeia(cps2.beforePost, evento(&TRegrasItensConta::CPS2BeforePost));
    TDados::Encadeia(cps2.afterPost, evento(&TRegrasItensConta::CPS2AfterPost));
    TDados::Encadeia(cps2.beforeDelete, evento(&TRegrasItensConta::CPS2BeforeDelete));
    TDados::Encadeia(cps2.afterDelete, evento(&TRegrasItensConta::CPS2AfterDelete));
    TDados::Encadeia(dados.CPS3->beforeDelete, evento(&TRegrasItensConta::CPS2BeforeDelete));
    TDados::Encadeia(dados.CPS3->afterDelete, evento(&TRegrasItensConta::CPS2AfterDelete));
    // A post in CPS3 runs the same handler as a delete there.
    TDados::Encadeia(dados.CPS3->afterPost, evento(&TRegrasItensConta::CPS2AfterDelete));
    LigaTotaisDaConta(dados);

    const auto campo = [&cps2, r](const char* nome, void (TRegrasItensConta::*h)(db::Field&)) {
        // Assigned, not chained: a check already on the field is replaced.
        cps2.field(QString::fromLatin1(nome)).onValidate = [r, h](db::Field& f) { (r->*h)(f); };
    };
    campo("CODIGOAMB", &TRegrasItensConta::CPS2CODIGOAMBValidate);
    campo("A_MEDICOS", &TRegrasItensConta::CPS2A_MEDICOSValidate);
    campo("QUANTIDADE", &TRegrasItensConta::CPS2QUANTIDADEValidate);
    campo("DATA", &TRegrasItensConta::CPS2DATAValidate);
    campo("HORA", &TRegrasItensConta::CPS2HORAValidate);
    campo("ESPECIALIDADE", &TRegrasItensConta::CPS2ESPECIALIDADEValidate);
    campo("GLOSA", &TRegrasItensConta::CPS2GLOSAValidate);
    campo("REPRESENTA", &TRegrasItensConta::CPS2REPRESENTAValidate);
    campo("SUSTIPO", &TRegrasItensConta::CPS2SUSTIPOValidate);
}

void TRegrasItensConta::recusa()
{
    // The exception leaves the calling handler at once, so anything to be undone, such as
    // cancelling the item, must come before this call.
    throw db::Abort();
}

int TRegrasItensConta::tipoAtendimento()
{
    return d.CPS1->field(QStringLiteral("CODIGOPLA")).asInteger();
}

void TRegrasItensConta::posicionaConvenio()
{
    conta::PosicionaConvenio(d, d.CPS1->field(QStringLiteral("CONVENIO")).asInteger());
}

// Whether one of the professional's DEFPROF ranges holds the code (text comparison).
bool TRegrasItensConta::faixaProfissional(int medico, const QString& codigo)
{
    // Both bounds are inclusive and compared as text, character by character: "17120012" lies
    // between "17120000" and "17120039", but "9" sorts after "10".
    return sql_
        .linha(QStringLiteral("SELECT FIRST 1 1 AS ACHOU FROM DEFPROF WHERE A_MEDICOS = :M "
                              "AND A_CODAMB1 <= :C AND A_CODAMB2 >= :C"),
               {{"M", medico}, {"C", codigo}})
        .existe();
}
