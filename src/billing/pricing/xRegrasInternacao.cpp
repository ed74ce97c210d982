// Life of the inpatient account rules, their attachment to the datasets, and the steps
// that the period, procedure and material handlers share.
#include "billing/pricing/xRegrasInternacao.h"
#include "billing/pricing/xGuardasConta.h"

#include "billing/pricing/xContaGravada.h"
#include "billing/pricing/xPosicionaConvenio.h"
#include "billing/pricing/xSemSeguirMestre.h"
#include "core/xParametros.h"
#include "data/cadastros/xChecaDocumentos.h"
#include "data/xDados.h"
#include "data/xLancamentosPendentes.h"
#include "platform/db/LockWait.h"
#include "platform/db/EngineError.h"
#include "platform/ui/Dialogs.h"
#include "platform/util/IniFile.h"

namespace {
namespace WS_UNIDADE {
// This name is how RegrasInternacao finds the rules among the children of TDados, so the
// constructor and the lookup must keep sharing this constant.
const char* const kNomeObjeto = "RegrasInternacao";
const QString kContaComEnvio = QStringLiteral("Conta com data de Envio\rImpossivel Modificar Item");
}  // namespace WS_UNIDADE
}  // namespace

// The function object is built on the first call and handed out by reference, so assigning to the
// result installs the right for every TDados at once.
std::function<bool()>& DireitoContasFechadas()
{
    static std::function<bool()> gancho;
    return gancho;
}

// Passing `dados` as the QObject parent makes it the owner, so nobody deletes the rules by hand.
// The queries of sql_ run in TransFatura, the same transaction that Inter3AfterPost and
// Inter3AfterDelete commit.
TRegrasInternacao::TRegrasInternacao(TDados& dados)
    : QObject(&dados), d(dados), sql_(*dados.conexoes().Fatura, dados.conexoes().TransFatura)
{
    setObjectName(QString::fromLatin1(WS_UNIDADE::kNomeObjeto));
}

TRegrasInternacao::~TRegrasInternacao() = default;

TRegrasInternacao* RegrasInternacao(TDados& dados)
{
    return dados.findChild<TRegrasInternacao*>(QString::fromLatin1(WS_UNIDADE::kNomeObjeto),
                                               Qt::FindDirectChildrenOnly);
}

