// Life of the mat/med rules, the defaults and guards of an item, the post and the field
// checks.
#include "billing/pricing/xRegrasMatMedConta.h"

#include <QDateTime>

#include "billing/pricing/xContaGravada.h"
#include "billing/pricing/xGuardasConta.h"
#include "billing/pricing/xPosicionaConvenio.h"
#include "core/xParametros.h"
#include "data/xDados.h"
#include "platform/db/EngineError.h"
#include "platform/ui/Dialogs.h"
#include "platform/util/Currency.h"
#include "platform/util/IniFile.h"

namespace {
namespace WS_UNIDADE {

const char* const kNomeObjeto = "RegrasMatMedConta";

// The double is turned into Currency before comparing, so both sides are of one type. The test is
// strict: an amount equal to the limit passes.
bool maiorQue(double a, util::Currency b)
{
    return util::Currency::fromDouble(a) > b;
}

}  // namespace WS_UNIDADE
}  // namespace

// The object becomes a QObject child of `dados`, which owns and destroys it; nobody else may
// delete it. Its queries run on the Fatura connection and in that connection's transaction.
TRegrasMatMedConta::TRegrasMatMedConta(TDados& dados)
    : QObject(&dados), d(dados), sql_(*dados.conexoes().Fatura, dados.conexoes().TransFatura)
{
    setObjectName(QString::fromLatin1(WS_UNIDADE::kNomeObjeto));
}

TRegrasMatMedConta::~TRegrasMatMedConta() = default;

TRegrasMatMedConta* RegrasMatMedConta(TDados& dados)
{
    // The object name given in the constructor is the key of this search, so both must use the
    // same constant. Only direct children are looked at.
    return dados.findChild<TRegrasMatMedConta*>(QString::fromLatin1(WS_UNIDADE::kNomeObjeto), Qt::FindDirectChildrenOnly);
}

void LigaRegrasMatMedConta(TDados& dados)
{
    // A second call leaves the installed rules as they are, so each TDados gets one rules object
    // and one set of handlers.
    if (RegrasMatMedConta(dados))
        return;
    auto* r = new TRegrasMatMedConta(dados);
    db::DataSet& cps3 = *dados.CPS3;
    const auto evento = [r](void (TRegrasMatMedConta::*h)(db::DataSet&)) {
        return [r, h](db::DataSet& ds) { (r->*h)(ds); };
    };
    TDados::Encadeia(cps3.beforeInsert, evento(&TRegrasMatMedConta::CPS3BeforeEdit));
    TDados::Encadeia(cps3.beforeEdit, evento(&TRegrasMatMedConta::CPS3BeforeEdit));
    TDados::Encadeia(cps3.afterInsert, evento(&TRegrasMatMedConta::CPS3AfterInsert));
    TDados::Encadeia(cps3.beforePost, evento(&TRegrasMatMedConta::CPS3BeforePost));

    const auto campo = [&cps3, r](const char* nome, void (TRegrasMatMedConta::*h)(db::Field&)) {
        // Assigning onValidate replaces a handler set earlier on the field, unlike the dataset
        // events above, which go through Encadeia. The lambda holds a bare pointer to the rules,
        // which live as long as `dados`.
        cps3.field(QString::fromLatin1(nome)).onValidate = [r, h](db::Field& f) { (r->*h)(f); };
    };
    campo("CODIGOMM", &TRegrasMatMedConta::CPS3CODIGOMMValidate);
    campo("DATA", &TRegrasMatMedConta::CPS3DATAValidate);
    campo("HORA", &TRegrasMatMedConta::CPS3HORAValidate);
    campo("GLOSA", &TRegrasMatMedConta::CPS3GLOSAValidate);
    campo("REPRESENTA", &TRegrasMatMedConta::CPS3REPRESENTAValidate);
}

// ---------------------------------------------------------------- defaults and guards

