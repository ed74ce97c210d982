// What happens when a field of the booking is entered: the patient, plan, specialty,
// professional, CID-10 and procedure checks with the values they copy, and the SUS
// layout of the procedure fields.
#include <QLineEdit>

#include "data/agenda/xAgendaComum.h"
#include "data/agenda/xProcedimentoPaciente.h"
#include "data/xDados.h"
#include "inpatient/surgery/xMarcacaoCirurgica.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Dialogs.h"

namespace {
namespace WS_UNIDADE {

// Indexed by procedure slot from 0 to 4; the first field has no number, so slot 0 is CODIGOAMB and
// slot 1 is CODIGOAMB1.
const char* const sufixos[] = {"", "1", "2", "3", "4"};

// These codes skip the whole of CODIGOAMBValidate: they are not searched for, and no CODIGOPROC or
// service name is copied for them either.
bool isento(const QString& codigo)
{
    return codigo == QLatin1String("17120012") || codigo == QLatin1String("17120020") ||
           codigo == QLatin1String("17120039");
}

}  // namespace WS_UNIDADE
}  // namespace

// Ties the rules to the fields of the given data set. The rules also run when code sets a field,
// so one can start another: a patient's code fills CONVENIO, which then checks the plan. The
// functions keep a pointer to this form, which must outlive their use.
void TMarcacCirurgica::LigaRegrasCampos(db::DataSet& ds)
{
    using WS_UNIDADE::sufixos;
    ds.field(QStringLiteral("CODIGOPAC")).onValidate = [this](db::Field& f) { CODIGOPACValidate(f); };
    ds.field(QStringLiteral("CONVENIO")).onValidate = [this](db::Field& f) { CONVENIOValidate(f); };
    ds.field(QStringLiteral("ESPECIALIDADE")).onValidate = [this](db::Field& f) { ESPECIALIDADEValidate(f); };
    ds.field(QStringLiteral("A_MEDICOS")).onValidate = [this](db::Field& f) { A_MEDICOSValidate(f); };
    ds.field(QStringLiteral("CID")).onValidate = [this](db::Field& f) { CIDValidate(f); };
    ds.field(QStringLiteral("SOLICITAGUIA")).onValidate = [this](db::Field& f) { SOLICITAGUIAValidate(f); };
    // The slot number is captured by value, so each of the five fields keeps its own index after
    // the loop ends.
    for (int i = 0; i < 5; ++i)
        ds.field(QStringLiteral("CODIGOAMB") + QString::fromLatin1(sufixos[i])).onValidate =
            [this, i](db::Field& f) { CODIGOAMBValidate(f, i); };
    ds.field(QStringLiteral("FEITO")).onChange = [this](db::Field&) { rgFeitoClick(); };
    for (const char* h : {"HORA", "HORA1", "HORA2", "PREVISAOFIM"})
        ds.field(QString::fromLatin1(h)).displayFormat = QStringLiteral("hh:nn");
    ds.field(QStringLiteral("DATA")).displayFormat = QStringLiteral("dd/mm/yyyy");
    // The phone is typed as area code and number; only its digits are stored.
    ds.field(QStringLiteral("TELEFONE")).onSetText = [](db::Field& f, const QString& texto) {
        // "(12) 3456-7890" becomes "1234567890". Digits beyond the eleventh are cut, and a text
        // without digits stores null.
        QString digitos;
        for (const QChar c : texto)
            if (c.isDigit())
                digitos += c;
        f.setValue(digitos.isEmpty() ? QVariant() : QVariant(digitos.left(11)));
    };
    // Keeps just the first character after trimming, and stores null for a blank text.
    ds.field(QStringLiteral("ESTADOCIR")).onSetText = [](db::Field& f, const QString& texto) {
        f.setValue(texto.trimmed().isEmpty() ? QVariant() : QVariant(texto.trimmed().left(1)));
    };
}