void LigaRegrasInternacao(TDados& dados)
{
    // A second call must change nothing: chaining the handlers again would run each of them twice
    // per event.
    if (RegrasInternacao(dados))
        return;
    auto* r = new TRegrasInternacao(dados);
    // The closures keep a bare pointer to the rules, which is valid while `dados` lives because
    // the rules are its child.
    const auto evento = [r](void (TRegrasInternacao::*h)(db::DataSet&)) {
        return [r, h](db::DataSet& ds) { (r->*h)(ds); };
    };
    // Unlike the dataset events, a field check is assigned and not chained: it replaces whatever
    // onValidate the field already had.
    const auto campo = [r](db::DataSet& ds, const char* nome, void (TRegrasInternacao::*h)(db::Field&)) {
        ds.field(QString::fromLatin1(nome)).onValidate = [r, h](db::Field& f) { (r->*h)(f); };
    };
    using R = TRegrasInternacao;

    db::DataSet& inter2 = *dados.Inter2;
    TDados::Encadeia(inter2.afterInsert, evento(&R::Inter2AfterInsert));
    TDados::Encadeia(inter2.afterEdit, evento(&R::Inter2AfterEdit));
    TDados::Encadeia(inter2.beforePost, evento(&R::Inter2BeforePost));
    TDados::Encadeia(inter2.afterDelete, evento(&R::Inter2AfterDelete));

    db::DataSet& inter3 = *dados.Inter3;
    TDados::Encadeia(inter3.beforeInsert, evento(&R::Inter3BeforeInsert));
    TDados::Encadeia(inter3.afterInsert, evento(&R::Inter3AfterInsert));
    TDados::Encadeia(inter3.beforeEdit, evento(&R::Inter3BeforeEdit));
    TDados::Encadeia(inter3.afterEdit, evento(&R::Inter3AfterEdit));
    TDados::Encadeia(inter3.beforePost, evento(&R::Inter3BeforePost));
    TDados::Encadeia(inter3.afterPost, evento(&R::Inter3AfterPost));
    TDados::Encadeia(inter3.beforeDelete, evento(&R::Inter3BeforeDelete));
    TDados::Encadeia(inter3.afterDelete, evento(&R::Inter3AfterDelete));
    TDados::Encadeia(inter3.afterCancel, evento(&R::Inter3AfterCancel));
    campo(inter3, "CODIGOAMB", &R::Inter3CODIGOAMBValidate);
    campo(inter3, "PORTE", &R::Inter3PORTEValidate);
    campo(inter3, "QUANTIDADE", &R::Inter3QUANTIDADEValidate);
    campo(inter3, "A_DATA", &R::Inter3A_DATAValidate);
    campo(inter3, "A_HORA", &R::Inter3A_HORAValidate);
    campo(inter3, "A_MEDICOS", &R::Inter3A_MEDICOSValidate);
    campo(inter3, "CODESP", &R::Inter3CODESPValidate);
    campo(inter3, "COBRAR", &R::Inter3COBRARValidate);
    campo(inter3, "UNIDADENEGOCIO", &R::UNIDADENEGOCIOValidate);

    db::DataSet& inter32 = *dados.Inter32;
    TDados::Encadeia(inter32.afterInsert, evento(&R::Inter32AfterInsert));
    TDados::Encadeia(inter32.beforeEdit, evento(&R::Inter32BeforeEdit));
    TDados::Encadeia(inter32.afterEdit, evento(&R::Inter32AfterEdit));
    TDados::Encadeia(inter32.beforePost, evento(&R::Inter32BeforePost));
    TDados::Encadeia(inter32.afterPost, evento(&R::Inter32AfterPost));
    TDados::Encadeia(inter32.beforeDelete, evento(&R::Inter32BeforeDelete));
    TDados::Encadeia(inter32.afterDelete, evento(&R::Inter32AfterDelete));
    TDados::Encadeia(inter32.afterCancel, evento(&R::Inter32AfterCancel));
    campo(inter32, "CODIGOMM", &R::Inter32CODIGOMMValidate);
    campo(inter32, "A_DATA", &R::Inter32A_DATAValidate);
    campo(inter32, "A_MEDICOS", &R::Inter32A_MEDICOSValidate);
    campo(inter32, "UNIDADENEGOCIO", &R::UNIDADENEGOCIOValidate);

    TDados::Encadeia(dados.CPS2->afterCancel, [](db::DataSet&) { LimpaLancamentosPendentes(); });
    TDados::Encadeia(dados.CPS1->afterScroll, evento(&R::CPS1AfterScroll));
    // Opening can put another attendance under the cursor just as a move can, so it goes through
    // the same comparison.
    TDados::Encadeia(dados.CPS1->afterOpen, evento(&R::CPS1AfterScroll));
}

void TRegrasInternacao::CPS1AfterScroll(db::DataSet& ds)
{
    // An empty dataset counts as a null attendance. Moving from attendance 120 to 121 drops the
    // noted companions, while an event that leaves the cursor on 120 keeps them.
    const QVariant atendimento = ds.isEmpty() ? QVariant() : ds.field(QStringLiteral("CODIGOCPS")).value();
    if (atendimento != atendimentoVisto_)
        LimpaLancamentosPendentes();
    atendimentoVisto_ = atendimento;
}

QString TRegrasInternacao::unidadeNegocioPadrao()
{
    // The optional tells "not read yet" from "read and empty", so an empty setting is also read
    // once per save. Inter3AfterPost resets it when the companions are done.
    if (criandoCompanheiros_ && unidadeDosCompanheiros_)
        return *unidadeDosCompanheiros_;
    // Without a user settings file the result is an empty text, and Inter3AfterInsert then leaves
    // the item's unit unset.
    QString unidade = IniUser ? IniUser->readString(QStringLiteral("main"), QStringLiteral("unidadenegocio")).trimmed()
                              : QString();
    if (criandoCompanheiros_)
        unidadeDosCompanheiros_ = unidade;
    return unidade;
}

