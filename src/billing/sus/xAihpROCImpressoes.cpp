// The AIH editor's prints: the main request, a complementary request and the procedure
// change, each on the plan's company (the company found is current again afterwards, on
// every way out) and with every input of the form set for that print.
#include <QCheckBox>
#include <QComboBox>

#include "billing/sus/xAihpROC.h"
#include "billing/sus/xFicha_InterSUS.h"
#include "billing/sus/xFicha_InterSUSLaudo.h"
#include "billing/sus/xFicha_InterSUSpe.h"
#include "billing/sus/xLaudoAIH.h"
#include "billing/sus/xLaudosAIH.h"
#include "core/xRotinasTexto.h"
#include "data/atendimento/xEmpresaDeVolta.h"
#include "data/xDados.h"
#include "inpatient/admission/xConvencoesImpressao.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBRichEdit.h"
#include "platform/ui/Dialogs.h"

namespace {
namespace WS_UNIDADE {

bool emEdicao(const db::DataSet& ds)
{
    return ds.state() == db::State::Edit || ds.state() == db::State::Insert;
}

// Rich-text memo columns come out as trimmed plain text and a null column as an empty string, so
// callers can test the result with isEmpty().
QString textoPlano(const db::Field& f)
{
    return f.isNull() ? QString() : TextoRichEdit(ui::DBRichEdit::storedValue(f), true).trimmed();
}

QString col(db::DataSet& ds, const char* c)
{
    return ds.field(QString::fromLatin1(c)).asString();
}

QString dataDe(db::DataSet& ds, const char* c)
{
    return laudoaih::data(ds.field(QString::fromLatin1(c)).value());
}

// "Exibir Procedimento Solicitado?" and "Preencher Datas/Horas?" of CodigoProcSolAIH "S".
struct Respostas {
    bool mostra = false;
    bool datas = true;
};
// Both questions are asked in this order whenever it is called, even by callers that use only one
// of the answers.
Respostas pergunta()
{
    Respostas r;
    r.mostra = ui::Dialogs::ask(QStringLiteral("Exibir Procedimento Solicitado?"));
    r.datas = ui::Dialogs::ask(QStringLiteral("Preencher Datas/Horas?"));
    return r;
}

// The requested procedure's captions: the code and its catalogue name, both empty when
// the code is empty or the catalogue lacks it.
void procedimento(EntradasLaudoAIH& e, const QString& codigo)
{
    // Cleared first, so that each early return below leaves both captions blank rather than half
    // filled.
    e.ProcedimentoCodigo.clear();
    e.ProcedimentoDescricao.clear();
    if (codigo.trimmed().isEmpty())
        return;
    bool achou = false;
    // The catalogue is searched by group and service code: "0411010034" splits into "04" and
    // "11010034". Only the search uses the trimmed text; the caption keeps the code as it was
    // stored.
    const QString nome = laudoaih::nomeServico(codigo.trimmed().left(2), codigo.trimmed().mid(2, 8), &achou);
    if (!achou)
        return;
    e.ProcedimentoCodigo = codigo;
    e.ProcedimentoDescricao = nome;
}

}  // namespace WS_UNIDADE
}  // namespace

namespace imp = WS_UNIDADE;

