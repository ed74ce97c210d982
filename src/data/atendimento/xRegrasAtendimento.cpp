// Creation of the attendance rules and their attachment to the shared datasets.
#include "data/atendimento/xRegrasAtendimento.h"

#include "data/xDados.h"
#include "platform/db/Statement.h"

namespace {

// The last rules object attached, handed out by RegrasAtendimento(); it returns to null when that
// object is destroyed.
TRegrasAtendimento* regrasAtuais = nullptr;

using Evento = void (TRegrasAtendimento::*)(db::DataSet&);
using Validacao = void (TRegrasAtendimento::*)(db::Field&);
using Digitacao = void (TRegrasAtendimento::*)(db::Field&, const QString&);

// A validation added after the one a field already has.
void encadeiaValidacao(std::function<void(db::Field&)>& atual, std::function<void(db::Field&)> nova)
{
    // Calling an empty std::function throws, so a first validation is stored alone instead of
    // being wrapped.
    if (!atual) {
        atual = std::move(nova);
        return;
    }
    // Both functions move into the new closure. The earlier one runs first, so when it refuses by
    // throwing, the later one does not run.
    atual = [antes = std::move(atual), depois = std::move(nova)](db::Field& f) {
        antes(f);
        depois(f);
    };
}

}  // namespace

TRegrasAtendimento& LigaRegrasAtendimento(TDados& dados)
{
    // Owned by `dados` through the QObject parent, so callers must not delete it.
    auto* regras = new TRegrasAtendimento(dados);
    regrasAtuais = regras;
    // The comparison keeps the end of an older object from clearing the pointer to one attached
    // later. Only the address is used, because the object is already being torn down.
    QObject::connect(regras, &QObject::destroyed, [regras] {
        if (regrasAtuais == regras)
            regrasAtuais = nullptr;
    });
    return *regras;
}

TRegrasAtendimento* RegrasAtendimento()
{
    return regrasAtuais;
}

TRegrasAtendimento::TRegrasAtendimento(TDados& dados) : QObject(&dados), dados_(dados)
{
    setObjectName(QStringLiteral("RegrasAtendimento"));
    liga();
    ligaCampos();
}

void TRegrasAtendimento::liga()
{
    db::DataSet& cps1 = *dados_.CPS1;
    // Wraps a method pointer in a closure of the type the dataset events take. Each closure holds
    // a bare `this`, so the rules object must exist for as long as the dataset can fire events.
    const auto evento = [this](Evento metodo) { return [this, metodo](db::DataSet& ds) { (this->*metodo)(ds); }; };
    TDados::Encadeia(cps1.beforeInsert, evento(&TRegrasAtendimento::CPS1BeforeInsert));
    TDados::Encadeia(cps1.afterInsert, evento(&TRegrasAtendimento::CPS1AfterInsert));
    TDados::Encadeia(cps1.beforeEdit, evento(&TRegrasAtendimento::CPS1BeforeEdit));
    TDados::Encadeia(cps1.afterEdit, evento(&TRegrasAtendimento::CPS1AfterEdit));
    TDados::Encadeia(cps1.beforePost, evento(&TRegrasAtendimento::CPS1BeforePost));
    TDados::Encadeia(cps1.afterPost, evento(&TRegrasAtendimento::CPS1AfterPost));
    TDados::Encadeia(cps1.beforeDelete, evento(&TRegrasAtendimento::CPS1BeforeDelete));
    TDados::Encadeia(cps1.onCalcFields, evento(&TRegrasAtendimento::CPS1CalcFields));
    // What an abandoned edit had noted is not carried into the next one.
    TDados::Encadeia(cps1.afterCancel, [this](db::DataSet&) {
        marcacaoParaAtender_ = 0;
        fichaAlterada_ = false;
    });
    cps1.field(QStringLiteral("IMC")).displayFormat = QStringLiteral("#,##0.00");
}