// SEXO is looked up from the patient's record and not typed; without a patient's code or a
// recorded sex it is null. CIDValidate depends on this value for its restriction by sex.
void TMarcacCirurgica::MarcaCirurgiaCalcFields(db::DataSet& ds)
{
    const qint64 paciente = ds.field(QStringLiteral("CODIGOPAC")).asLargeInt();
    QString sexo;
    if (paciente != 0 && Dados)
        sexo = agenda::Valor(*Dados, QStringLiteral("SELECT SEXO FROM PACIENTE WHERE CODIGOPAC = :CODIGOPAC"),
                             {{QStringLiteral("CODIGOPAC"), paciente}})
                   .toString();
    ds.field(QStringLiteral("SEXO")).setValue(sexo.isEmpty() ? QVariant() : QVariant(sexo));
}

// Checks the patient and copies name, phone and, if needed, plan. The code after each refuse
// counts on it not returning: with an unknown patient, the lines below would otherwise write empty
// values over the booking.
void TMarcacCirurgica::CODIGOPACValidate(db::Field& campo)
{
    db::DataSet& ds = campo.dataSet();
    const qint64 codigo = campo.asLargeInt();
    // Zero or empty means the patient is being removed, which is refused to a user whose EXCLUIR
    // right is "N", unless a master user. The name and phone already in the row are not cleared
    // here.
    if (codigo == 0) {
        if (Dados && agenda::DireitoDoPrograma(*Dados, QStringLiteral("EXCLUIR")) == QLatin1String("N") &&
            !agenda::UsuarioMestre(*Dados))
            ui::Dialogs::refuse(ui::Error, QStringLiteral("Seu usuário não está autorizado a limpar o campo paciente"));
        return;
    }
    const QVariantMap p = agenda::Linha(
        *Dados, QStringLiteral("SELECT CODIGOPAC, A_NOME, TELEFONE, CONVENIO, SEXO FROM PACIENTE WHERE CODIGOPAC = :CODIGOPAC"),
        {{QStringLiteral("CODIGOPAC"), codigo}});
    if (p.isEmpty())
        ui::Dialogs::refuse(ui::Information, QStringLiteral("Paciente não Cadastrado!"));
    // Name and phone always replace what the booking had, so a name typed earlier is lost;
    // CopiarClick places the name after the code for this reason.
    ds.field(QStringLiteral("PACIENTE")).setValue(p.value(QStringLiteral("A_NOME")));
    ds.field(QStringLiteral("TELEFONE")).setValue(p.value(QStringLiteral("TELEFONE")));
    // The patient's plan is only a default. A booking with plan 7 keeps it even if the patient's
    // record says 12; setting it runs CONVENIOValidate.
    if (ds.field(QStringLiteral("CONVENIO")).asInteger() == 0 && !p.value(QStringLiteral("CONVENIO")).isNull())
        ds.field(QStringLiteral("CONVENIO")).setValue(p.value(QStringLiteral("CONVENIO")));
}

void TMarcacCirurgica::CONVENIOValidate(db::Field& campo)
{
    const int convenio = campo.asInteger();
    // Clearing the plan is accepted, but leaves the plan's name and the field layout as they were.
    if (convenio == 0)
        return;
    const QVariantMap c = agenda::Linha(*Dados, QStringLiteral("SELECT CONVENIO, A_NOME FROM CONVENIO WHERE CONVENIO = :CONVENIO"),
                                        {{QStringLiteral("CONVENIO"), convenio}});
    if (c.isEmpty())
        ui::Dialogs::refuse(ui::Error, QStringLiteral("Convênio não Cadatrado"));
    campo.dataSet().field(QStringLiteral("A_NOME")).setValue(c.value(QStringLiteral("A_NOME")));
    // The SUS layout needs both a SUS company and a plan whose table passes checaTipoTabelaConv;
    // another plan puts the normal layout back.
    AplicaLayoutSus(EmpresaSus() && Dados->checaTipoTabelaConv(convenio));
}