// Prints the main request from the current CPS1 record. The checks run first, each refusing with a
// message; then Modelo2LaudoAIH picks the form: "S" fills LaudoAIH, "A" fills Ficha_InterSUS, and
// any other value goes on to the generic Ficha_InterSUSpe.
void TAihpROC::BotaoAIHClick()
{
    db::DataSet& cps1 = *dados_.CPS1;
    const QString tipo = imp::col(cps1, "TIPOATEND1");
    const bool obstetrica = tipo == QLatin1String("8") || cps1.field(QStringLiteral("CODIGOPLA")).asInteger() == 2;
    // The risk is required only when SwitchRisco() holds and the case is obstetric, by type "8" or
    // by CODIGOPLA 2. This return comes before posta exists, so a pending edit stays open here;
    // the later returns post it.
    if (SwitchRisco() && obstetrica && cps1.field(QStringLiteral("GESTACAOALTORISCO")).isNull()) {
        ui::Dialogs::information(QStringLiteral("Por favor informe o Risco"));
        return;
    }
    bool pendente = true;
    // Whatever ends the print, a pending edit of the attendance is posted.
    struct Posta {
        db::DataSet& cps1;
        bool& pendente;
        ~Posta()
        {
            // The state is read when the method ends, so a record already posted or cancelled by
            // then is left alone.
            if (pendente && imp::emEdicao(cps1))
                try {
                    // Destructors are noexcept by default: an exception leaving this one would end
                    // the program, so the catch has to stay.
                    cps1.post();
                } catch (...) {
                    // The print's own failure, when there is one, is what reaches the user.
                }
        }
    } posta{cps1, pendente};
    const auto parametro = [](const char* c) { return laudoaih::parametro(c); };
    if (parametro("ObrigatorioDataSolAIH") == QLatin1String("S") && cps1.field(QStringLiteral("SOLDATA")).isNull()) {
        ui::Dialogs::information(QStringLiteral("Por favor, preencher a data de Solicitação"));
        return;
    }
    dados_.FixaPaciente(imp::col(cps1, "CODIGOPAC"));
    // Holds the plan's company until the method returns. ObrigatorioDataSolAIH is read before this
    // line and the other parameters after it, so moving it could change which company's settings
    // apply. Being declared after posta, it is destroyed first, and the pending post runs with the
    // earlier company current again.
    const EmpresaDoPlano empresa(cps1.field(QStringLiteral("CONVENIO")).asInteger());
    if (parametro("Procaihobrigatorio") == QLatin1String("S") && imp::col(cps1, "SOLICITADO1").trimmed().isEmpty()) {
        ui::Dialogs::information(QStringLiteral("Por favor, preencher o procedimento solicitado"));
        return;
    }
    const QString modelo = parametro("Modelo2LaudoAIH");
    const QString codigoProc = parametro("CodigoProcSolAIH");
    const bool direto = Imprimir->isChecked();
    const QString parto = laudoaih::linhaParto(codigocps_);
    if (modelo == QLatin1String("S")) {
        TLaudoAIH& f = LaudoAIH();
        f.MostraCampo = false;
        // The first free text is chosen by precedence: a non-empty DIAGNOSTICO wins, then the
        // birth line, then RESULTADO. With all three filled, only DIAGNOSTICO is passed on.
        QString livre = !parto.isEmpty() ? parto : imp::col(cps1, "RESULTADO");
        if (!imp::textoPlano(cps1.field(QStringLiteral("DIAGNOSTICO"))).isEmpty())
            livre = imp::textoPlano(cps1.field(QStringLiteral("DIAGNOSTICO")));
        f.w_Memo1 = livre;
        f.QRMemo1.clear();
        f.QRMemo2 = imp::textoPlano(cps1.field(QStringLiteral("EXAME")));
        // Both questions appear, but this layout takes only the first answer; the dates depend on
        // CODIGOPLA below.
        if (codigoProc == QLatin1String("S"))
            f.MostraCampo = imp::pergunta().mostra;
        // The form is reached by reference and the lookup below may set nothing, so the captions
        // are cleared to keep an earlier request's procedure from staying in them.
        f.ProcedimentoCodigo.clear();
        f.ProcedimentoDescricao.clear();
        if (const QString principal = imp::col(cps1, "PRINCIPAL").trimmed(); !principal.isEmpty()) {
            bool achou = false;
            const QString grupo = imp::col(cps1, "GRUPOSUS").trimmed();
            // Group and code are separate columns here, so nothing is split; the caption joins
            // them, "04" and "11010034" giving "0411010034".
            const QString nome = laudoaih::nomeServico(grupo, principal, &achou);
            if (achou) {
                f.ProcedimentoCodigo = grupo + principal;
                f.ProcedimentoDescricao = nome;
            }
        }
        // Outpatient attendances never print the admission date and time.
        f.internacao = cps1.field(QStringLiteral("CODIGOPLA")).asInteger() > 1;
        f.Imprime(direto);
        return;
    }
    // The two remaining layouts collect their inputs in a fresh local object and assign it whole
    // to the form, so no value from an earlier print survives in Entradas.
    EntradasLaudoAIH e;
    e.veiodeonde = veiodeonde;
    e.Sinais = imp::col(cps1, "AIH20");
    e.Condicoes = imp::col(cps1, "AIH21");
    e.Resultados = imp::col(cps1, "AIH22");
    e.CidPrincipal = imp::col(cps1, "A_CID");
    e.xcid = imp::col(cps1, "A_CID");
    if (modelo == QLatin1String("A")) {
        e.Livre1 = !parto.isEmpty() ? parto : imp::textoPlano(cps1.field(QStringLiteral("RESULTADO")));
        // The carriage return is added even when one of the two texts is empty.
        e.Livre2 = imp::textoPlano(cps1.field(QStringLiteral("ATENDIMENTO"))) + QStringLiteral("\r") +
                   imp::textoPlano(cps1.field(QStringLiteral("EXAME")));
        e.Livre3 = imp::textoPlano(cps1.field(QStringLiteral("DIAGNOSTICO")));
        // Asked for this layout whatever CodigoProcSolAIH says.
        const bool mostra = ui::Dialogs::ask(QStringLiteral("Exibir Procedimento Solicitado?"));
        e.ProcedimentoCodigo = imp::col(cps1, "SOLICITADO1");
        // The description stays a single space unless the user agrees, PRINCIPAL is filled and the
        // catalogue knows the code in SOLICITADO1. The code itself is passed on in every case,
        // with MostraCampo true.
        e.ProcedimentoDescricao = QStringLiteral(" ");
        if (mostra && !imp::col(cps1, "PRINCIPAL").trimmed().isEmpty()) {
            bool achou = false;
            const QString s = imp::col(cps1, "SOLICITADO1").trimmed();
            const QString nome = laudoaih::nomeServico(s.left(2), s.mid(2, 8), &achou);
            if (achou)
                e.ProcedimentoDescricao = nome;
        }
        e.MostraCampo = true;
        e.admissao = QStringLiteral("C");
        e.x_Medico = imp::col(cps1, "MEDRESP");
        TFicha_InterSUS& f = Ficha_InterSUS();
        f.Entradas = e;
        f.Imprime(direto);
        return;
    }
    // The generic layout.
    e.Data = imp::dataDe(cps1, "SOLDATA");
    // Only the generic layout refuses type "0"; the other two have already returned by this point.
    if (tipo == QLatin1String("0")) {
        ui::Dialogs::information(QStringLiteral("Por favor preencher o campo Tipo de Guia"));
        return;
    }
    e.DataInternacao = imp::dataDe(cps1, "A_DATAFAT");
    e.DataSolicitacao = imp::dataDe(cps1, "SOLDATA");
    e.CidSecundario = imp::col(cps1, "CID1");
    // "S" asks the user, with one answer governing both the issue and the admission dates. "X"
    // shows the procedure without asking. Any other value keeps the defaults of EntradasLaudoAIH.
    if (codigoProc == QLatin1String("S")) {
        const imp::Respostas r = imp::pergunta();
        e.MostraCampo = r.mostra;
        e.emissao = e.internacao = r.datas;
    } else if (codigoProc == QLatin1String("X")) {
        e.MostraCampo = true;
    }
    imp::procedimento(e, imp::col(cps1, "SOLICITADO1"));
    // The doctor is MEDRESP unless the editor was opened from "A". There, with admissao_ set, it
    // is the doctor of the user on the admission note with the highest INDICE; without admissao_,
    // x_Medico keeps its default.
    if (veiodeonde != QLatin1String("A")) {
        e.x_Medico = imp::col(cps1, "MEDRESP");
    } else if (admissao_) {
        const QVariantMap nota = impint::linha(
            QStringLiteral("SELECT FIRST 1 A.USER1, U.MEDICO FROM ADMISSAOMEDICA A "
                           "LEFT JOIN USUARIOS U ON (U.CODIGO = A.USER1) WHERE A.CODIGOCPS = :CODIGOCPS "
                           "ORDER BY A.INDICE DESC"),
            {{QStringLiteral("CODIGOCPS"), codigocps_}});
        // A key absent from the map also reads as null, so an empty result stops the print just as
        // a note without a user does.
        if (nota.value(QStringLiteral("USER1")).isNull()) {
            ui::Dialogs::information(QStringLiteral("Crie uma admissão para continuar!"));
            return;
        }
        e.x_Medico = nota.value(QStringLiteral("MEDICO")).toString();
    }
    QString clinica, risco;
    // A positive speciality decides both clinic and risk, and the attendance type counts only
    // without one. Speciality 2 passes the selected risk whatever the type, while speciality 3
    // with type "8" leaves the risk empty.
    if (const int esp = cps1.field(QStringLiteral("AIHESPECIALIDADE")).asInteger(); esp > 0) {
        clinica = laudoaih::clinicaDaEspecialidade(esp);
        if (esp == 2)
            risco = w_Riscos->currentText();
    } else {
        clinica = laudoaih::clinicaDoTipo(tipo);
        if (tipo == QLatin1String("8"))
            risco = w_Riscos->currentText();
    }
    e.Clinica = clinica;
    e.Risco = risco;
    TFicha_InterSUSpe& f = Ficha_InterSUSpe();
    f.Entradas = e;
    f.Imprime(direto);
}