void TRegrasAtendimento::ligaCampos()
{
    db::DataSet& cps1 = *dados_.CPS1;
    // The stored closure captures only `this` and the method pointer, because this helper is gone
    // once ligaCampos() returns.
    const auto valida = [this, &cps1](const char* campo, Validacao metodo) {
        encadeiaValidacao(cps1.field(QString::fromLatin1(campo)).onValidate,
                          [this, metodo](db::Field& f) { (this->*metodo)(f); });
    };
    // Replaces the field's text handler, unlike `valida`, which keeps the earlier function and
    // runs it first.
    const auto digita = [this, &cps1](const char* campo, Digitacao metodo) {
        cps1.field(QString::fromLatin1(campo)).onSetText = [this, metodo](db::Field& f, const QString& t) {
            (this->*metodo)(f, t);
        };
    };
    valida("CODIGOPAC", &TRegrasAtendimento::CPS1CODIGOPACValidate);
    valida("CONVENIO", &TRegrasAtendimento::CPS1CONVENIOValidate);
    valida("CODIGOPLA", &TRegrasAtendimento::CPS1CODIGOPLAValidate);
    valida("A_DATAFAT", &TRegrasAtendimento::CPS1A_DATAFATValidate);
    valida("A_DATA", &TRegrasAtendimento::CPS1A_DATAValidate);
    valida("MATRICULA", &TRegrasAtendimento::CPS1MATRICULAValidate);
    valida("A_CID", &TRegrasAtendimento::CPS1A_CIDValidate);
    valida("CIDOBITO", &TRegrasAtendimento::CPS1CIDOBITOValidate);
    valida("MOTIVO", &TRegrasAtendimento::CPS1MOTIVOValidate);
    valida("SOLDATA", &TRegrasAtendimento::CPS1SOLDATAValidate);
    valida("SOLCNPJ", &TRegrasAtendimento::CPS1SOLCNPJValidate);
    valida("MEDRESP", &TRegrasAtendimento::CPS1MEDRESPValidate);
    valida("DATASAIDA", &TRegrasAtendimento::CPS1DATASAIDAValidate);
    valida("HORASAIDA", &TRegrasAtendimento::CPS1HORASAIDAValidate);
    valida("A_LEITO", &TRegrasAtendimento::CPS1A_LEITOValidate);
    digita("MOTIVO", &TRegrasAtendimento::CPS1MOTIVOSetText);
    // TIPOATEND1 shares the MOTIVO handler, which stores the first character of the text:
    // "7-Cirurgico" becomes "7".
    digita("TIPOATEND1", &TRegrasAtendimento::CPS1MOTIVOSetText);
    digita("TIPOACOMODACAO", &TRegrasAtendimento::CPS1TIPOACOMODACAOSetText);
    digita("GESTACAOALTORISCO", &TRegrasAtendimento::CPS1GESTACAOALTORISCOSetText);

    db::Field& atendimento = cps1.field(QStringLiteral("ATENDIMENTO"));
    // The earlier handler is moved out before the field receives its new one, which then calls it
    // first.
    auto antes = std::move(atendimento.onChange);
    atendimento.onChange = [this, antes = std::move(antes)](db::Field& f) {
        if (antes)
            antes(f);
        CPS1ATENDIMENTOChange(f);
    };
}

// Runs inside the TransFatura transaction, so it also sees what that transaction has written and
// not yet committed. The discharge checks read a null answer as no matching row.
QVariant TRegrasAtendimento::consulta(const QString& sql, const QVariantMap& params)
{
    const TDados::Conexoes& c = dados_.conexoes();
    return db::scalar(*c.Fatura, sql, params, c.TransFatura);
}

int TRegrasAtendimento::usuario() const
{
    return dados_.UsuarioLogado();
}

void TRegrasAtendimento::atribui(const QString& campo, const QVariant& valor)
{
    // The previous flag is restored, not simply cleared, because assignments nest: filling
    // A_DATAFAT runs its validation, which fills A_DATA through this same method, and the outer
    // assignment must still count as the rules' own afterwards. A refusal thrown by a validation
    // restores it too.
    const bool antes = atribuindo_;
    atribuindo_ = true;
    try {
        dados_.CPS1->field(campo).setValue(valor);
    } catch (...) {
        atribuindo_ = antes;
        throw;
    }
    atribuindo_ = antes;
}