// The specialty is checked only once the row has a patient's name. In CopiarClick it is written
// before PACIENTE, so the check depends on the patient's code having already brought a name.
void TMarcacCirurgica::ESPECIALIDADEValidate(db::Field& campo)
{
    db::DataSet& ds = campo.dataSet();
    if (ds.field(QStringLiteral("PACIENTE")).asString().trimmed().isEmpty())
        return;   // a free row takes any specialty code
    const QVariantMap e = agenda::Linha(
        *Dados, QStringLiteral("SELECT FIRST 1 CODESP, NOME FROM ESPECIALIDADE WHERE CODESP = :CODESP"),
        {{QStringLiteral("CODESP"), campo.asString().trimmed()}});
    if (e.isEmpty())
        ui::Dialogs::refuse(ui::Error, QStringLiteral("Especialidade não Cadastrado"));
    ds.field(QStringLiteral("NOME")).setValue(e.value(QStringLiteral("NOME")));
}

// Fills the specialty from the professional's record only when it is empty, so a chosen one is not
// replaced when the professional changes. The value set here passes through ESPECIALIDADEValidate
// as well.
void TMarcacCirurgica::A_MEDICOSValidate(db::Field& campo)
{
    db::DataSet& ds = campo.dataSet();
    if (!ds.field(QStringLiteral("ESPECIALIDADE")).asString().trimmed().isEmpty() || campo.asInteger() == 0)
        return;
    const QVariant esp = agenda::Valor(*Dados, QStringLiteral("SELECT ESPECIAL FROM MEDICOS WHERE A_MEDICOS = :A_MEDICOS"),
                                       {{QStringLiteral("A_MEDICOS"), campo.asInteger()}});
    if (!esp.toString().trimmed().isEmpty())
        ds.field(QStringLiteral("ESPECIALIDADE")).setValue(esp.toString().trimmed());
}

// Checks the CID-10 code against the table and the patient's sex. Restriction "1" refuses "F" and
// "3" refuses "M"; with another restriction, or when the sex is unknown, the code is accepted.
void TMarcacCirurgica::CIDValidate(db::Field& campo)
{
    const QString cid = campo.asString().trimmed();
    if (cid.isEmpty())
        return;
    const QVariantMap c = agenda::Linha(*Dados, QStringLiteral("SELECT CID10, DESCR, RESTRSEXO FROM CID WHERE CID10 = :CID10"),
                                        {{QStringLiteral("CID10"), cid}});
    if (c.isEmpty())
        ui::Dialogs::refuse(ui::Error, QStringLiteral("Cid-10 não cadastrado."));
    const QString restricao = c.value(QStringLiteral("RESTRSEXO")).toString().trimmed();
    const QString sexo = campo.dataSet().field(QStringLiteral("SEXO")).asString().trimmed();
    if (restricao == QLatin1String("1") && sexo == QLatin1String("F"))
        ui::Dialogs::refuse(ui::Error, QStringLiteral("CID-10 Exclusivo para Paciente do Sexo Masculino"));
    if (restricao == QLatin1String("3") && sexo == QLatin1String("M"))
        ui::Dialogs::refuse(ui::Error, QStringLiteral("CID-10 Exclusivo para Paciente do Sexo Feminino"));
    // The description goes only to the edit on the form, not into a field of the booking. An
    // emptied CID returns earlier and leaves this text unchanged.
    edDescrCid->setText(c.value(QStringLiteral("DESCR")).toString());
}