// Prints the complementary request from the current AIH row, while patient, plan, CODIGOPLA, the
// secondary CID and the generic layout's admission date still come from the attendance in CPS1.
// Unlike the main print, it posts no pending edit on the way out.
void TAihpROC::BitBtn3Click()
{
    db::DataSet& cps1 = *dados_.CPS1;
    if (!AIH->active() || AIH->isEmpty())
        return;
    const QString tipo = imp::col(*AIH, "NOVOTIPOATEND");
    const bool obstetrica = tipo == QLatin1String("8") || cps1.field(QStringLiteral("CODIGOPLA")).asInteger() == 2;
    if (SwitchRisco() && obstetrica && AIH->field(QStringLiteral("GESTACAOALTORISCO")).isNull()) {
        ui::Dialogs::information(QStringLiteral("Por favor informe o Risco"));
        return;
    }
    dados_.FixaPaciente(imp::col(cps1, "CODIGOPAC"));
    const EmpresaDoPlano empresa(cps1.field(QStringLiteral("CONVENIO")).asInteger());
    const QString modelo = laudoaih::parametro("Modelo2LaudoAIH");
    EntradasLaudoAIH e;
    e.veiodeonde = veiodeonde;
    e.aihComplementar = true;
    // Without "S" nothing is asked and only the issue dates are switched off; MostraCampo and
    // internacao keep their defaults.
    if (laudoaih::parametro("CodigoProcSolAIH") == QLatin1String("S")) {
        const imp::Respostas r = imp::pergunta();
        e.MostraCampo = r.mostra;
        e.emissao = e.internacao = r.datas;
    } else {
        e.emissao = false;
    }
    e.Sinais = imp::col(*AIH, "QUEIXA");
    e.Condicoes = imp::col(*AIH, "CONDICOES");
    e.Resultados = imp::col(*AIH, "DIAGNOSTICO");
    e.CidPrincipal = imp::col(*AIH, "CID");
    e.DataSolicitacao = imp::dataDe(*AIH, "SOLICITADO");
    e.CidSecundario = imp::col(cps1, "CID2");
    e.admissao = QStringLiteral("C");
    e.xcid = imp::col(*AIH, "CID");
    e.x_Medico = imp::col(*AIH, "MEDICO");
    imp::procedimento(e, imp::col(*AIH, "PROCEDIMENTO"));
    // The clinic follows the type alone here, without the speciality the main request looks at
    // first, and the risk comes from this request's own list, w_Riscos2.
    e.Clinica = laudoaih::clinicaDoTipo(tipo);
    e.Risco = tipo == QLatin1String("8") ? w_Riscos2->currentText() : QString();
    const bool direto = CheckBox1->isChecked();
    if (modelo == QLatin1String("A")) {
        // Layout "A" takes the request date as admission date as well; the generic layout below
        // takes the attendance's A_DATAFAT.
        e.DataInternacao = imp::dataDe(*AIH, "SOLICITADO");
        TFicha_InterSUS& f = Ficha_InterSUS();
        f.Entradas = e;
        f.Imprime(direto);
        return;
    }
    e.Data = imp::dataDe(*AIH, "SOLICITADO");
    e.DataInternacao = imp::dataDe(cps1, "A_DATAFAT");
    TFicha_InterSUSpe& f = Ficha_InterSUSpe();
    f.Entradas = e;
    f.Imprime(direto);
}

