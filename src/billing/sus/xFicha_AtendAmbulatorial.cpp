/*
 * Lays out the outpatient request form once and refills it for each print. The constructor creates
 * the named labels from top to bottom, with pula closing each row, and preenche later finds them
 * by those same names to set or hide them. The two print functions differ in where the attendance
 * comes from and in how they set emBranco, which preenche clears at the end so that it lasts for
 * one print.
 */
#include "billing/sus/xFicha_AtendAmbulatorial.h"

#include <QDateTime>

#include "billing/sus/xLaudosAIH.h"
#include "core/xRotinasTexto.h"
#include "data/atendimento/xEmpresaDeVolta.h"
#include "data/xDados.h"
#include "inpatient/admission/xConvencoesImpressao.h"
#include "inpatient/admission/xFormaGuardada.h"
#include "platform/db/DataSet.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"
#include "platform/report/Units.h"
#include "platform/ui/DBRichEdit.h"
#include "platform/ui/Dialogs.h"

using namespace laudoaih;

TFicha_AtendAmbulatorial::TFicha_AtendAmbulatorial()
    : TFormularioLaudo(report::Paper::A4, QStringLiteral("Ficha_AtendAmbulatorial"))
{
    title = QStringLiteral("Laudo Ambulatorial");
    figura(0, 60, 40, "Emblema");
    rotulo(70, QStringLiteral("Sistema Único de Saúde"), 150);
    rotulo(230, QStringLiteral("Laudo para Solicitação/Autorização de Procedimento Ambulatorial"), 380);
    campo(620, QStringLiteral("ATENDIMENTO"), "CODIGOCPS");
    pula(14);
    rotulo(70, QStringLiteral("SUS"), 40);
    pula(14);
    rotulo(70, QStringLiteral("Ministerio da Saúde"), 150);
    pula(20);
    identificacao(true);
    secao(QStringLiteral("PROCEDIMENTO SOLICITADO(S)"));
    // Each pass prints captions only, with a taller step of 26 below them as room for handwriting;
    // no value label is created, so preenche has nothing to fill here.
    for (const char* nome : {"NOME DO PROCEDIMENTO PRINCIPAL", "NOME DO PROCEDIMENTO SECUNDÁRIO",
                             "NOME DO PROCEDIMENTO SECUNDÁRIO"}) {
        rotulo(0, QStringLiteral("COD. DO PROCEDIMENTO"), 150);
        rotulo(160, QString::fromUtf8(nome), 400);
        rotulo(620, QStringLiteral("QTDE"));
        pula(26);
    }
    secao(QStringLiteral("JUSTIFICATIVA DO(S) PROCEDIMENTO(S) SOLICITADO(S)"));
    campo(0, QStringLiteral("DESCRIÇÃO DO DIAGNÓSTICO"), "DIAGNOSTICO", 400);
    campo(410, QStringLiteral("CID 10 PRINCIPAL"), "A_CID", 130);
    rotulo(550, QStringLiteral("CID10 SECUNDÁRIO"), 90);
    rotulo(640, QStringLiteral("CID10 CAUSAS "));
    pula();
    rotulo(0, QStringLiteral("RESUMO DA ANAMNESE E EXAME FISICO"));
    pula();
    texto("EXAME", 60);
    rotulo(0, QStringLiteral("EXAMES COMPLEMENTARES REALIZADOS"));
    pula(40);
    rotulo(0, QStringLiteral("JUSTIFICATIVA DO PROCEDIMENTO"));
    pula(40);
    secao(QStringLiteral("SOLICITAÇÃO"));
    campo(0, QStringLiteral("NOME PROFISSIONAL SOLICITANTE"), "NOMEMEDICO", 420);
    rotulo(430, QStringLiteral("DATA DA SOLICITAÇÃO"), 140);
    rotulo(580, QStringLiteral("ASSINATURA E CARIMBO"));
    pula();
    rotulo(0, QStringLiteral("DOCUMENTO"), 70);
    // The CPF box is a value, not a fixed caption, because preenche decides whether it carries the
    // X; the CNS box beside it is plain text.
    valor(70, "CAIXACPF", 110);
    rotulo(180, QStringLiteral("(         )CNS"), 90);
    campo(280, QStringLiteral("N DOCUMENTO(CPS/CNS)PROFISSIONAL SOLICITANTE"), "CPFMEDICO");
    pula();
    autorizacaoEExecutante();
    rodapeAtendente();
}