// Looks the typed code up among the services of the booking's plan, checks it against the patient,
// and copies the service's internal code and name to the fields of the same slot. The plan should
// be set first, since it decides which price tables are searched.
void TMarcacCirurgica::CODIGOAMBValidate(db::Field& campo, int slot)
{
    const QString codigo = campo.asString().trimmed();
    if (codigo.isEmpty() || WS_UNIDADE::isento(codigo))
        return;
    db::DataSet& ds = campo.dataSet();
    const int convenio = ds.field(QStringLiteral("CONVENIO")).asInteger();
    agenda::PosicionaConvenio(*Dados, convenio);
    const QVariantMap tabelas = agenda::Linha(
        *Dados, QStringLiteral("SELECT TABHON, TABTAXA FROM CONVENIO WHERE CONVENIO = :CONVENIO"),
        {{QStringLiteral("CONVENIO"), convenio}});
    // The same code can exist in several tables, so only the plan's two are searched: with TABHON
    // 2 and TABTAXA 5, a service in table 4 is not found. If both have it, the lowest CODIGOSERV
    // wins. Without a plan both parameters are 0.
    const QVariantMap s = agenda::Linha(
        *Dados,
        QStringLiteral("SELECT FIRST 1 CODIGOSERV, A_NOME, A_SEXO, A_MINIMO, A_MAXIMO, ATIVO FROM SERVICOS "
                       "WHERE A_CODAMB = :CODIGO AND (TABELA = :TABHON OR TABELA = :TABTAXA) ORDER BY CODIGOSERV"),
        {{QStringLiteral("CODIGO"), codigo},
         {QStringLiteral("TABHON"), tabelas.value(QStringLiteral("TABHON")).toInt()},
         {QStringLiteral("TABTAXA"), tabelas.value(QStringLiteral("TABTAXA")).toInt()}});
    if (s.isEmpty())
        ui::Dialogs::refuse(ui::Error, QStringLiteral("Procedimento não Cadastrado!"));
    const QString nome = s.value(QStringLiteral("A_NOME")).toString();
    // Only "S" counts as active; an empty ATIVO is refused too.
    if (s.value(QStringLiteral("ATIVO")).toString().trimmed() != QLatin1String("S"))
        ui::Dialogs::refuse(ui::Error, QStringLiteral("Procedimento/Taxa: \r") + nome + QStringLiteral("\r") +
                                           QStringLiteral("não esta Ativado para cobrança em Cadastro de Procedimentos!") +
                                           QStringLiteral("\r") + QStringLiteral("Duvidas entre em contato com o faturamento."));
    const qint64 paciente = ds.field(QStringLiteral("CODIGOPAC")).asLargeInt();
    // A booking without a patient's code skips the sex and age limits, as there is no record to
    // compare with; adding the patient later does not run this rule again by itself.
    if (paciente != 0) {
        const QVariantMap p = agenda::Linha(
            *Dados, QStringLiteral("Select CODIGOPAC, A_NOME, NASC, SEXO from PACIENTE WHERE CODIGOPAC = :CODIGOPAC"),
            {{QStringLiteral("CODIGOPAC"), paciente}});
        agenda::Procedimento proc;
        proc.sexo = s.value(QStringLiteral("A_SEXO")).toString().trimmed();
        proc.minimo = s.value(QStringLiteral("A_MINIMO"));
        proc.maximo = s.value(QStringLiteral("A_MAXIMO"));
        agenda::ConfereSexo(proc, p.value(QStringLiteral("SEXO")).toString(), ui::Error);
        const QDate nasc = p.value(QStringLiteral("NASC")).toDate();
        // The age is the one on the booking's DATA, not today's, so a patient who reaches the
        // minimum age before the surgery day can be booked.
        agenda::ConfereIdade(proc, agenda::IdadeNaData(ds.field(QStringLiteral("DATA")).asDate(), nasc), ui::Error);
    }
    // The two targets number differently: slot 0 writes CODIGOPROC and SERV_1, slot 2 writes
    // CODIGOPROC2 and SERV_3.
    const QString sufixo = QString::fromLatin1(WS_UNIDADE::sufixos[slot]);
    ds.field(QStringLiteral("CODIGOPROC") + sufixo).setValue(s.value(QStringLiteral("CODIGOSERV")));
    ds.field(QStringLiteral("SERV_%1").arg(slot + 1)).setValue(nome);
}

// Missing or empty company data gives false, so the form falls back to the normal layout.
bool TMarcacCirurgica::EmpresaSus() const
{
    return Dados && Dados->Empresas && Dados->Empresas->active() && !Dados->Empresas->isEmpty() &&
           Dados->Empresas->field(QStringLiteral("TIPOEMPRESA")).asString().trimmed() == QLatin1String("3");
}

// Shows or hides the five SUS group edits. The first three code edits shrink from 100 to 70 while
// the groups are visible and get their width back when they are hidden.
void TMarcacCirurgica::AplicaLayoutSus(bool sus)
{
    for (int i = 0; i < 5; ++i) {
        edGrupoSus[i]->setVisible(sus);
        if (i < 3)
            edCodAmb[i]->setMaximumWidth(sus ? 70 : 100);
    }
}