void TAihpROC::BitBtn1Click()
{
    imprimeMudanca(false);
}

void TAihpROC::BitBtn2Click()
{
    imprimeMudanca(true);
}

// Shared by both procedure-change buttons: false prints the change of the main request, true that
// of the current complementary row, and does nothing when there is no such row.
void TAihpROC::imprimeMudanca(bool complementar)
{
    db::DataSet& cps1 = *dados_.CPS1;
    if (complementar && (!AIH->active() || AIH->isEmpty()))
        return;
    const EmpresaDoPlano empresa(cps1.field(QStringLiteral("CONVENIO")).asInteger());
    TFicha_InterSUSLaudo& f = Ficha_InterSUSLaudo();
    // Read after the company switch, so the state tested is that of the plan's company.
    f.profissional = laudoaih::empresa("UF") != QLatin1String("PE");
    if (laudoaih::parametro("CodigoProcSolAIH") == QLatin1String("S")) {
        // The answer to the first question does not count here: the block always prints.
        f.dataSolicitacao = imp::pergunta().datas;
    }
    // MUDANCACODIGO has the same name in both datasets, so one reference serves for it. The CID
    // and the previous code sit under different column names and are chosen one by one.
    db::DataSet& fonte = complementar ? *AIH : cps1;
    f.CidSecundario = complementar ? imp::col(*AIH, "CID") : imp::col(cps1, "CID1");
    f.CodigoAnterior = complementar ? imp::col(*AIH, "PROCEDIMENTO") : imp::col(cps1, "SOLICITADO1");
    f.CodigoNovo = imp::col(fonte, "MUDANCACODIGO");
    f.DescricaoAnterior = laudoaih::nomeProcedimento(f.CodigoAnterior);
    f.DescricaoNovo = laudoaih::nomeProcedimento(f.CodigoNovo);
    f.MostraCampo = true;
    f.Imprime(complementar ? CheckBox2->isChecked() : CheckBox5->isChecked());
}