int TRegrasInternacao::tipoAtendimento()
{
    // Despite the field's name the value is used as the kind of attendance: 1 turns on the
    // restriction check of verificaProfissional, 3 the date checks of verificaDataItem.
    return d.CPS1->field(QStringLiteral("CODIGOPLA")).asInteger();
}

void TRegrasInternacao::recusa()
{
    // The exception carries no text, so a caller that wants the user to know the reason shows its
    // message first. criaCompanheiro catches this type and goes on with the next companion.
    throw db::Abort();
}

bool TRegrasInternacao::usuarioMestre()
{
    return d.UsuarioLogado() == 1;
}

bool TRegrasInternacao::direitoContasFechadas()
{
    const auto& gancho = DireitoContasFechadas();
    // The hook is tested before the call because calling an empty std::function throws.
    return gancho && gancho();
}

// An item changes inside the period: a period still being typed is saved first, without
// the items reopening under the event that is changing one of them.
void TRegrasInternacao::postaPeriodoPendente()
{
    db::DataSet& periodo = *d.Inter2;
    if (periodo.state() != db::State::Insert && periodo.state() != db::State::Edit)
        return;
    // Both guards last until the function returns, so they are also released when the post of the
    // period throws.
    conta::SemSeguirMestre semItens(*d.Inter3);
    conta::SemSeguirMestre semMatMed(*d.Inter32);
    periodo.post();
}

bool TRegrasInternacao::contaEnviada()
{
    db::DataSet& periodo = *d.Inter2;
    // With no period loaded there is nothing sent, and asking for the fields of an empty dataset
    // is avoided.
    if (!periodo.active() || periodo.isEmpty())
        return false;
    // Either date is enough to make the account count as sent.
    return DataPreenchida(periodo.field(QStringLiteral("A_ENVIO")))
           || DataPreenchida(periodo.field(QStringLiteral("A_DATADIA")));
}

// A conferred attendance, then a sent account: the message, and the refusal unless the
// user is one the action lets through.
void TRegrasInternacao::guardaEnviado(bool passa)
{
    d.BloqueaCPSConferido();
    if (!contaEnviada())
        return;
    // The message is shown even to a user who may go on; `passa` decides only whether the action
    // is refused.
    ui::Dialogs::error(WS_UNIDADE::kContaComEnvio);
    if (!passa)
        recusa();
}

// The same guards on the account as stored when the item is written: the attendance and
// the period stay locked in the items' transaction until the write is committed.
void TRegrasInternacao::guardaEnviadoGravado(db::DataSet& itens, bool passa)
{
    // The keys come from the item itself, so the rows locked are those of the account it will be
    // written to, wherever the other datasets stand.
    const QVariant codigoint = itens.field(QStringLiteral("CODIGOINT")).value();
    db::Database& banco = *itens.database();
    db::Transaction* tr = itens.transaction();
    // The attendance is locked before the period. Code that takes both locks should keep this
    // order, since the opposite one can deadlock two workstations.
    const conta::ContaGravada conta = conta::TravaConta(banco, tr, codigoint);
    // From here on the attendance is locked, so the checks that may refuse run inside this call. A
    // refusal moved outside it would miss its handling of the locks.
    db::refuseReleasingLocks(banco, tr, [&] {
        // The flag comes from the row just locked and not from the loaded dataset; user 1 skips
        // this check.
        if (conta.conferido && d.UsuarioLogado() != 1)
            d.BloqueaCPSConferido(true);
        const conta::PeriodoGravado periodo =
            conta::TravaPeriodo(banco, tr, codigoint, itens.field(QStringLiteral("TRATAMENTO")).value());
        if (!periodo.enviado)
            return;
        // Sent by another workstation after this one loaded the period: what the user sees is
        // no longer the account, and nobody, the master user included, writes into it unaware.
        if (!contaEnviada()) {
            conta::AvisaContaEnviada();
            recusa();
        }
        // The loaded period already showed the account as sent, so a permitted user has had the
        // warning from guardaEnviado and is not asked again.
        if (passa)
            return;
        ui::Dialogs::error(WS_UNIDADE::kContaComEnvio);
        recusa();
    });
}