void TFicha_AtendAmbulatorial::preenche()
{
    // The establishment block shows the company that bills the plan; the one found comes back.
    const EmpresaDoPlano empresaDoPlano(valorCps("CONVENIO").toInt());
    // The patient has to be fixed from the attendance before the paciente() reads below, or they
    // would not belong to this attendance.
    Dados->FixaPaciente(cps("CODIGOPAC"));
    figuras_[0]->image = emblema(QStringLiteral("SUS"));
    poe("CODIGOCPS", cps("CODIGOCPS"));
    poe("RAZAOSOCIAL", empresa("RAZAOSOCIAL"));
    poe("CNES", empresa("CNES"));
    for (const char* c : {"A_NOME", "MATRICULA", "SEXO", "MAE", "CELULAR", "SEGURADO", "TELEFONE", "CIDADE", "UF", "CEP"})
        poe(c, paciente(c));
    poe("CODIGOPAC", cps("CODIGOPAC"));
    poe("NASC", data(impint::valorDe(Dados->Paciente, "NASC")));
    poe("RACACOR", paciente("RacaCorDescric"));
    poe("ENDERECO", paciente("ENDERECO") + u' ' + paciente("NUMERO") + u' ' + paciente("BAIRRO"));
    // With a discharge date the sex prints without its caption.
    some("RotuloSexo", valorCps("DATASAIDA").isNull());
    poe("DIAGNOSTICO", descrCID(cps("A_CID")));
    poe("A_CID", cps("A_CID"));
    const db::Field* exame = Dados->CPS1 ? Dados->CPS1->findField(QStringLiteral("EXAME")) : nullptr;
    // The exam is stored as rich text and is turned into plain text for the label. With no CPS1
    // data set, no EXAME column or a null value, the label gets an empty string.
    poe("EXAME", exame && !exame->isNull() ? TextoRichEdit(ui::DBRichEdit::storedValue(*exame), false) : QString());
    // Only the exact value "N" turns the professional off; an empty setting counts as yes. With
    // "N" the name and CPF are hidden and the CPF box prints without its X, so it can be completed
    // by hand.
    const bool medico = parametro("MediconoAPAC") != QLatin1String("N");
    poe("NOMEMEDICO", cps("NOMEMEDICO"));
    poe("CPFMEDICO", cps("CPFMEDICO"));
    some("NOMEMEDICO", medico);
    some("CPFMEDICO", medico);
    poe("CAIXACPF", medico ? QStringLiteral("(    X     )CPF") : QStringLiteral("(          )CPF"));
    // Hiding comes after the filling above, so the blank form goes through the same path as a
    // filled one and differs only in what is shown.
    if (emBranco)
        for (const char* c : {"A_NOME", "MATRICULA", "NASC", "MAE", "CODIGOPAC", "SEXO", "RAZAOSOCIAL", "CELULAR"})
            some(c);
    poeAtendente();
    emBranco = false;
}

TFicha_AtendAmbulatorial& Ficha_AtendAmbulatorial()
{
    return FormaUnica<TFicha_AtendAmbulatorial>();
}

void ImprimeAtendAmbulatorial()
{
    TFicha_AtendAmbulatorial& f = Ficha_AtendAmbulatorial();
    // The answer is stored on the form before Imprime, since preenche takes no arguments and reads
    // it from there.
    f.emBranco = ui::Dialogs::ask(QStringLiteral("Imprimir Formulário em Branco?"));
    f.Imprime(false);
}

void ImprimeAtendAmbulatorialDe(int codigocps)
{
    // A code of zero or less returns before the lookup is tried, and an attendance that cannot be
    // positioned also ends here, so nothing prints for the wrong attendance.
    if (codigocps <= 0 || !impint::posicionaAtendimento(codigocps))
        return;
    TFicha_AtendAmbulatorial& f = Ficha_AtendAmbulatorial();
    f.emBranco = false;
    f.Imprime(false);
}