void TRegrasMatMedConta::CPS3AfterInsert(db::DataSet& ds)
{
    // The defaults agree with the field checks: the date and hour equal those of the attendance,
    // which the checks accept, and a disallowance of 0 is not above the total of an item still
    // without a price. DATA is filled before HORA because the hour check reads it.
    db::DataSet& cps1 = *d.CPS1;
    const auto item = [&](const char* campo) -> db::Field& { return ds.field(QString::fromLatin1(campo)); };
    item("CODIGOCPS").setValue(cps1.field(QStringLiteral("CODIGOCPS")).value());
    item("DATA").setValue(cps1.field(QStringLiteral("A_DATAFAT")).value());
    item("HORA").setValue(cps1.field(QStringLiteral("A_HORA")).value());
    item("QUANTIDADE").setAsInteger(1);
    item("GLOSA").setAsFloat(0);
    item("USER1").setAsInteger(d.UsuarioLogado());
    item("DATA1").setAsDateTime(QDateTime::currentDateTime());
    item("COBRAR").setAsString(QStringLiteral("S"));
    item("IP").setAsString(IPLocal.left(16));
    item("VERSAO").setAsString(VersaoPrograma.left(20));
    // Without a user ini, or with an entry that is empty or not a number, toInt gives 0, which
    // stands for no unit.
    unidadeNegocio_ =
        IniUser ? IniUser->readString(QStringLiteral("main"), QStringLiteral("unidadenegocio")).trimmed().toInt() : 0;
}

void TRegrasMatMedConta::CPS3BeforeEdit(db::DataSet&)
{
    // A FATURA other than 0 marks the account as sent. The refusal throws, so neither the plan nor
    // the lock is looked at for such an account.
    if (d.CPS1->field(QStringLiteral("FATURA")).asInteger() != 0) {
        conta::AvisaContaEnviada();
        recusa();
    }
    posicionaConvenio();
    conta::VerificaTrava(d, 13, 14);
    conta::VerificaAtendimentoFinalizado(d, sql_);
}

// ---------------------------------------------------------------- post

void TRegrasMatMedConta::CPS3BeforePost(db::DataSet& ds)
{
    const int codigo = ds.field(QStringLiteral("CODIGOMM")).asInteger();
    // Only a new item is checked for repetition. An item being edited is already stored, so the
    // query would find the item itself and ask about it on each post.
    if (ds.state() == db::State::Insert) {
        const bool repetido =
            sql_.linha(QStringLiteral("SELECT FIRST 1 1 AS X FROM CPS3 WHERE CODIGOCPS = :A AND CODIGOMM = :C"),
                       {{"A", ds.field(QStringLiteral("CODIGOCPS")).value()}, {"C", codigo}})
                .existe();
        // The question is shown only when the query found the product on the same account.
        // Answering yes lets the second item through; repetition is not forbidden.
        if (repetido
            && !ui::Dialogs::ask(QStringLiteral("Material/Medicamento ") + ds.field(QStringLiteral("A_NOME")).asString()
                                     + QStringLiteral(" já está na conta?(03)\rDeseja lançar novamente?"),
                                 ui::Warning)) {
            // The new record is dropped before the abort, so the dataset does not stay in insert
            // state with the declined item.
            ds.cancel();
            recusa();
        }
    }
    // The item's own fields are settled first. The stored account is then checked through the
    // item's database and transaction, so the check and the write belong to the same transaction.
    AjustaParaGravar(ds);
    conta::GuardaContaGravada(*ds.database(), ds.transaction(), ds.field(QStringLiteral("CODIGOCPS")).value(),
                              conta::MensagemContaEnviada(), 13, 14);
}

void TRegrasMatMedConta::AjustaParaGravar(db::DataSet& ds)
{
    // The stored total is the table's product of quantity and unit price; the
    // disallowance weighs the item at its cents.
    posicionaConvenio();
    // All three conditions must hold: the company flag is on, the account is not yet marked as
    // checked, and the plan is private. The whole item is then disallowed, replacing whatever
    // GLOSA held: 3 units at 2.50 give a GLOSA of 7.50. The plan has to be positioned first, since
    // PARTICULAR is read from the current Convenio row.
    if (d.Empresas->field(QStringLiteral("EXPCPSPARTICULAR")).asString() == QLatin1String("S")
        && d.CPS1->field(QStringLiteral("CONFERIDO")).asString() != QLatin1String("S")
        && d.Convenio->field(QStringLiteral("PARTICULAR")).asString() == QLatin1String("S"))
        ds.field(QStringLiteral("GLOSA")).setAsFloat(totalDoItem().toDouble());
}