void TRegrasInternacao::posicionaConvenioDoPeriodo()
{
    // The plan is the period's own. This has to run before glosaParticular or
    // repostaPeriodoAlterado reads PARTICULAR, which they take from the row Convenio stands on.
    conta::PosicionaConvenio(d, d.Inter2->field(QStringLiteral("CONVENIO")).asInteger());
}

// Items of a private-pay plan that will be exported are posted fully disallowed.
bool TRegrasInternacao::glosaParticular()
{
    // EXPCPSPARTICULAR and PARTICULAR must be exactly "S", but EXPCPSGLOSA blocks only when it is
    // exactly "N": left blank, it still lets the disallowance through. A period with a send date
    // is left alone.
    db::DataSet& empresa = *d.Empresas;
    return empresa.field(QStringLiteral("EXPCPSPARTICULAR")).asString() == QLatin1String("S")
           && !DataPreenchida(d.Inter2->field(QStringLiteral("A_ENVIO")))
           && d.Convenio->field(QStringLiteral("PARTICULAR")).asString() == QLatin1String("S")
           && empresa.field(QStringLiteral("EXPCPSGLOSA")).asString() != QLatin1String("N");
}

void TRegrasInternacao::UNIDADENEGOCIOValidate(db::Field& f)
{
    // The unit is optional: a null or blank one passes without a query.
    if (f.isNull() || f.asString().trimmed().isEmpty())
        return;
    if (!sql_.linha(QStringLiteral("SELECT FIRST 1 1 AS X FROM UNIDADENEGOCIO WHERE CODIGO = :C"), {{"C", f.asInteger()}})
             .existe()) {
        ui::Dialogs::warning(QStringLiteral("Unidade de Negócio não Cadastrado!"));
        recusa();
    }
}

// The professional of an item: registered, active, and for outpatient attendances not
// restricted for the period's plan.
void TRegrasInternacao::verificaProfissional(db::DataSet& ds, const QVariant& codigo, const QString& campoNome,
                                             const QString& textoInativo, const QString& prefixoRestrito)
{
    // This row is read through linhasDoItem_, so the companions of an item can reuse it; the
    // restriction further down is queried each time.
    const TLinha medico =
        linhasDoItem_.linha(QStringLiteral("SELECT FIRST 1 A_NOME, ATIVO FROM MEDICOS WHERE A_MEDICOS = :M"), {{"M", codigo}});
    if (!medico.existe()) {
        ui::Dialogs::warning(QStringLiteral("Item Profissional nº ") + codigo.toString() + QStringLiteral(" não Cadastrado!"));
        recusa();
    }
    // Only an explicit "N" refuses; a null ATIVO counts as active.
    if (medico.texto("ATIVO") == QLatin1String("N")) {
        ui::Dialogs::warning(textoInativo);
        recusa();
    }
    db::Field& nome = ds.field(campoNome);
    // The name is filled in before the restriction is known, so that refusal has to clear it
    // again. The two refusals above leave the previous name as it was.
    nome.setValue(medico.valor("A_NOME"));
    const int tipo = tipoAtendimento();
    if (tipo != 1)
        return;
    // One row for this professional, plan and kind of attendance is enough to refuse.
    const bool restrito =
        sql_.linha(QStringLiteral("SELECT FIRST 1 1 AS X FROM MEDICOREST WHERE A_MEDICOS = :M AND CONVENIO = :C "
                                  "AND TIPO = :T"),
                   {{"M", codigo}, {"C", d.Inter2->field(QStringLiteral("CONVENIO")).asInteger()}, {"T", tipo}})
            .existe();
    if (restrito) {
        nome.clear();
        ui::Dialogs::warning(prefixoRestrito + codigo.toString()
                             + QStringLiteral(" não pode realizar esse tipo de atendimento nesse Convênio"));
        recusa();
    }
}
