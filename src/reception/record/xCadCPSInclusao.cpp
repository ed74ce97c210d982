// Starting a new attendance and copying its executing professional into the requester.
#include <QCoreApplication>
#include <QPushButton>
#include <QTabWidget>

#include "data/agenda/xAgendaComum.h"
#include "data/xDados.h"
#include "data/xDadosConexoes.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/SqlText.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBEdit.h"
#include "reception/record/xCadCPS.h"
#include "reception/record/xCadCPS_p.h"

// Appends the CPS1 row of a new attendance with zeroed totals and a preset agreement, and fills
// the requester columns of a row under edit from the professional in MEDRESP. That copy finds the
// professional in PesquisaMed, takes over date, state and council, then chooses the document for
// SOLCNPJ by the agreement's kind and two parameters kept in priv. Both paths write to CPS1
// without posting it, so saving or cancelling stays with the rest of the form.
bool AvisoRevisaoPendente = false;

using agenda::Parametro;

namespace {

// The requester's kind of council, as the guides code it.
QString TipoSolicitante(const QString& conselho)
{
    // The match is exact, so the caller trims first: "CRP" gives "04", while a kind that is not in
    // the table, or an empty one, falls to "01".
    static const struct {
        const char* conselho;
        const char* tipo;
    } tabela[] = {{"OUT", "99"}, {"CRN", "36"}, {"CRO", "02"}, {"CRP", "04"}};
    for (const auto& t : tabela)
        if (conselho == QLatin1String(t.conselho))
            return QLatin1String(t.tipo);
    return QStringLiteral("01");
}

// The outside requester's row for a council number and state; empty when there is none
// (or when the number is not one).
QVariantMap MedicoSolicitante(const QString& cremeb, const QString& uf)
{
    // The whole trimmed text must be a number: " 1234 " searches for 1234, while "1234-A" or an
    // empty text returns before any query is run.
    bool numero = false;
    const qlonglong codigo = cremeb.trimmed().toLongLong(&numero);
    if (!numero)
        return {};
    db::Statement q(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    q.setSql(QStringLiteral("SELECT FIRST 1 CPF, UNIMED, CREMEB FROM MEDICOSOLICITANTE WHERE CREMEB = :CREMEB AND UF = :UF"));
    q.param(QStringLiteral("CREMEB")).setAsLargeInt(codigo);
    q.param(QStringLiteral("UF")).setAsString(uf);
    q.execute();
    if (!q.next())
        return {};
    // The values are taken into the map before the statement is closed.
    QVariantMap linha{{QStringLiteral("CPF"), q.value(0)}, {QStringLiteral("UNIMED"), q.value(1)},
                      {QStringLiteral("CREMEB"), q.value(2)}};
    q.close();
    return linha;
}

// Null, missing and blank values all become an empty string, so callers can fall back from one
// source to the next with isEmpty alone.
QString preenchido(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString().trimmed();
}

}  // namespace

bool TCad_CPS::editando(const db::DataSet& d)
{
    return d.state() == db::State::Edit || d.state() == db::State::Insert;
}

void TCad_CPS::ActIncluirExecute()
{
    AvisoRevisaoPendente = true;
    // Without the button enabled no row is appended, but the photo is still reset below.
    if (priv->Incluir->isEnabled()) {
        db::DataSet& cps = *Dados->CPS1;
        PageControl2->setCurrentIndex(0);
        PageControl1->setCurrentWidget(priv->Tela1);
        cps.append();
        // The totals start at 0 instead of null.
        for (const char* campo : {"VALORTOTAL", "TOTALMATMED", "DESCONTO"})
            cps.field(QLatin1String(campo)).setValue(0);
        // An unset parameter is treated as "0", which means no default agreement.
        QString padrao = Parametro(QStringLiteral("conveniopadrao"));
        if (padrao.isEmpty())
            padrao = QStringLiteral("0");
        // The new row's controls laid out first: the box that takes the focus is scrolled
        // into sight where it stands now, not where the page it left had it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        // Focus goes to the first box still to be filled. With a default of "12" the agreement is
        // already set, so it goes to w_TipoAtende; with "0" it goes to the patient or the
        // agreement, as IniciaCodigoPac says.
        if (padrao != QLatin1String("0")) {
            cps.field(QStringLiteral("CONVENIO")).setValue(padrao);
            priv->w_TipoAtende->setFocus();
        } else if (Parametro(QStringLiteral("IniciaCodigoPac")) == QLatin1String("S")) {
            priv->w_Paciente->setFocus();
        } else {
            priv->w_Convenio->setFocus();
        }
    }
    priv->Foto1->setPixmap(priv->Image2);
}

void TCad_CPS::leParametrosSolicitante()
{
    // Once the flag is set, a later change to either parameter is not seen by this form.
    if (priv->parametrosSolicitanteLidos_)
        return;
    priv->cpfsolicita = Parametro(QStringLiteral("cpfsolicita"));
    priv->CodUNIMED = Parametro(QStringLiteral("CodUNIMED"));
    priv->parametrosSolicitanteLidos_ = true;
}

void TCad_CPS::SpeedButton32Click()
{
    TDados& d = *Dados;
    db::DataSet& cps = *d.CPS1;
    db::DataSet& med = *d.PesquisaMed;
    const QVariant medresp = cps.field(QStringLiteral("MEDRESP")).value();
    // The list already open is tried first; only a miss makes the query run again, limited to
    // active professionals.
    bool achou = !medresp.isNull() && med.active() && med.locate(QStringLiteral("A_MEDICOS"), medresp);
    if (!achou) {
        med.close();
        med.sql().setLine(2, QStringLiteral("WHERE MEDICOS.ATIVO='S'"));
        med.open();
        achou = !medresp.isNull() && med.locate(QStringLiteral("A_MEDICOS"), medresp);
    }
    if (!editando(cps) || medresp.isNull() || !achou)
        return;
    leParametrosSolicitante();

    auto campo = [&cps](const char* nome) -> db::Field& { return cps.field(QLatin1String(nome)); };
    auto doMedico = [&med](const char* nome) { return med.field(QLatin1String(nome)).asString(); };
    try {
        campo("SOLDATA").setValue(campo("A_DATAFAT").value());
        campo("UFCREMEBSOL").setValue(med.field(QStringLiteral("UFCREMEB")).value());
    } catch (const std::exception&) {
        // A date or state the requester columns refuse leaves them as they were.
    }
    const QString cremeb = doMedico("A_CREMEB");
    campo("SOLCREMEB").setValue(med.field(QStringLiteral("A_CREMEB")).value());
    campo("SOLTIPO").setValue(TipoSolicitante(doMedico("TIPOCONSELHO").trimmed()));

    // The state is read back from the row, so if its assignment above was refused the search uses
    // the value the row already had.
    const QString uf = campo("UFCREMEBSOL").asString();
    const int kind = tipoConvenio();
    // This case comes before cpfsolicita and wins over it. The first filled value of CPF, UNIMED
    // and CREMEB is taken; with no requester row all three are empty and so is SOLCNPJ.
    if (priv->CodUNIMED == QLatin1String("S") && (kind == 3 || kind == 27)) {
        const QVariantMap sol = MedicoSolicitante(cremeb, uf);
        QString valor = preenchido(sol.value(QStringLiteral("CPF")));
        if (valor.isEmpty())
            valor = preenchido(sol.value(QStringLiteral("UNIMED")));
        if (valor.isEmpty())
            valor = preenchido(sol.value(QStringLiteral("CREMEB")));
        campo("SOLCNPJ").setValue(valor);
    } else if (priv->cpfsolicita != QLatin1String("S")) {
        // An agreement tied to a company uses that company's CNPJ, and if that is blank SOLCNPJ
        // stays untouched. An agreement with no company takes the CNPJ of the current Empresas
        // row.
        const QVariant empresa =
            d.Convenio->lookup(QStringLiteral("CONVENIO"), campo("CONVENIO").value(), QStringLiteral("EMPRESA"));
        if (!preenchido(empresa).isEmpty()) {
            const QString cnpj = preenchido(db::scalar(
                *d.conexoes().Fatura,
                QStringLiteral("SELECT E.CNPJ FROM CONVENIO C JOIN EMPRESAS E ON (E.CODIGO = C.EMPRESA) WHERE C.CONVENIO = :CONVENIO"),
                {{QStringLiteral("CONVENIO"), campo("CONVENIO").value()}}, d.conexoes().TransFatura));
            if (!cnpj.isEmpty())
                campo("SOLCNPJ").setValue(cnpj);
        } else {
            campo("SOLCNPJ").setValue(d.Empresas->field(QStringLiteral("CNPJ")).value());
        }
    } else {
        // The outside requester's CPF is preferred; the professional's own A_CPF fills in when
        // that row is missing or its CPF is blank.
        QString cpf = preenchido(MedicoSolicitante(cremeb, uf).value(QStringLiteral("CPF")));
        if (cpf.isEmpty())
            cpf = doMedico("A_CPF");
        campo("SOLCNPJ").setValue(cpf);
    }
    campo("SOLESP1").setValue(campo("ESPECIALIDADE").asString().trimmed());
}