// ---------------------------------------------------------------- field checks

void TRegrasMatMedConta::CPS3DATAValidate(db::Field& f)
{
    const QDate atendimento = d.CPS1->field(QStringLiteral("A_DATAFAT")).asDate();
    // An invalid date on either side skips the check. For an attendance on the 10th, the 9th is
    // refused and the 10th accepted.
    if (atendimento.isValid() && f.asDate().isValid() && atendimento > f.asDate()) {
        ui::Dialogs::error(QStringLiteral("Data < que a data do Atendimento!"));
        recusa();
    }
}

void TRegrasMatMedConta::CPS3HORAValidate(db::Field& f)
{
    db::DataSet& cps1 = *d.CPS1;
    // The hour matters only on the day of the attendance itself; on another day any hour is
    // accepted. For an attendance at 14:00, an item of the same day at 13:59 is refused and one at
    // 14:00 passes.
    if (d.CPS3->field(QStringLiteral("DATA")).asDate() != cps1.field(QStringLiteral("A_DATAFAT")).asDate())
        return;
    const QTime inicio = cps1.field(QStringLiteral("A_HORA")).asDateTime().time();
    const QTime nova = f.asDateTime().time();
    if (inicio.isValid() && nova.isValid() && inicio > nova) {
        ui::Dialogs::error(QStringLiteral("Horário < que a Horario do Atendimento!"));
        recusa();
    }
}

void TRegrasMatMedConta::CPS3GLOSAValidate(db::Field& f)
{
    // The limit is worked out from the quantity and unit price the item holds at this moment. On
    // an item of 10.00, a disallowance of 10.00 passes and 10.01 is refused.
    if (WS_UNIDADE::maiorQue(f.asFloat(), totalDoItem())) {
        ui::Dialogs::error(QStringLiteral("Glosa não pode ser maior\rque o valor do item"));
        recusa();
    }
}

void TRegrasMatMedConta::CPS3REPRESENTAValidate(db::Field& f)
{
    // The limit is the GLOSA already in the item, so GLOSA has to be entered first: while it is 0,
    // a value of 5.00 is refused.
    if (WS_UNIDADE::maiorQue(f.asFloat(), d.CPS3->field(QStringLiteral("GLOSA")).asCurrency())) {
        ui::Dialogs::error(QStringLiteral("Representação não pode ser maior\rque o valor glosado"));
        recusa();
    }
}

// ---------------------------------------------------------------- shared steps

util::Currency TRegrasMatMedConta::totalDoItem()
{
    db::DataSet& item = *d.CPS3;
    // The product is formed in Exact and taken to cents once, at the end, so the unit price keeps
    // its further decimals until then: 3 units at 1.333 make 3.999, which becomes 4.00. Rounding
    // the price first would give 3.99.
    return util::Currency::cents(util::Exact(item.field(QStringLiteral("QUANTIDADE")).asInteger())
                                 * item.field(QStringLiteral("UNITARIO")).asFloat());
}

void TRegrasMatMedConta::posicionaConvenio()
{
    // Moves the shared Convenio dataset to the plan of the current account. Methods that read a
    // Convenio field depend on this having been done for the same account.
    conta::PosicionaConvenio(d, d.CPS1->field(QStringLiteral("CONVENIO")).asInteger());
}

int TRegrasMatMedConta::tipoAtendimento()
{
    return d.CPS1->field(QStringLiteral("CODIGOPLA")).asInteger();
}

void TRegrasMatMedConta::recusa()
{
    throw db::Abort();
}
